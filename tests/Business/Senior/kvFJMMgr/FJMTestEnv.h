// What the FJM tests share: a scratch installation of agent 7 in income
// month 202103 with two registered persons, and the findings of a record.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestInstallation.h"
#include "f_ARU_FJM_MgrImpl.h"
#include "f_TaxNsrIntf.h"

namespace kv::test {

inline Currency Money(const std::string& text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

struct TFJMFinding {
    std::string Prop, Msg, Type, RowId;
};

inline std::vector<TFJMFinding> FindingsOf(IARU_FJM_TaxItem& item) {
    std::vector<TFJMFinding> out;
    if (item.GetErrorMsg().empty()) return out;
    for (const auto& e : nlohmann::json::parse(item.GetErrorMsg()))
        out.push_back({e["PropName"], e["ErrorMsg"], e["Type"], e["RowId"]});
    return out;
}

class FJMTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(7);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) VALUES "
            "(7, 'P1', '208', 'E12345678', 'John Smith', '840', 10, 0),"
            "(7, 'P2', '208', 'E87654321', 'Anna Berg', '752', 10, 0)" + MoreStaff());
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    }
    void TearDown() override { install_.reset(); }
    // Further staff rows (", (...)" values) a suite adds before the staff is read.
    virtual std::string MoreStaff() { return ""; }
    // The income and withholding months the managers read.
    void SetMonths(const char* sdyf, const char* kjyf) {
        GetGlobalSystemBusinessInfo()->SetSDYF(sdyf);
        GetGlobalSystemBusinessInfo()->SetKJYF(kjyf);
    }

    IPtr<INsrItem> Person(const std::string& nsrid) {
        IPtr<INsrItem> nsr;
        FindTaxItemNsr(nsrid, nsr);
        return nsr;
    }
    // A pension record of the person, staff record attached.
    IPtr<IARU_FJM_TaxItem> Pension(const std::string& nsrid, const char* sre) {
        IPtr<IARU_FJM_TaxItem> item;
        EXPECT_EQ(ARU_FJM_TaxItemManagerSSDYXSYYLJ()->NewTaxItem(item, ""), 0);
        item->SetNSRID(nsrid);
        item->SetNsr(Person(nsrid).get());
        item->SetSRE(Money(sre));
        return item;
    }

    std::unique_ptr<TTestInstallation> install_;
};

}  // namespace kv::test
