// What the list and editor tests of the classified-income views share: the
// scratch installation of the FLSD tests (agent 7, month 202103, 张三 P1
// and 李四 P2) with the real kind managers, the month's declaration state
// from the view services, the scripted UI, and rows saved through the
// managers.
#pragma once

#include <filesystem>

#include "FLSDTestEnv.h"
#include "FLSDViewTestUtil.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_FLSDListLogic.h"

namespace kv::test {

inline IPtr<IARU_FLSD_TaxItemManager>& TestManager() {
    static IPtr<IARU_FLSD_TaxItemManager> m;
    return m;
}

class FLSDViewRows : public FLSDTest {
protected:
    void SetUp() override {
        EnsureViewApplication();
        FLSDTest::SetUp();
        install_->Hub()->GetSystemBusinessInfo()->SetKJYF("202104");
        install_->Hub()->GetKjywrInfo()->SetKJYWRMC("示范/科技有限公司");
        kvhost::ClearUIRecords();
        services_->Month = "202103";
        SetFLSDViewServices(services_);
        lgh_ = New<TARU_FLSD_TaxItemManagerLGH>();
        cczrsd_ = New<TARU_FLSD_TaxItemManagerCCZRSD>();
        ASSERT_EQ(lgh_->Init(), 0);
        ASSERT_EQ(cczrsd_->Init(), 0);
        TestManager() = lgh_;
        kind_ = *FLSDListKindOf(TFLSDKindId::LGH);
        kind_.Manager = [] { return TestManager(); };
    }
    void TearDown() override {
        SetFLSDViewServices(nullptr);
        TestManager() = nullptr;
        lgh_ = nullptr;
        cczrsd_ = nullptr;
        kvhost::SetDefaultUIAnswer("");
        FLSDTest::TearDown();
    }

    // A saved row of the person and item with the income.
    IPtr<IARU_FLSD_TaxItem> Saved(IARU_FLSD_TaxItemManager& m, const char* nsrid, const std::string& sdxm,
                                  const char* sre) {
        IPtr<IARU_FLSD_TaxItem> item;
        EXPECT_EQ(m.NewTaxItem(item), 0);
        EXPECT_EQ(m.UpdateNsrInfo(nsrid, item.get(), true, 0, -1), 0) << m.GetLastError()->GetErrorMsg();
        item->SetSDXM(sdxm);
        item->SetSRE(Money(sre));
        EXPECT_EQ(item->CalcTax(""), 0);
        IPtr<IARU_FLSD_TaxItems> rows = m.NewTaxItems();
        rows->AddTaxItem(item.get());
        EXPECT_EQ(m.SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr), 0) << m.GetLastError()->GetErrorMsg();
        return item;
    }
    int StoredRows() { return std::stoi(install_->Value("SELECT COUNT(*) FROM ARU_FLSD_MXB")); }

    std::shared_ptr<TFakeFLSDServices> services_ = std::make_shared<TFakeFLSDServices>();
    IPtr<TARU_FLSD_TaxItemManagerLGH> lgh_;
    IPtr<TARU_FLSD_TaxItemManagerCCZRSD> cczrsd_;
    TFLSDListKind kind_{};
};

}  // namespace kv::test
