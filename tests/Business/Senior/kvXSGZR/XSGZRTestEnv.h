// What the XSGZR tests share: a scratch installation of agent 7 in income
// month 202103 (withholding month 202104) with three registered persons
// (P3 of a status that is not normal), and a valid row of a person.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestInstallation.h"
#include "f_ARU_FLSD_XSGMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_TaxItemCommon.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

inline Currency Money(const std::string& text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

class XSGZRTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(7);
        install_->Hub()->GetSystemBusinessInfo()->SetKJYF("202104");
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) VALUES "
            "(7, 'P1', 'G01', '201', '110101199001011234', '张三', '156', 10, 0),"
            "(7, 'P2', 'G02', '201', '110101199202022345', '李四', '156', 10, 0),"
            "(7, 'P3', 'G03', '201', '110101199303033456', '王五', '156', 10, 1)");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    }
    void TearDown() override { install_.reset(); }

    IPtr<IARU_FLSD_XSGMgr> Manager() { return ARU_FLSD_XSGMgr(); }

    IPtr<INsrItem> Person(const std::string& nsrid) {
        IPtr<INsrItem> nsr;
        FindTaxItemNsr(nsrid, nsr);
        return nsr;
    }

    // A row of the person that passes every check, its tax worked out.
    IPtr<IARU_FLSD_XSGItem> Row(const std::string& nsrid, int shares = 1000, const char* price = "10.5") {
        IPtr<IARU_FLSD_XSGItem> item;
        EXPECT_EQ(Manager()->NewTaxItem(item), 0);
        item->SetNsr(Person(nsrid).get());
        item->SetZQZH("A123456789");
        item->SetGPMC("测试股份");
        item->SetGPDM("600000");
        item->SetZRGS(shares);
        item->SetPropAsTextByName("MGJSJG", price);
        EXPECT_EQ(item->CalcTax_HS(), 0);
        return item;
    }

    IPtr<IZZLXCodeDict> ZZLX() { return GetCodeDictService()->GetZZLXCodeDict(); }

    std::unique_ptr<TTestInstallation> install_;
};

}  // namespace kv::test
