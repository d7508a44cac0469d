// What the FLSD tests share: a scratch installation of agent 7 in income
// month 202103 with two registered persons, rows of each kind and the
// findings of a row.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RowFindings.h"
#include "TestInstallation.h"
#include "f_ARU_FLSD_TaxItemKinds.h"
#include "f_VarConstIntf.h"

namespace kv::test {

using TFLSDFinding = TRowFinding;

inline std::vector<std::string> PropsOf(IARU_FLSD_TaxItem& item) {
    std::vector<std::string> props;
    for (const TFLSDFinding& f : FindingsOf(item)) props.push_back(f.Prop);
    return props;
}

// Property name and text pairs, written or expected in order.
using TValues = std::vector<std::pair<const char*, const char*>>;

inline constexpr const char* kAgentCode = "91110108MA01FLSD7X";

class FLSDTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(7);
        install_->Hub()->GetKjywrInfo()->SetKJYWRBM(kAgentCode);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) VALUES "
            "(7, 'P1', '201', '110101199001011234', '张三', '156', 10, 0),"
            "(7, 'P2', '201', '110101199202022345', '李四', '156', 10, 0)");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    }
    void TearDown() override { install_.reset(); }

    static void SetListed(bool listed) { GetGlobalKjywrInfo()->SetSFSS(listed); }

    // A row of the kind, income item and income as a text, in month 202103.
    template <class Kind>
    static IPtr<Kind> Row(const std::string& sdxm, const char* sre) {
        IPtr<Kind> row = New<Kind>();
        row->SetSDXM(sdxm);
        row->SetSDYF("202103");
        row->SetSRE(Money(sre));
        return row;
    }
    static IPtr<ISDXMCodeDict> Items() { return GetCodeDictService()->GetSDXMCodeDict(); }

    // The kind's calculation, then its checks: the check's result.
    static int CalcAndVerify(IARU_FLSD_TaxItem& row) {
        EXPECT_EQ(row.CalcTax(""), 0) << row.GetLastError()->GetErrorMsg();
        std::string field;
        return row.Verify(field, "");
    }

    std::unique_ptr<TTestInstallation> install_;
};

}  // namespace kv::test
