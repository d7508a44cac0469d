// What the preferential-filings tests share: a scratch installation with
// agent 7 current in income month 202402, and persons to attach to rows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestInstallation.h"
#include "f_ARU_YHBA_DYBAMgrIntf.h"
#include "f_SysUtils.h"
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

// Stores three persons of agent 7 (P3 with the abnormal status) and loads
// the staff register.
inline void StoreYHBAStaff(TTestInstallation& install) {
    install.Exec(
        "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, SFKCJCFY, "
        "ZRRDZDAH) VALUES (7, 'P1', '201', '110105194912310025', '张三', '001', '156', 10, 0, '2019-01-01', 2, 1, "
        "'A1'), (7, 'P2', '201', '110105194912310041', '李四', '002', '156', 10, 0, '2019-01-01', 2, 1, 'A2'), "
        "(7, 'P3', '201', '110105194912310068', '王五', '003', '156', 10, 1, '2019-01-01', 2, 1, 'A3')");
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
}

// The stored person of the register.
inline IPtr<INsrItem> YHBAStaff(const std::string& nsrid) {
    IPtr<INsrItems> items;
    std::string failure;
    EXPECT_TRUE(GetTaxNsrManager()->TryGetNsrItems(items, failure)) << failure;
    const int at = items ? items->IndexOfNSRID(nsrid) : -1;
    EXPECT_GE(at, 0) << nsrid;
    return at >= 0 ? items->GetNsrItem(at) : nullptr;
}

// The heads as a list of the filing manager.
inline IPtr<IARU_YHBA_DYBADeclareItems> HeadList(IARU_YHBA_DYBAManager& manager,
                                                 std::initializer_list<IPtr<IARU_YHBA_DYBADeclareItem>> heads) {
    IPtr<IARU_YHBA_DYBADeclareItems> list = manager.NewDeclareItems();
    for (const auto& h : heads) list->AddDeclareItem(h.get());
    return list;
}

// The heads as a list of a filing service whose lists are of SBInfos.
template <class Manager, class Head>
auto Heads(Manager& mgr, std::initializer_list<IPtr<Head>> heads) {
    auto list = mgr.NewSBInfos();
    for (const auto& h : heads) list->AddSBInfo(h.get());
    return list;
}

// The summary file the error names, read back and removed.
inline std::string SummaryOf(IErrorInfo& error) {
    EXPECT_EQ(error.GetErrorCode(), 2);
    const std::string path = error.GetErrorMsg();
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    const std::string text = GbkToUtf8(LoadStringFromFile(path));
    std::filesystem::remove(path);
    return text;
}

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

    void StoredStaff() { StoreYHBAStaff(*install_); }
    static IPtr<INsrItem> Staff(const std::string& nsrid) { return YHBAStaff(nsrid); }

    std::unique_ptr<TTestInstallation> install_;
};

// The installation with the staff register and the filing service.
template <class Manager, IPtr<Manager> (*Service)()>
class YHBAServiceTest : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        mgr_ = Service();
        ASSERT_TRUE(mgr_);
    }
    void TearDown() override {
        mgr_ = nullptr;
        YHBATest::TearDown();
    }
    std::string Error() { return mgr_->GetLastError()->GetErrorMsg(); }
    int Code() { return mgr_->GetLastError()->GetErrorCode(); }

    IPtr<Manager> mgr_;
};

}  // namespace kv::test
