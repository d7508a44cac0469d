// What the preferential-filings tests share: a scratch installation with
// agent 7 current in income month 202402, and persons to attach to rows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestInstallation.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

inline constexpr int kYHBAAgent = 7;
inline constexpr const char* kYHBAAgentCode = "91110105MA01ABCD2X";
inline constexpr const char* kYHBADjxh = "10111105000012345678";
inline constexpr const char* kYHBATaxOffice = "11101050000";

inline Currency Amount(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

inline TDate Day(int y, int m, int d) { return TDate(EncodeDate(y, m, d)); }

class YHBATest : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       "STARTTYPE=1;SDYF=202402");
        install_->InitHub();
        IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
        agent->SetKJYWRID(kYHBAAgent);
        agent->SetKJYWRBM(kYHBAAgentCode);
        agent->SetDJXH(kYHBADjxh);
        agent->SetZGSWJG(kYHBATaxOffice);
    }
    void TearDown() override { install_.reset(); }

    // A staff record of the person, not stored.
    static IPtr<INsrItem> Person(const std::string& nsrid, const std::string& xm = "张三",
                                 const std::string& zzlx = "201", const std::string& gh = "001") {
        IPtr<INsrItem> nsr = GetTaxNsrManager()->NewNsrItem();
        nsr->SetNSRID(nsrid);
        nsr->SetXM(xm);
        nsr->SetZZLX(zzlx);
        nsr->SetZZHM("11010519800101" + nsrid);
        nsr->SetGH(gh);
        return nsr;
    }

    std::unique_ptr<TTestInstallation> install_;
};

}  // namespace kv::test
