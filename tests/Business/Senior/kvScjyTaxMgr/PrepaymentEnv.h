// What the prepayment return's tests share: a manager over the scratch
// installation and investors of the staff register as the assessment
// names them.
#pragma once

#include "ScjyTestEnv.h"
#include "f_ARU_SCJY_YJSBMgrImpl.h"

namespace kv::test {

inline constexpr const char* kQ1From = "2021-01-01";
inline constexpr const char* kQ1To = "2021-03-31";

class PrepaymentTest : public ScjyTest {
protected:
    void SetUp() override {
        ScjyTest::SetUp();
        manager_ = New<scjy::TYJSBManager>();
        qy_ = manager_->GetYJSBQYItem();
        qy_->SetSKSSQQ(kQ1From);
        qy_->SetSKSSQZ(kQ1To);
    }
    void TearDown() override {
        qy_ = nullptr;
        manager_ = nullptr;
        ScjyTest::TearDown();
    }
    // A new investor i of the held list (UPDATESTATUS 3), named by its
    // assessment record.
    IPtr<IYJSBTZZItem> Investor(int i, const char* fpbl = "100", const char* from = kQ1From,
                                const char* to = kQ1To) {
        IPtr<IYJSBTZZItem> item = manager_->NewYJSBTZZItem();
        item->SetNSRID(InvestorId(i));
        item->SetSKSSQQ(from);
        item->SetSKSSQZ(to);
        item->SetFPBL(Yuan(fpbl));
        item->GetHDXXTZZItem()->SetXM("投资者" + IntToStr(i));
        manager_->GetYJSBTZZItems()->Add(item.get());
        return item;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<scjy::TYJSBManager> manager_;
    IPtr<IYJSBQYItem> qy_;
};

}  // namespace kv::test
