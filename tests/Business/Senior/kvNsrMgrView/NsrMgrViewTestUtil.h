// What the staff list view tests share: a scratch installation with agent 7
// current, its persons stored by SQL, a fresh staff service, the scripted
// UI emptied and a host whose answers the test sets.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "UI/HeadlessUI.h"
#include "HostApi.h"
#include "NsrTestUtil.h"
#include "ViewTestSupport.h"
#include "f_NsrMgrViewLogic.h"

namespace kv::test {

// What the host was asked.
struct THostCalls {
    int LoginKind = 1;
    bool Authorized = true;
    std::string State = "02";
    bool StateOk = true;
    std::string SmsKind, Code = "000000";
    bool CodeGiven = true;
    int Relogins = 0, SmsSent = 0;
};

class NsrViewFixture : public NsrInstallation {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
    void SetUp() override {
        NsrInstallation::SetUp();
        kvhost::ClearUIRecords();
        manager_ = New<TTaxNsrManager>();
    }
    void TearDown() override {
        kvhost::ClearUIRecords();
        manager_ = nullptr;
        NsrInstallation::TearDown();
    }

    TNsrViewHost Host() {
        TNsrViewHost h = TNsrViewHost::Default();
        THostCalls* c = &calls_;
        h.LoginKind = [c] { return c->LoginKind; };
        h.IsAuthorizedAgent = [c](const std::string&) { return c->Authorized; };
        h.DownloadFunctionState = [c](std::string& state, std::string& failure) {
            state = c->State;
            failure = "查询失败";
            return c->StateOk;
        };
        h.SendSmsCode = [c](const std::string& kind, std::string& phone, std::string&) {
            c->SmsKind = kind;
            ++c->SmsSent;
            phone = "138****0000";
            return true;
        };
        h.AskSmsCode = [c](const std::string&, std::string& code) {
            code = c->Code;
            return c->CodeGiven;
        };
        h.Relogin = [c] { ++c->Relogins; };
        h.EditionCode = [] { return std::string(); };
        h.Today = [this] { return today_; };
        return h;
    }

    std::unique_ptr<TNsrMgrViewLogic> NewLogic() {
        auto logic = std::make_unique<TNsrMgrViewLogic>(IPtr<ITaxNsrManager>(manager_.get()), Host());
        EXPECT_EQ(logic->InitForm(), "");
        return logic;
    }

    // n persons with resident numbers (foreign passports when asked), the
    // given columns as SQL values replacing the defaults for all of them.
    void StorePersons(int n, std::map<std::string, std::string> values = {}, bool foreign = false, int first = 1) {
        std::map<std::string, std::string> v = {
            {"KJYWRID", IntToStr(kAgent)}, {"NSRID", "'N' || i"}, {"ZZLX", foreign ? "'208'" : "'201'"},
            {"ZZHM", "'Z' || printf('%06d', i)"}, {"XM", "'人员' || i"}, {"GJ", foreign ? "'840'" : "'156'"},
            {"XB", "1"}, {"CSNY", "'1980-01-01'"}, {"RZSGLX", "10"}, {"RZSGRQ", "'2020-01-01'"}, {"NSRZT", "0"},
            {"SBZT", "0"}, {"RZZT", "0"}, {"GXSJ", "'2024-01-01 00:00:00'"}, {"SFBMD", "'0'"}, {"SFCJ", "'0'"},
            {"SFGL", "'0'"}, {"SFLS", "'0'"}, {"SBFS", "1"}, {"SFKCJCFY", "1"}, {"GRTZE", "'0'"}};
        for (const auto& [column, value] : values) v[column] = value;
        std::string columns, selected;
        for (const auto& [column, value] : v) {
            columns += (columns.empty() ? "" : ", ") + column;
            selected += (selected.empty() ? "" : ", ") + value;
        }
        install_->Exec("WITH RECURSIVE s(i) AS (SELECT " + IntToStr(first) + " UNION ALL SELECT i + 1 FROM s WHERE i < " +
                       IntToStr(first + n - 1) + ") INSERT INTO ARU_NSRJCXXZB (" + columns + ") SELECT " + selected +
                       " FROM s");
    }

    // The scripted UI's records of a kind, their texts.
    static std::vector<std::string> Shown(const std::string& kind) {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) out.push_back(r.Text);
        return out;
    }

    IPtr<TTaxNsrManager> manager_;
    THostCalls calls_;
    TDateTime today_ = EncodeDate(2026, 12, 18);
};

}  // namespace kv::test
