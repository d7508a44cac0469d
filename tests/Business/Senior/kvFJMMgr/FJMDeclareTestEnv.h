// What the FJM filing tests share: the loopback simulator as the tax
// office, agent 7 in income month 202103 with two persons submitted to the
// office (P1, P2) and one submitted without an archive number (P5), income
// rows of the labour and the other-income table, and the stored marks and
// requests the tests look at.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_DeclareImpl.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

using taxsim::json;

// One income row; figures as text, NULL where not given.
struct TFjmRow {
    bool Labour = true;
    std::string Nsrid = "P1", Sdxm = "0402";
    const char* Sre = "1000";
    const char* Sl = "20";
    const char* Ynse = "200";
    const char* Ykjse = "0";
    const char* Ybtse = "200";
    const char* Fy = nullptr;
    const char* Ljxqsr = nullptr;
    const char* Xdsl = nullptr;
    const char* Jjbl = nullptr;
    const char* Jmse = nullptr;
    const char* Xdjm = nullptr;
    std::string Sdyf = "202103";
};

class FJMFilingTest : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        IPtr<IKjywrInfo> agent = hub_->GetKjywrInfo();
        agent->SetKJYWRID(7);
        agent->SetBMBH("");
        agent->SetZGSWSKFJ_DM("13302010000");
        agent->SetZGSWSKFJ_MC("宁波市税务局&第一分局");
        Month("202103");
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBZT, NSRSBH, ZRRDJXH, "
            "ZRRDZDAH) VALUES "
            "(7, 'P1', 'G01', '208', 'E12345678', 'John Smith', '840', 10, 0, 2, 'S1', 'D1', 'A1'),"
            "(7, 'P2', 'G02', '208', 'E87654321', 'Anna Berg', '752', 10, 0, 2, 'S2', 'D2', 'A2'),"
            "(7, 'P5', 'G05', '208', 'E55555555', 'Lee Five', '840', 10, 0, 2, '', '', '')" +
            MoreStaff());
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
        ASSERT_TRUE(facade);
        manager_ = facade->GetDeclareManager();
        ASSERT_TRUE(manager_);
        manager_->ReSet();
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    // Further staff rows (", (...)" values) a suite adds before the staff is read.
    virtual std::string MoreStaff() { return ""; }

    static void Month(const std::string& month) {
        GetGlobalSystemBusinessInfo()->SetSDYF(month);
        GetGlobalSystemBusinessInfo()->SetKJYF(month);
    }

    void AddRow(const TFjmRow& r) {
        const auto v = [](const char* text) { return std::string(text ? text : "NULL"); };
        const std::string common = FormatSQL("7, 'W%d', %q, %q, %q, %q, ", {++rows_, r.Nsrid, r.Sdyf, r.Sdxm, r.Sdyf});
        if (r.Labour)
            install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, YNSE, "
                           "YKJSE, YBTSE, FY, LJXQSR, XDSL, JMSE, XDJM, QT, ZYCB, BZ) VALUES (" +
                           common + v(r.Sre) + ", " + v(r.Sl) + ", " + v(r.Sre) + ", " + v(r.Ynse) + ", " + v(r.Ykjse) +
                           ", " + v(r.Ybtse) + ", " + v(r.Fy) + ", " + v(r.Ljxqsr) + ", " + v(r.Xdsl) + ", " +
                           v(r.Jmse) + ", " + v(r.Xdjm) + ", 1.5, 2.25, 'A&B')");
        else
            install_->Exec("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, YNSE, "
                           "YKJSE, YBTSE, XDSL, JJBL, JMSE, XDJM, CCYZ) VALUES (" +
                           common + v(r.Sre) + ", " + v(r.Sl) + ", " + v(r.Sre) + ", " + v(r.Ynse) + ", " + v(r.Ykjse) +
                           ", " + v(r.Ybtse) + ", " + v(r.Xdsl) + ", " + v(r.Jjbl) + ", " + v(r.Jmse) + ", " +
                           v(r.Xdjm) + ", 100)");
    }

    IPtr<IARU_DeclareInfo> Record() {
        IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
        EXPECT_TRUE(r) << Error();
        return r;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    int ErrorCode() { return manager_->GetLastError()->GetErrorCode(); }
    // A column of the month's latest stored row.
    std::string Stored(const char* column) {
        return install_->Value(
            Format("SELECT %s FROM ARU_FJM_SBZB WHERE KJYWRID = 7 AND SDYF = '202103' ORDER BY SBCS DESC LIMIT 1",
                   {std::string(column)}));
    }
    std::string StoredOf(const char* column, int sbcs) {
        return install_->Value(Format("SELECT %s FROM ARU_FJM_SBZB WHERE KJYWRID = 7 AND SDYF = '202103' AND SBCS = %d",
                                      {std::string(column), sbcs}));
    }
    std::string StoredMarks() { return Stored("SBBZ || '/' || SBFKBZ || '/' || KKFKBZ"); }
    static std::string Marks(IARU_DeclareInfo& r) {
        return std::to_string(r.GetSBBZ()) + "/" + std::to_string(r.GetSBFKBZ()) + "/" + std::to_string(r.GetKKFKBZ());
    }
    void Next(json entry) {
        entry["djxh"] = kDjxh;
        std::string error;
        ASSERT_TRUE(taxsim::ScriptNext(sim_, entry, &error)) << error;
    }
    std::vector<json> Bodies(const std::string& code) {
        std::vector<json> bodies;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path.find(code) != std::string::npos) bodies.push_back(BodyOf(r));
        return bodies;
    }
    int Sent(const std::string& code) { return int(Bodies(code).size()); }
    json FiledReturn() {
        int status = 200;
        json answer = sim_.Control("filed", {{"djxh", kDjxh}, {"skssqq", "2021-03-01"}, {"ywlxDm", "A061005020"}},
                                   false, &status);
        return status == 200 ? answer : json();
    }

    // The month's return of two rows, filed and accepted by the office with
    // tax to pay.
    IPtr<IARU_DeclareInfo> Accepted() {
        AddRow({});
        AddRow({.Labour = false, .Nsrid = "P2", .Sdxm = "0701", .Sre = "500", .Ynse = "100", .Ybtse = "100"});
        IPtr<IARU_DeclareInfo> r = Record();
        if (!r) return r;
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        Next({{"code", "ND003"}, {"result", "accepted"}});
        EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
        EXPECT_EQ(Marks(*r), "2/3/0");
        return r;
    }
    // Every row of the table, sorted lines of its columns joined by "|".
    std::string Table(const std::string& table, const std::string& where = "1=1") {
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT * FROM " + table + " WHERE " + where)) << table;
        std::vector<std::string> lines;
        for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) {
            std::string line;
            for (int c = 0; c < f->Count(); ++c) line += f->GetField(c)->GetAsString() + "|";
            lines.push_back(line);
        }
        q->Close();
        std::sort(lines.begin(), lines.end());
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        return text;
    }
    // Every table an amendment touches, as Table reads them.
    std::string Tables() {
        std::string text;
        for (const char* t : {"ARU_FJM_LDSDB", "ARU_FJM_LDSDBBG", "ARU_FJM_FLDSDB", "ARU_FJM_FLDSDBBG", "ARU_FJM_SBCB",
                              "ARU_FJM_SBCBBG", "ARU_FJM_SBZB", "ARU_FJM_JMMXB", "ARU_FJM_JMMXBBG", "ARU_FJM_SSXDSXB",
                              "ARU_FJM_SSXDSXBBG", "ARU_FJM_GQZRFB", "ARU_FJM_GQZRFBBG", "ARU_FJM_GQZR_MXB",
                              "ARU_FJM_GQZR_MXBBG"})
            text += Table(t) + "--\n";
        return text;
    }
    void Trigger(const std::string& table) {
        install_->Exec("CREATE TRIGGER FAIL_" + table + " BEFORE INSERT ON " + table +
                       " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    }
    void DropTrigger(const std::string& table) { install_->Exec("DROP TRIGGER FAIL_" + table); }

    IPtr<IARU_DeclareManager> manager_;
    int rows_ = 0;
};

}  // namespace kv::test
