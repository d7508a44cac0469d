// What the annual return's tests share: a manager over the scratch
// installation, investors of the staff register as the assessment names
// them, the period's assessment and declaration states.
#pragma once

#include <utility>
#include <vector>

#include "ScjyTestEnv.h"
#include "f_ARU_SCJY_NDSBMgrImpl.h"

namespace kv::test {

inline constexpr const char* kYearFrom = "2022-01-01";
inline constexpr const char* kYearTo = "2022-12-31";

class AnnualTest : public ScjyTest {
protected:
    void SetUp() override {
        ScjyTest::SetUp();
        manager_ = New<scjy::TNDSBManager>();
        qy_ = manager_->GetNDSBQYItem();
        qy_->SetSKSSQQ(kYearFrom);
        qy_->SetSKSSQZ(kYearTo);
    }
    void TearDown() override {
        qy_ = nullptr;
        manager_ = nullptr;
        ScjyTest::TearDown();
    }
    // A new investor i of the held list (UPDATESTATUS 3), named by its
    // assessment record as the staff register knows the person.
    IPtr<INDSBTZZItem> Investor(int i, const char* fpbl = "100", const char* from = kYearFrom,
                                const char* to = kYearTo) {
        IPtr<INDSBTZZItem> item = manager_->NewNDSBTZZItem();
        item->SetNSRID(InvestorId(i));
        item->SetSKSSQQ(from);
        item->SetSKSSQZ(to);
        item->SetFPBL(Yuan(fpbl));
        IPtr<IHDXXTZZItem> assessed = item->GetHDXXTZZItem();
        assessed->SetXM("投资者" + IntToStr(i));
        assessed->SetZZLX("201");
        assessed->SetZZHM(Format("1101051949%08d", {i}));
        manager_->GetNDSBTZZItems()->Add(item.get());
        return item;
    }
    // The year's assessment: enterprise type and investors (number, share)
    // as the staff register knows them.
    void Assess(int qylx, std::vector<std::pair<int, const char*>> investors) {
        IPtr<IHDXXManager> hdxx = HDXXManager();
        IPtr<IHDXXQYItem> qy = hdxx->NewHDXXQYItem();
        qy->SetQYLX(qylx);
        IPtr<IHDXXTZZItems> list = AssessedInvestors(investors);
        ASSERT_EQ(HDXXSetUp()->SetUpHDXX(kYearFrom, kYearTo, qy.get(), list.get()), 0)
            << hdxx->GetLastError()->GetErrorMsg();
    }
    void Declared(int i, int sbzt) { DeclareState(i, 2, kYearFrom, kYearTo, sbzt); }
    IPtr<INDSBTZZItem> Held(int i) { return manager_->GetNDSBTZZItems()->GetNDSBTZZItemByNSRID(InvestorId(i)); }
    IPtr<IJMSXItem> Relief(const char* jmsxdm, const char* jmxzdm, const char* jmse) {
        IPtr<IJMSXItem> row = JMSXManager()->NewJMSXItem();
        row->SetBBLB(2);
        row->SetSKSSQQ(kYearFrom);
        row->SetSKSSQZ(kYearTo);
        row->SetJMSXDM(jmsxdm);
        row->SetJMXZDM(jmxzdm);
        row->SetJMSE(Yuan(jmse));
        return row;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<scjy::TNDSBManager> manager_;
    IPtr<INDSBQYItem> qy_;
};

}  // namespace kv::test
