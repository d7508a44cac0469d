// What the declaration tests of a return filed through the loopback
// simulator share: agent 7 current in income month 202103 with the staff
// the suite stores, the return's declaration service, the office's next
// answer scripted, the requests it received, the stored versions and
// tables read back, and inserts made to fail.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "f_ARU_DeclareInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

template <class Manager>
class ReturnDeclareTest : public NetTest {
protected:
    using json = taxsim::json;

    // versions: the table of the month's stored declarations.
    explicit ReturnDeclareTest(const char* versions) : versions_(versions) {}

    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        IPtr<IKjywrInfo> agent = hub_->GetKjywrInfo();
        agent->SetKJYWRID(7);
        Agent(*agent);
        Month("202103");
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBZT, NSRSBH, ZRRDJXH, "
            "ZRRDZDAH) VALUES " +
            StaffRows());
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        manager_ = Service();
        ASSERT_TRUE(manager_);
        manager_->ReSet();
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    // The agent's further details of the suite.
    virtual void Agent(IKjywrInfo&) {}
    // No departments and the tax office's branch 13302010000.
    static void BranchAgent(IKjywrInfo& agent) {
        agent.SetBMBH("");
        agent.SetZGSWSKFJ_DM("13302010000");
    }
    // The values of the staff rows, "(7, 'P1', …), …".
    virtual std::string StaffRows() = 0;
    virtual IPtr<Manager> Service() = 0;

    static void Month(const std::string& month) {
        GetGlobalSystemBusinessInfo()->SetSDYF(month);
        GetGlobalSystemBusinessInfo()->SetKJYF(month);
    }

    IPtr<IARU_DeclareInfo> Record() {
        IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
        EXPECT_TRUE(r) << Error();
        return r;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    int ErrorCode() { return manager_->GetLastError()->GetErrorCode(); }
    // A column of the month's current stored row.
    std::string Stored(const char* column, const std::string& sdyf = "202103") {
        return install_->Value(Format("SELECT %s FROM %s WHERE KJYWRID = 7 AND SDYF = '%s' ORDER BY SBCS DESC LIMIT 1",
                                      {std::string(column), std::string(versions_), sdyf}));
    }
    // A column of one stored version of the month.
    std::string StoredOf(const char* column, int sbcs, const std::string& sdyf = "202103") {
        return install_->Value(Format("SELECT %s FROM %s WHERE KJYWRID = 7 AND SDYF = '%s' AND SBCS = %d",
                                      {std::string(column), std::string(versions_), sdyf, sbcs}));
    }
    std::string StoredMarks() { return Stored("SBBZ || '/' || SBFKBZ || '/' || KKFKBZ"); }
    static std::string Marks(IARU_DeclareInfo& r) {
        return std::to_string(r.GetSBBZ()) + "/" + std::to_string(r.GetSBFKBZ()) + "/" + std::to_string(r.GetKKFKBZ());
    }
    // The bodies of the requests of a business code, in order.
    std::vector<json> Bodies(const std::string& code) {
        std::vector<json> bodies;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path.find(code) != std::string::npos) bodies.push_back(BodyOf(r));
        return bodies;
    }
    // The month's return of the business kind as the office keeps it.
    json FiledReturnOf(const char* ywlxDm) {
        int status = 200;
        json answer =
            sim_.Control("filed", {{"djxh", kDjxh}, {"skssqq", "2021-03-01"}, {"ywlxDm", ywlxDm}}, false, &status);
        return status == 200 ? answer : json();
    }

    // The month's return of the rows added, filed and accepted by the office
    // with tax to pay.
    IPtr<IARU_DeclareInfo> FiledAndAccepted() {
        IPtr<IARU_DeclareInfo> r = Record();
        if (!r) return r;
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        Next({{"code", "ND003"}, {"result", "accepted"}});
        EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
        EXPECT_EQ(Marks(*r), "2/3/0");
        return r;
    }
    // Every row of the table, a line each with its columns joined by "|",
    // the lines sorted: equal texts are the same rows whatever their order.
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
    void Trigger(const std::string& table, const std::string& when = "1") {
        install_->Exec("CREATE TRIGGER FAIL_" + table + " BEFORE INSERT ON " + table + " WHEN " + when +
                       " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    }
    void DropTrigger(const std::string& table) { install_->Exec("DROP TRIGGER FAIL_" + table); }

    IPtr<Manager> manager_;
    int rows_ = 0;

private:
    const char* versions_;
};

}  // namespace kv::test
