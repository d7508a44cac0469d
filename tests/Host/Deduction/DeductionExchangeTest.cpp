// The deduction exchanges with the tax office against the loopback
// simulator: what may be submitted, the submission and its feedback with
// the monthly amounts, an answer that went astray, and the refusals of the
// office that keep nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "NetTestUtil.h"
#include "PythonPeer.h"
#include "TaxSimDeduction.h"
#include "TaxSimStaff.h"
#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_ARU_ZXFJKC_Intf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

constexpr int kAgent = 7;
using taxsim::json;

class DeductionExchange : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterStaffHandlers(sim_);
        taxsim::RegisterDeductionHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(kAgent);
        persons_ = GetZXFJKCZrrXXManager();
        ASSERT_TRUE(persons_);
    }
    void TearDown() override {
        persons_ = nullptr;
        NetTest::TearDown();
    }

    // A staff record in the register; with a file number the simulator
    // issued it to the agent.
    IPtr<INsrItem> Staff(const std::string& nsrid, const std::string& zrrdah, int rzzt = 2) {
        IPtr<INsrItem> nsr = GetTaxNsrManager()->NewNsrItem();
        nsr->SetNSRID(nsrid);
        nsr->SetXM("员工" + nsrid);
        nsr->SetZZLX("208");
        nsr->SetZZHM("E" + nsrid);
        install_->Exec(FormatSQL("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM, ZRRDZDAH, RZZT, "
                                 "RZSGLX) VALUES (%d, %q, %q, %q, '208', %q, %q, %d, 10)",
                                 {kAgent, nsrid, "G" + nsrid, nsr->GetXM(), nsr->GetZZHM(), zrrdah, rzzt}));
        if (!zrrdah.empty())
            sim_.Control("staff",
                         {{"djxh", kDjxh},
                          {"persons", {{{"sfzjlxDm", "208"}, {"sfzjhm", nsr->GetZZHM()}, {"zrrdah", zrrdah}}}}},
                         true);
        return nsr;
    }

    // A child of the children's education, by default valid from February
    // to November 2023.
    static IPtr<IARU_ZXFJKC_SBMXB> Child(const std::string& name, const std::string& from = "2023-02-01",
                                         const std::string& to = "2023-11-30") {
        IPtr<IARU_ZXFJKC_SBMXB> row = GetZXFJKCZNJYManager()->NewMXB();
        const std::pair<const char*, std::string> values[] = {
            {"ZNXM", name},         {"GX", "1"},           {"ZNZZLX", "208"},          {"ZNZZHM", "C" + name},
            {"ZNCSNY", "2012-05-01"}, {"ZNGJDQ", "840"},   {"SJYJD", "20"},            {"SJYRQQ", "2018-09-01"},
            {"JDGJDQ", "840"},      {"JDXX", "实验小学"},  {"FPBL", "50"},             {"Source", "1"},
            {"KCYXQQ", from},       {"KCYXQZ", to}};
        for (const auto& [prop, value] : values) row->SetPropAsTextByName(prop, value);
        return row;
    }

    // The person's children's education of 2023, saved; the list's record.
    IPtr<IARU_ZXFJKC_ZRRXXItem> Saved(INsrItem* nsr, const std::string& childName, const std::string& year = "2023",
                                      const std::string& from = "2023-02-01", const std::string& to = "2023-11-30") {
        IPtr<IARU_ZXFJKC_ZRRXXItem> person;
        EXPECT_EQ(persons_->LoadItem(year, nsr, person), 0);
        IPtr<IARU_ZXFJKC_SBZB> zb = GetZXFJKCZNJYManager()->NewZB();
        zb->SetNsrItem(nsr);
        zb->SetKCND(year);
        IPtr<IARU_ZXFJKC_SBMXB> row = Child(childName, from, to);
        row->SetNsrId(nsr->GetNSRID());
        zb->GetMXBItems()->Add(row.get());
        person->SetZNJYZB(Supports<IARU_ZXFJKC_ZNJYZB>(zb).get());
        EXPECT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=INSERT;"), 0) << persons_->GetLastError()->GetErrorMsg();
        IPtr<IARU_ZXFJKC_ZRRXXItem> back;
        EXPECT_EQ(persons_->LoadItem(year, nsr, back), 0);
        return back;
    }

    IPtr<IARU_ZXFJKC_ZRRXXItems> List(std::initializer_list<IPtr<IARU_ZXFJKC_ZRRXXItem>> persons) {
        IPtr<IARU_ZXFJKC_ZRRXXItems> list = persons_->NewItems();
        for (const auto& p : persons) list->Add(p.get());
        return list;
    }

    std::string ResultText() {
        IPtr<IErrorInfo> e = persons_->GetLastError();
        if (e->GetErrorCode() != 2) return "code " + IntToStr(e->GetErrorCode()) + ": " + e->GetErrorMsg();
        std::ifstream in(e->GetErrorMsg());
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::filesystem::remove(e->GetErrorMsg());
        return text.str();
    }

    std::string State(const std::string& nsrid) {
        return install_->Value(FormatSQL("SELECT SBBZ || '|' || IFNULL(FKXX, '') FROM ARU_ZXFJKC_ZRRXXB WHERE "
                                         "KJYWRID = %d AND BSND = '2023' AND NSRID = %q",
                                         {kAgent, nsrid}));
    }

    // Checks and, when it passes, submits; the result code of the check.
    int CheckAndSubmit(IARU_ZXFJKC_ZRRXXItems* list, IPtr<IARU_ZXFJKC_ZRRXXItems>& passed) {
        const int checked = persons_->CheckBeforeSubmit(list, passed, nullptr, nullptr, [](bool, int) { return true; });
        if (checked == 0) {
            EXPECT_EQ(persons_->Submit(passed.get(), nullptr, nullptr), 0) << ResultText();
        }
        return checked;
    }

    int Posts(const std::string& code) {
        int n = 0;
        for (const taxsim::TReceived& r : sim_.Received()) n += r.Path == "/dkdj/" + code;
        return n;
    }

    IPtr<IARU_ZXFJKC_ZrrXXManager> persons_;
};

// The simulator's monthly standards on both sides of the 2023 rise; infant
// care only from 2022; a qualification once.
TEST(TaxSimDeductionStandards, FollowTheKindAndTheYear) {
    struct {
        const char* Kind;
        int Section, Year, Amount;
    } cases[] = {{"0201", 0, 2022, 1000}, {"0201", 0, 2023, 2000}, {"0207", 0, 2021, 0},   {"0207", 0, 2022, 1000},
                 {"0207", 0, 2023, 2000}, {"0206", 0, 2022, 2000}, {"0206", 0, 2023, 3000}, {"0202", 0, 2023, 400},
                 {"0202", 1, 2023, 3600}, {"0204", 0, 2023, 1000}, {"9999", 0, 2023, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(taxsim::DeductionStandard(c.Kind, c.Section, c.Year), c.Amount) << c.Kind << " " << c.Year;
}

// The office refuses a degree's or a loan's item whose validity runs past
// the kind's time limit, on both sides of it.
TEST(TaxSimDeductionItems, ARowPastItsTimeLimitIsRefused) {
    const auto item = [](const char* kind, int mxlx, const char* to, taxsim::json members) {
        members["FWZSBH"] = "FZ-1";
        return taxsim::json{{"kclx", kind}, {"mxlx", mxlx}, {"kcyxqq", "2024-01-01"}, {"kcyxqz", to}, {"cyxx", members}};
    };
    const std::string refused = "扣除有效期超出了该项扣除的最长扣除期限。";
    struct {
        const char* Name;
        taxsim::json Item;
        std::string Refusal;
    } cases[] = {
        {"degree to its 48th month", item("0202", 0, "2024-08-31", {{"RXSJ", "2020-09-01"}}), ""},
        {"degree past it", item("0202", 0, "2024-09-30", {{"RXSJ", "2020-09-01"}}), refused},
        {"qualification", item("0202", 1, "2024-12-31", {{"RXSJ", "2010-09-01"}}), ""},
        {"loan to its 240th month", item("0204", 0, "2024-11-30", {{"GJJ_SCHKRQ", "2004-12-20"}, {"GJJ_DKQX", "360"}}),
         ""},
        {"loan past it", item("0204", 0, "2024-12-31", {{"GJJ_SCHKRQ", "2004-12-20"}, {"GJJ_DKQX", "360"}}), refused},
        {"a later second loan", item("0204", 0, "2024-12-31", {{"GJJ_SCHKRQ", "2004-12-20"}, {"SYD_SCHKRQ", "2006-01-05"}}),
         ""},
        {"loan without dates", item("0204", 0, "2024-12-31", taxsim::json::object()), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(taxsim::DeductionItemRefusal(c.Item, "2024"), c.Refusal) << c.Name;
}

TEST_F(DeductionExchange, OnlyPersonsInOrderPassTheCheckBeforeSubmission) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> submitted = Saved(Staff("P1", "100000000000000001").get(), "甲");
    install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = 2 WHERE NSRID = 'P1'");
    submitted->SetSBBZ(2);
    IPtr<IARU_ZXFJKC_ZRRXXItem> nameless = Saved(Staff("P2", "100000000000000002").get(), "乙");
    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYMXB SET ZNXM = '' WHERE NSRID = 'P2'");
    IPtr<IARU_ZXFJKC_ZRRXXItem> unsubmittedStaff = Saved(Staff("P3", "").get(), "丙");
    IPtr<IARU_ZXFJKC_ZRRXXItem> inOrder = Saved(Staff("P4", "100000000000000004").get(), "丁");

    std::vector<std::pair<bool, int>> asked;
    IPtr<IARU_ZXFJKC_ZRRXXItems> passed;
    EXPECT_EQ(persons_->CheckBeforeSubmit(List({submitted, nameless, unsubmittedStaff, inOrder}).get(), passed, nullptr,
                                          nullptr,
                                          [&](bool kind, int n) {
                                              asked.emplace_back(kind, n);
                                              return true;
                                          }),
              0)
        << persons_->GetLastError()->GetErrorMsg();
    ASSERT_EQ(passed->GetCount(), 1);
    EXPECT_EQ(passed->GetZRRXX(0)->GetNsrId(), "P4");
    EXPECT_EQ(asked, (std::vector<std::pair<bool, int>>{{true, 1}}));

    // A no sends nothing; the refused persons are told with the submission.
    EXPECT_EQ(persons_->CheckBeforeSubmit(List({nameless, inOrder}).get(), passed, nullptr, nullptr,
                                          [](bool, int) { return false; }),
              3);
    EXPECT_EQ(sim_.Received().size(), 0u);
    EXPECT_EQ(State("P4"), "0|");
    // Nor does a submission of persons the check did not pass.
    EXPECT_EQ(persons_->Submit(List({inOrder}).get(), nullptr, nullptr), -1);
    EXPECT_NE(ResultText().find("员工P4（EP4）：未经报送前校验，未报送"), std::string::npos);
    EXPECT_EQ(sim_.Received().size(), 0u);
    EXPECT_EQ(State("P4"), "0|");

    // None in order: the reasons, person by person.
    EXPECT_EQ(persons_->CheckBeforeSubmit(List({nameless, unsubmittedStaff}).get(), passed, nullptr, nullptr,
                                          [](bool, int) { return true; }),
              -1);
    const std::string reasons = ResultText();
    EXPECT_NE(reasons.find("员工P2（EP2）：【子女教育】第1行：【子女姓名】未填写"), std::string::npos) << reasons;
    EXPECT_NE(reasons.find("员工P3（EP3）：人员信息尚未报送成功"), std::string::npos) << reasons;
}

// Persons registered out of their keys' order, listed in another, one
// without a list state: each is judged on its own rows and state, the
// refusals in the list's order, blank texts and the empty date as unfilled.
TEST_F(DeductionExchange, TheCheckJudgesAMixedListPersonByPerson) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> blankName = Saved(Staff("P9", "100000000000000009").get(), "甲");
    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYMXB SET ZNXM = '   ' WHERE NSRID = 'P9'");
    IPtr<IARU_ZXFJKC_ZRRXXItem> changed = Saved(Staff("P2", "100000000000000002").get(), "乙");
    install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = 3, FKXX = '已修改' WHERE NSRID = 'P2'");
    changed->SetSBBZ(3);
    IPtr<IARU_ZXFJKC_ZRRXXItem> unsubmittedStaff = Saved(Staff("P5", "").get(), "丙");
    IPtr<IARU_ZXFJKC_ZRRXXItem> noStart = Saved(Staff("P1", "100000000000000001").get(), "丁");
    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYMXB SET KCYXQQ = '0100-01-01' WHERE NSRID = 'P1'");
    IPtr<IARU_ZXFJKC_ZRRXXItem> stateless = Saved(Staff("P7", "100000000000000007").get(), "戊");
    install_->Exec("DELETE FROM ARU_ZXFJKC_ZRRXXB WHERE NSRID = 'P7'");

    IPtr<IARU_ZXFJKC_ZRRXXItems> passed;
    ASSERT_EQ(persons_->CheckBeforeSubmit(List({blankName, changed, unsubmittedStaff, noStart, stateless}).get(), passed,
                                          nullptr, nullptr, [](bool, int) { return true; }),
              0)
        << persons_->GetLastError()->GetErrorMsg();
    ASSERT_EQ(passed->GetCount(), 2);
    EXPECT_EQ(passed->GetZRRXX(0)->GetNsrId(), "P2");
    EXPECT_EQ(passed->GetZRRXX(0)->GetSBBZ(), 3);
    EXPECT_EQ(passed->GetZRRXX(0)->GetFKXX(), "已修改");
    EXPECT_EQ(passed->GetZRRXX(1)->GetNsrId(), "P7");
    EXPECT_EQ(passed->GetZRRXX(1)->GetSBBZ(), 0);
    EXPECT_EQ(passed->GetZRRXX(1)->GetFKXX(), "");

    EXPECT_EQ(persons_->CheckBeforeSubmit(List({blankName, unsubmittedStaff, noStart}).get(), passed, nullptr, nullptr,
                                          [](bool, int) { return true; }),
              -1);
    EXPECT_EQ(ResultText(),
              "以下人员未通过报送前校验：\r\n"
              "员工P9（EP9）：【子女教育】第1行：【子女姓名】未填写，请检查\r\n"
              "员工P5（EP5）：人员信息尚未报送成功，请先报送人员信息。\r\n"
              "员工P1（EP1）：【子女教育】第1行：【扣除有效期起】未填写，请检查\r\n");
}

TEST_F(DeductionExchange, AFailedIdentityCheckAsksTheSecondQuestion) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = Saved(Staff("P1", "100000000000000001", 3).get(), "甲");
    std::vector<std::pair<bool, int>> asked;
    IPtr<IARU_ZXFJKC_ZRRXXItems> passed;
    EXPECT_EQ(persons_->CheckBeforeSubmit(List({person}).get(), passed, nullptr, nullptr,
                                          [&](bool kind, int n) {
                                              asked.emplace_back(kind, n);
                                              return kind;
                                          }),
              3);
    EXPECT_EQ(asked, (std::vector<std::pair<bool, int>>{{true, 1}, {false, 0}}));
}

TEST_F(DeductionExchange, FeedbackSettlesAcceptedAndRefusedPersons) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> accepted = Saved(Staff("P1", "100000000000000001").get(), "甲");
    IPtr<IARU_ZXFJKC_ZRRXXItem> refused = Saved(Staff("P2", "100000000000000002").get(), "乙");
    sim_.Control("deduction", {{"djxh", kDjxh}, {"refuse", {{"100000000000000002", "证件号码有误"}}}}, true);

    IPtr<IARU_ZXFJKC_ZRRXXItems> passed;
    ASSERT_EQ(CheckAndSubmit(List({accepted, refused}).get(), passed), 0);
    EXPECT_EQ(State("P1"), "1|");
    EXPECT_EQ(State("P2"), "1|");
    const taxsim::json sent = BodyOf(sim_.Received().back());
    EXPECT_EQ(sent["ryxx"][0]["kcxx"][0]["cyxx"]["ZNXM"], "甲");
    EXPECT_EQ(sent["ryxx"][0]["kcxx"][0]["kcyxqq"], "2023-02-01");
    // A second submission of the same list sends nothing.
    EXPECT_EQ(persons_->Submit(passed.get(), nullptr, nullptr), -1);
    EXPECT_NE(ResultText().find("员工P1（EP1）：无需报送"), std::string::npos);
    EXPECT_EQ(Posts("ZXFJKC_SUBMIT"), 1);

    ASSERT_EQ(persons_->GetFeedback(passed.get(), nullptr, nullptr), 0);
    const std::string result = ResultText();
    EXPECT_EQ(State("P1"), "2|");
    EXPECT_EQ(State("P2"), "3|证件号码有误");
    EXPECT_NE(result.find("员工P2（EP2）：报送失败：证件号码有误"), std::string::npos) << result;
    EXPECT_NE(result.find("员工P1（EP1）：报送成功"), std::string::npos) << result;
    EXPECT_EQ(install_->Value("SELECT KCLX || ' ' || KCYXQQ || '..' || KCYXQZ || ' ' || KCJE || '/' || YDBZ FROM "
                              "ARU_ZXFJKC_KCJEB WHERE NSRID = 'P1'"),
              "0201 2023-02-01..2023-11-30 1000/1");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_KCJEB", "NSRID = 'P2'"), 0);
    EXPECT_EQ(install_->Value("SELECT SBBZ FROM ARU_ZXFJKC_ZNJYZB WHERE NSRID = 'P1'"), "2");
    // The accepted rows carry the office's key; the refused ones none.
    EXPECT_EQ(install_->Value("SELECT SUBSTR(SBXH, 1, 8) || '/' || CZBZ FROM ARU_ZXFJKC_ZNJYMXB WHERE NSRID = 'P1'"),
              "ZXSB2023/0");
    EXPECT_EQ(install_->Value("SELECT IFNULL(SBXH, '') FROM ARU_ZXFJKC_ZNJYMXB WHERE NSRID = 'P2'"), "");
}

// After the office accepted a person, a change stays marked until it is
// submitted; deleting the person marks the rows, keeps the person listed to
// submit the withdrawal, and the accepted withdrawal clears them all.
TEST_F(DeductionExchange, MarksLastUntilTheOfficeAcceptsTheChange) {
    IPtr<INsrItem> nsr = Staff("P1", "100000000000000001");
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = Saved(nsr.get(), "甲");
    IPtr<IARU_ZXFJKC_ZRRXXItems> passed;
    const auto submitAndSettle = [&] {
        ASSERT_EQ(persons_->LoadItem("2023", nsr.get(), person), 0);
        ASSERT_EQ(CheckAndSubmit(List({person}).get(), passed), 0) << ResultText();
        ResultText();
        ASSERT_EQ(persons_->GetFeedback(passed.get(), nullptr, nullptr), 0);
        ResultText();
    };
    submitAndSettle();
    const auto marks = [&] {
        return install_->Value("SELECT IFNULL(GROUP_CONCAT(ZNXM || '/' || CZBZ, ';'), '') FROM ARU_ZXFJKC_ZNJYMXB");
    };
    EXPECT_EQ(marks(), "甲/0");

    ASSERT_EQ(persons_->LoadItem("2023", nsr.get(), person), 0);
    person->GetZNJYZB()->GetMXBItems()->GetMXB(0)->SetPropAsTextByName("JDXX", "转学");
    ASSERT_EQ(persons_->SaveItem(person.get(), "SAVETYPE=UPDATE;"), 0) << persons_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(marks(), "甲/1");
    submitAndSettle();
    EXPECT_EQ(marks(), "甲/0");
    EXPECT_EQ(State("P1"), "2|");

    ASSERT_EQ(persons_->LoadItem("2023", nsr.get(), person), 0);
    ASSERT_EQ(persons_->DeleteItems(List({person}).get(), "SAVETYPE=DELETE;", nullptr), 0);
    EXPECT_EQ(marks(), "甲/2");
    EXPECT_EQ(State("P1"), "0|");
    submitAndSettle();
    json withdrawal;
    for (const taxsim::TReceived& r : sim_.Received())
        if (r.Path == "/dkdj/ZXFJKC_SUBMIT") withdrawal = BodyOf(r);
    EXPECT_EQ(withdrawal["ryxx"][0]["kcxx"], json::array());
    EXPECT_EQ(sim_.Agent(kDjxh).Data["deduction"]["items"]["100000000000000001"]["2023"]["kcxx"], json::array());
    EXPECT_EQ(marks(), "");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYZB"), 0);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZRRXXB"), 0);
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_KCJEB"), 0);

    // An empty submission of a person the office holds nothing of is refused.
    taxsim::TRequest request;
    request.Djxh = kDjxh;
    request.Body = {{"djxh", kDjxh}, {"kcnd", "2022"}, {"ryxx", {{{"zrrdah", "100000000000000001"}, {"kcxx", json::array()}}}}};
    taxsim::TAgent agent = sim_.Agent(kDjxh);
    EXPECT_EQ(sim_.HandlerOf("ZXFJKC_SUBMIT")(request, agent)["type"], "FAIL");
}

// Whatever fails on the way, no log line holds a name or an ID number of
// the person, the child or the spouse.
TEST_F(DeductionExchange, NamesAndIDNumbersNeverReachALogLine) {
    IPtr<INsrItem> nsr = Staff("P1", "100000000000000001");
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = Saved(nsr.get(), "赵小明");
    sim_.Control("deduction", {{"djxh", kDjxh}, {"refuse", {{"100000000000000001", "证件号码有误"}}}}, true);
    IPtr<IARU_ZXFJKC_ZRRXXItems> passed;
    ASSERT_EQ(CheckAndSubmit(List({person}).get(), passed), 0);
    ASSERT_EQ(persons_->GetFeedback(passed.get(), nullptr, nullptr), 0);
    ResultText();

    // The list searched by name and number, its page unreadable.
    install_->Exec("ALTER TABLE ARU_ZXFJKC_YYZHMXB RENAME TO YYZH_AWAY");
    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> condition = persons_->NewQueryCondition();
    condition->SetKCND("2023");
    condition->SetXM("员工P1");
    condition->SetZZHM("EP1");
    IPtr<IARU_ZXFJKC_ZRRXXItems> list;
    EXPECT_EQ(persons_->LoadData(list, condition.get(), nullptr), -1);
    EXPECT_TRUE(LogHas("ARU_ZXFJKC_YYZHMXB"));
    install_->Exec("ALTER TABLE YYZH_AWAY RENAME TO ARU_ZXFJKC_YYZHMXB");

    // The spouse's save failing.
    IPtr<IARU_ZXFJKC_JTCYManger> family = GetZXFJKCJTCYManager();
    IPtr<IARU_ZXFJKC_NsrJTItem> record = family->NewFamilyItem();
    record->SetNsrItem(nsr.get());
    record->SetKCND("2023");
    record->SetHasSpouse(true);
    IPtr<IARU_ZXFJKC_JTCYItem> spouse = family->NewSpouseItem(nsr.get());
    spouse->SetXM("钱配偶");
    spouse->SetZZLX("201");
    spouse->SetZZHM("110105198503151230");
    spouse->SetGJDQ("156");
    record->GetMembers()->Add(spouse.get());
    install_->Exec("CREATE TRIGGER FAIL_SPOUSE BEFORE INSERT ON ARU_ZXFJKC_JTCYB BEGIN SELECT RAISE(ABORT, "
                   "'disk full'); END");
    EXPECT_NE(family->SaveFamilyItem(record.get()), 0);
    EXPECT_TRUE(LogHas("disk full"));

    for (const char* secret : {"员工P1", "EP1", "赵小明", "C赵小明", "钱配偶", "110105198503151230"})
        EXPECT_FALSE(LogHas(secret)) << secret;
}

// A list of two years goes in one post per year, each under its own year.
TEST_F(DeductionExchange, EachYearGoesInItsOwnPost) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> last = Saved(Staff("P1", "100000000000000001").get(), "甲", "2022", "2022-01-01",
                                             "2022-12-31");
    IPtr<IARU_ZXFJKC_ZRRXXItem> current = Saved(Staff("P2", "100000000000000002").get(), "乙");
    IPtr<IARU_ZXFJKC_ZRRXXItems> passed;
    ASSERT_EQ(CheckAndSubmit(List({current, last}).get(), passed), 0);
    ResultText();
    std::vector<std::string> years;
    for (const taxsim::TReceived& r : sim_.Received())
        if (r.Path == "/dkdj/ZXFJKC_SUBMIT") {
            const json body = BodyOf(r);
            years.push_back(body["kcnd"].get<std::string>() + ":" + body["ryxx"][0]["zrrdah"].get<std::string>());
        }
    EXPECT_EQ(years, (std::vector<std::string>{"2022:100000000000000001", "2023:100000000000000002"}));
    EXPECT_EQ(install_->Value("SELECT GROUP_CONCAT(BSND || NSRID || SBBZ, ';') FROM (SELECT * FROM ARU_ZXFJKC_ZRRXXB "
                              "ORDER BY BSND)"),
              "2022P11;2023P21");
}

TEST_F(DeductionExchange, ALostAnswerLeavesThePersonPendingUntilTheFeedback) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = Saved(Staff("P1", "100000000000000001").get(), "甲");
    IPtr<IARU_ZXFJKC_ZRRXXItems> passed;
    ASSERT_EQ(persons_->CheckBeforeSubmit(List({person}).get(), passed, nullptr, nullptr, [](bool, int) { return true; }),
              0);
    sim_.InjectFault(taxsim::TFault::Lost, 1);
    persons_->Submit(passed.get(), nullptr, nullptr);
    const std::string result = ResultText();
    EXPECT_NE(result.find("报送结果未知"), std::string::npos) << result;
    EXPECT_EQ(State("P1"), "1|");

    ASSERT_EQ(persons_->GetFeedback(passed.get(), nullptr, nullptr), 0);
    EXPECT_EQ(State("P1"), "2|");
}

TEST_F(DeductionExchange, TheOfficeRefusesUnknownPersonsAndKeepsNothing) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> known = Saved(Staff("P1", "100000000000000001").get(), "甲");
    IPtr<IARU_ZXFJKC_ZRRXXItem> unknown = Saved(Staff("P2", "").get(), "乙");
    // A file number the simulator never issued to this agent.
    install_->Exec("UPDATE ARU_NSRJCXXZB SET ZRRDZDAH = '199999999999999999' WHERE NSRID = 'P2'");
    IPtr<IARU_ZXFJKC_ZRRXXItems> passed;
    ASSERT_EQ(persons_->CheckBeforeSubmit(List({known, unknown}).get(), passed, nullptr, nullptr,
                                          [](bool, int) { return true; }),
              0);
    EXPECT_EQ(persons_->Submit(passed.get(), nullptr, nullptr), -1);
    const std::string result = ResultText();
    EXPECT_NE(result.find("报送失败：自然人档案号【199999999999999999】不存在"), std::string::npos) << result;
    EXPECT_EQ(State("P1"), "0|");
    EXPECT_EQ(State("P2"), "0|");
    EXPECT_TRUE(sim_.Agent(kDjxh).Data["deduction"]["items"].empty());
}

TEST_F(DeductionExchange, AnotherAgentsSubmissionIsRefused) {
    Staff("P1", "100000000000000001");
    const taxsim::THandler submit = sim_.HandlerOf("ZXFJKC_SUBMIT");
    taxsim::TRequest request;
    request.Djxh = kDjxh;
    request.Body = {{"djxh", "10113302000099999999"},
                    {"kcnd", "2023"},
                    {"ryxx", {{{"zrrdah", "100000000000000001"}, {"kcxx", taxsim::json::array()}}}}};
    taxsim::TAgent agent = sim_.Agent(kDjxh);
    EXPECT_EQ(submit(request, agent)["type"], "FAIL");
    EXPECT_FALSE(agent.Data.contains("deduction") && !agent.Data["deduction"]["items"].empty());
}

// The taxpayer's own rent replaces what was downloaded before; the agent's
// children stay, and a person without deductions of the year gets a record.
TEST_F(DeductionExchange, DownloadedTaxpayerItemsReplaceOnlyTheTaxpayersRows) {
    IPtr<INsrItem> nsr = Staff("P1", "100000000000000001");
    Saved(nsr.get(), "甲");
    Staff("P2", "100000000000000002");
    Staff("P3", "");
    const auto rent = [](const std::string& city, const std::string& from) {
        return taxsim::json{{"kclx", "0205"},
                            {"mxlx", 0},
                            {"kcyxqq", from},
                            {"kcyxqz", "2023-12-31"},
                            {"cyxx", {{"GZCS", city}, {"CZFMC", "房东"}, {"OpMark", "2"}}}};
    };
    sim_.Control("deduction",
                 {{"djxh", kDjxh},
                  {"taxpayer",
                   {{"100000000000000001", {{"2023", {rent("110100", "2023-01-01")}}}},
                    {"100000000000000002", {{"2023", {rent("310100", "2023-03-01")}}}}}}},
                 true);
    ASSERT_EQ(persons_->DownloadUpdates(nullptr, "CurrYear=2023;", nullptr), 0) << ResultText();
    // Again, with the taxpayer's rent changed: one rent row, the new one.
    sim_.Control("deduction",
                 {{"djxh", kDjxh}, {"taxpayer", {{"100000000000000001", {{"2023", {rent("120100", "2023-02-01")}}}}}}},
                 true);
    IPtr<INsrItems> only = GetTaxNsrManager()->NewNsrItems();
    only->Add(nsr.get());
    ASSERT_EQ(persons_->DownloadUpdates(only.get(), "CurrYear=2023;", nullptr), 0);
    EXPECT_NE(ResultText().find("员工P1（EP1）：更新1条"), std::string::npos);

    EXPECT_EQ(install_->Value("SELECT GROUP_CONCAT(NSRID || ' ' || GZCS || ' ' || KCYXQQ || ' ' || SJLY || ' ' || "
                              "IFNULL(CZBZ, 0), ';') FROM (SELECT * FROM ARU_ZXFJKC_ZFZJZCMXB ORDER BY NSRID)"),
              "P1 120100 2023-02-01 0 0;P2 310100 2023-03-01 0 0");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYMXB", "NSRID = 'P1' AND SJLY = '1'"), 1);
    EXPECT_EQ(State("P2"), "2|");
    EXPECT_EQ(install_->Value("SELECT SJLY || SBBZ FROM ARU_ZXFJKC_ZFZJZCZB WHERE NSRID = 'P2'"), "02");

    IPtr<IARU_ZXFJKC_ZRRXXItem> back;
    ASSERT_EQ(persons_->LoadItem("2023", nsr.get(), back), 0);
    ASSERT_TRUE(back->GetZFZJZB());
    EXPECT_TRUE(back->GetZFZJZB()->GetMXBItems()->GetMXB(0)->IsTaxpayerCollected());

    // Persons the office does not know cannot be asked for.
    IPtr<INsrItems> unsubmitted = GetTaxNsrManager()->NewNsrItems();
    IPtr<INsrItem> p3 = GetTaxNsrManager()->NewNsrItem();
    p3->SetNSRID("P3");
    unsubmitted->Add(p3.get());
    EXPECT_EQ(persons_->DownloadUpdates(unsubmitted.get(), "CurrYear=2023;", nullptr), -1);
}

// The pre-fill's amounts after a download hold the taxpayer's rent beside
// the agent's accepted child (half the standard, shared).
TEST_F(DeductionExchange, DownloadedItemsBringTheirMonthlyAmounts) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> person = Saved(Staff("P1", "100000000000000001").get(), "甲");
    IPtr<IARU_ZXFJKC_ZRRXXItems> passed;
    ASSERT_EQ(CheckAndSubmit(List({person}).get(), passed), 0);
    ASSERT_EQ(persons_->GetFeedback(passed.get(), nullptr, nullptr), 0);
    ResultText();
    sim_.Control("deduction",
                 {{"djxh", kDjxh},
                  {"taxpayer",
                   {{"100000000000000001",
                     {{"2023",
                       {{{"kclx", "0205"}, {"mxlx", 0}, {"kcyxqq", "2023-03-01"}, {"kcyxqz", "2023-12-31"},
                         {"cyxx", {{"GZCS", "110100"}}}}}}}}}}},
                 true);
    ASSERT_EQ(persons_->DownloadUpdates(nullptr, "CurrYear=2023;", nullptr), 0);
    ResultText();
    EXPECT_EQ(install_->Value("SELECT GROUP_CONCAT(KCLX || ' ' || KCYXQQ || '..' || KCYXQZ || ' ' || KCJE, ';') FROM "
                              "(SELECT * FROM ARU_ZXFJKC_KCJEB WHERE NSRID = 'P1' ORDER BY KCLX)"),
              "0201 2023-02-01..2023-11-30 1000;0205 2023-03-01..2023-12-31 1500");
}

TEST_F(DeductionExchange, TheHomePageHintKnowsWhenNewerItemsWait) {
    Staff("P1", "100000000000000001");
    IPtr<IARU_ZXFJKC_CategoryManager> category = GetZXFJKCCategoryManager();
    GetGlobalSystemBusinessInfo()->SetSDYF("202305");
    EXPECT_TRUE(category->IsDownloadUpToDate("", 0));
    const auto rent = [](const std::string& from) {
        return taxsim::json{{"kclx", "0205"}, {"mxlx", 0}, {"kcyxqq", from}, {"kcyxqz", "2023-12-31"},
                            {"cyxx", {{"GZCS", "110100"}}}};
    };
    sim_.Control("deduction", {{"djxh", kDjxh}, {"taxpayer", {{"100000000000000001", {{"2023", {rent("2023-01-01")}}}}}}},
                 true);
    EXPECT_FALSE(category->IsDownloadUpToDate("", 0));
    ASSERT_EQ(persons_->DownloadUpdates(nullptr, "", nullptr), 0);
    ResultText();
    EXPECT_TRUE(category->IsDownloadUpToDate("", 0));
    // The taxpayer changed the rent's start.
    sim_.Control("deduction", {{"djxh", kDjxh}, {"taxpayer", {{"100000000000000001", {{"2023", {rent("2023-04-01")}}}}}}},
                 true);
    EXPECT_FALSE(category->IsDownloadUpToDate("CurrYear=2023;", 0));
    // The office cannot be asked: the hint stays quiet.
    sim_.InjectFault(taxsim::TFault::Lost, 1);
    EXPECT_TRUE(category->IsDownloadUpToDate("", 0));
}

TEST_F(DeductionExchange, TheCategoryManagerDownloadsEveryEmployee) {
    Staff("P1", "100000000000000001");
    sim_.Control("deduction",
                 {{"djxh", kDjxh},
                  {"taxpayer",
                   {{"100000000000000001",
                     {{"2023",
                       {{{"kclx", "0202"}, {"mxlx", 0}, {"kcyxqq", "2023-01-01"}, {"kcyxqz", "2023-12-31"},
                         {"cyxx", {{"JYJD", "1"}}}}}}}}}}},
                 true);
    IPtr<IARU_ZXFJKC_CategoryManager> category = GetZXFJKCCategoryManager();
    EXPECT_EQ(category->DownloadAll("QL=1;CurrYear=2023;", nullptr), 0) << category->GetLastError()->GetErrorMsg();
    EXPECT_EQ(category->GetLastError()->GetErrorCode(), 2);
    std::filesystem::remove(category->GetLastError()->GetErrorMsg());
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_JXJYMXB", "NSRID = 'P1' AND SJLY = '0' AND JYJD = '1'"), 1);
}

TEST_F(DeductionExchange, TheDownloadCheckNamesEmployeesNotSubmitted) {
    IPtr<IARU_ZXFJKC_CategoryManager> category = GetZXFJKCCategoryManager();
    IPtr<INsrItems> list;
    EXPECT_EQ(category->CheckBeforeDownload("", list, nullptr), 2);
    EXPECT_EQ(category->GetLastError()->GetErrorMsg(), "当前没有可下载专项附加扣除信息的雇员。");
    Staff("P1", "");
    EXPECT_EQ(category->CheckBeforeDownload("", list, nullptr), 2);
    Staff("P2", "100000000000000002");
    EXPECT_EQ(category->CheckBeforeDownload("", list, nullptr), 4);
    EXPECT_NE(category->GetLastError()->GetErrorMsg().find("有1名雇员尚未报送"), std::string::npos);
    install_->Exec("UPDATE ARU_NSRJCXXZB SET ZRRDZDAH = '100000000000000001' WHERE NSRID = 'P1'");
    EXPECT_EQ(category->CheckBeforeDownload("", list, nullptr), 0) << category->GetLastError()->GetErrorMsg();
}

// ---- the migration of last year and the annual confirmation ----------------------

class DeductionMigration : public DeductionExchange {
protected:
    void SetUp() override {
        DeductionExchange::SetUp();
        GetGlobalSystemBusinessInfo()->SetSDYF("202301");
        // Still valid; ended in August; left the job; already with items of 2023.
        Saved(Staff("P1", "").get(), "甲", "2022", "2022-01-01", "2022-12-31");
        Saved(Staff("P2", "").get(), "乙", "2022", "2022-01-01", "2022-08-31");
        Saved(Staff("P3", "").get(), "丙", "2022", "2022-01-01", "2022-12-31");
        install_->Exec("UPDATE ARU_NSRJCXXZB SET LZRQ = '2022-10-31' WHERE NSRID = 'P3'");
        IPtr<INsrItem> p4 = Staff("P4", "");
        Saved(p4.get(), "丁", "2022", "2022-01-01", "2022-12-31");
        install_->Exec("UPDATE ARU_ZXFJKC_ZRRXXB SET SBBZ = 2");
    }
    std::string Rows2023() {
        return install_->Value("SELECT GROUP_CONCAT(NSRID || ' ' || ZNXM || ' ' || KCYXQQ || '..' || KCYXQZ || ' ' || "
                               "IFNULL(SJLY, '') || IFNULL(CZBZ, 0), ';') FROM (SELECT * FROM ARU_ZXFJKC_ZNJYMXB WHERE "
                               "BSND = '2023' ORDER BY NSRID)");
    }
};

TEST_F(DeductionMigration, OnlyItemsStillValidOfPresentEmployeesMoveIn) {
    EXPECT_EQ(persons_->GetNDQRState(), 1) << persons_->GetLastError()->GetErrorMsg();
    install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID = 'P4'");
    Saved(Staff("P4", "").get(), "戊");
    // Items of the taxpayer's own do not count for the confirmation.
    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYMXB SET SJLY = '0' WHERE BSND = '2023'");
    EXPECT_EQ(persons_->GetNDQRState(), 1);
    install_->Exec("UPDATE ARU_ZXFJKC_ZNJYMXB SET SJLY = '1' WHERE BSND = '2023'");
    EXPECT_EQ(persons_->GetNDQRState(), 0);
    install_->Exec("DELETE FROM ARU_ZXFJKC_ZNJYMXB WHERE BSND = '2023'");
    EXPECT_EQ(persons_->GetNDQRState(), 1);

    ASSERT_EQ(persons_->MigrateLastYear("CurrYear=2023", nullptr), 0) << persons_->GetLastError()->GetErrorMsg();
    EXPECT_NE(persons_->GetLastError()->GetErrorMsg().find("成功迁入1人"), std::string::npos);
    EXPECT_EQ(Rows2023(), "P1 甲 2023-01-01..2023-12-31 10");
    EXPECT_EQ(State("P1"), "0|");
    EXPECT_EQ(install_->Value("SELECT SBBZ || SJLY FROM ARU_ZXFJKC_ZNJYZB WHERE BSND = '2023' AND NSRID = 'P1'"), "01");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYMXB", "BSND = '2022'"), 4);
    EXPECT_EQ(persons_->GetNDQRState(), 0);

    // Once more: nothing left to take.
    ASSERT_EQ(persons_->MigrateLastYear("CurrYear=2023", nullptr), 0);
    EXPECT_EQ(Rows2023(), "P1 甲 2023-01-01..2023-12-31 10");

    // The migrated person reads back as a record of the year.
    IPtr<IARU_ZXFJKC_ZRRXXItem> back;
    IPtr<INsrItem> p1 = GetTaxNsrManager()->NewNsrItem();
    p1->SetNSRID("P1");
    ASSERT_EQ(persons_->LoadItem("2023", p1.get(), back), 0);
    ASSERT_TRUE(back->GetZNJYZB());
    EXPECT_EQ(back->GetZNJYZB()->GetMXBItems()->GetCount(), 1);
}

// Each kind keeps the months its own dates leave in the new year: a lease
// or an education that ends in it ends there, a lease that ended does not
// come, a qualification counts in its certificate's year only, an infant up
// to the month before the third birthday, a loan up to its last repayment;
// an only child's support of the elderly takes the new year's amount.
TEST_F(DeductionMigration, EachKindKeepsTheMonthsItsOwnDatesLeave) {
    Staff("P5", "");
    install_->Exec("DELETE FROM ARU_ZXFJKC_ZNJYMXB WHERE NSRID = 'P4'");
    const char* inserts[] = {
        "INSERT INTO ARU_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, ZNXM, SJYJD, SJYRQQ, SJYRQZ, KCYXQQ, "
        "KCYXQZ, SJLY, CZBZ) VALUES (7, 'P1', '2022', 'M2', 0, 2, '甲二', '20', '2018-09-01', '2023-06-30', "
        "'2022-01-01', '2022-12-31', '1', 0)",
        "INSERT INTO ARU_ZXFJKC_ZFZJZCZB (KJYWRID, NSRID, BSND, SBBZ, SJLY) VALUES (7, 'P1', '2022', 2, '1')",
        "INSERT INTO ARU_ZXFJKC_ZFZJZCMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, GZCS, ZLRQQ, ZLRQZ, KCYXQQ, KCYXQZ, "
        "SJLY, CZBZ, SBXH) VALUES (7, 'P1', '2022', 'R1', 0, 1, '110100', '2022-03-01', '2023-03-31', '2022-03-01', "
        "'2022-12-31', '1', 0, 'S1'), (7, 'P1', '2022', 'R2', 0, 2, '110100', '2021-01-01', '2022-12-31', "
        "'2022-01-01', '2022-12-31', '1', 0, '')",
        "INSERT INTO ARU_ZXFJKC_JXJYZB (KJYWRID, NSRID, BSND, SBBZ, SJLY) VALUES (7, 'P1', '2022', 2, '1')",
        "INSERT INTO ARU_ZXFJKC_JXJYMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, JYJD, RXSJ, BYSJ, JXJYLX, ZSQDSJ, ZSBH, "
        "KCYXQQ, KCYXQZ, SJLY, CZBZ) VALUES (7, 'P1', '2022', 'J1', 0, 1, '20', '2021-09-01', '2024-06-30', '', '', "
        "'', '2022-01-01', '2022-12-31', '1', 0), (7, 'P1', '2022', 'J2', 1, 1, '', '', '', '21', '2022-05-10', "
        "'ZS-1', '2022-01-01', '2022-12-31', '1', 0)",
        "INSERT INTO ARU_ZXFJKC_SYLRZB (KJYWRID, NSRID, BSND, SBBZ, SJLY, NSRSF, BNDYKCJE) VALUES (7, 'P1', '2022', 2, "
        "'1', '10', 2000)",
        "INSERT INTO ARU_ZXFJKC_SYLRMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, XM, CSRQ, KCYXQQ, KCYXQZ, SJLY, CZBZ) "
        "VALUES (7, 'P1', '2022', 'E1', 0, 1, '老父', '1950-01-01', '2022-01-01', '2022-12-31', '1', 0)",
        "INSERT INTO ARU_ZXFJKC_YYZHZB (KJYWRID, NSRID, BSND, SBBZ, SJLY) VALUES (7, 'P1', '2022', 2, '1')",
        "INSERT INTO ARU_ZXFJKC_YYZHMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, ZNXM, ZNCSNY, KCYXQQ, KCYXQZ, SJLY, "
        "CZBZ) VALUES (7, 'P1', '2022', 'Y1', 0, 1, '幼', '2020-05-10', '2022-01-01', '2022-12-31', '1', 0)",
        "INSERT INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, BSND, NSRID, SBBZ) VALUES (7, '2022', 'P5', 2)",
        "INSERT INTO ARU_ZXFJKC_ZFDKZCZB (KJYWRID, NSRID, BSND, SBBZ, SJLY) VALUES (7, 'P5', '2022', 2, '1')",
        "INSERT INTO ARU_ZXFJKC_ZFDKZCMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, FWZSBH, KCBL, GJJ_DKFS, GJJ_DKHTBH, "
        "GJJ_SCHKRQ, GJJ_DKQX, KCYXQQ, KCYXQZ, SJLY, CZBZ) VALUES (7, 'P5', '2022', 'D1', 0, 1, 'FZ-1', 100, '1', "
        "'G1', '2020-01-20', 40, '2022-01-01', '2022-12-31', '1', 0)",
    };
    for (const char* sql : inserts) install_->Exec(sql);
    ASSERT_EQ(persons_->MigrateLastYear("CurrYear=2023", nullptr), 0) << persons_->GetLastError()->GetErrorMsg();
    EXPECT_NE(persons_->GetLastError()->GetErrorMsg().find("成功迁入2人"), std::string::npos);
    const auto rows = [&](const char* table, const char* what) {
        return install_->Value(std::string("SELECT GROUP_CONCAT(") + what + ", ';') FROM (SELECT * FROM " + table +
                               " WHERE BSND = '2023' ORDER BY NSRID, MXLX, XH)");
    };
    const std::pair<const char*, std::string> expected[] = {
        {"ARU_ZXFJKC_ZNJYMXB", "P1 甲 2023-01-01..2023-12-31;P1 甲二 2023-01-01..2023-06-30"},
        {"ARU_ZXFJKC_ZFZJZCMXB", "P1 110100 2023-01-01..2023-03-31"},
        {"ARU_ZXFJKC_JXJYMXB", "P1 20 2023-01-01..2023-12-31"},
        {"ARU_ZXFJKC_SYLRMXB", "P1 老父 2023-01-01..2023-12-31"},
        {"ARU_ZXFJKC_YYZHMXB", "P1 幼 2023-01-01..2023-04-30"},
        {"ARU_ZXFJKC_ZFDKZCMXB", "P5 FZ-1 2023-01-01..2023-04-30"},
    };
    const std::map<std::string, std::string> detail = {
        {"ARU_ZXFJKC_ZNJYMXB", "ZNXM"}, {"ARU_ZXFJKC_ZFZJZCMXB", "GZCS"}, {"ARU_ZXFJKC_JXJYMXB", "JYJD"},
        {"ARU_ZXFJKC_SYLRMXB", "XM"},   {"ARU_ZXFJKC_YYZHMXB", "ZNXM"},   {"ARU_ZXFJKC_ZFDKZCMXB", "FWZSBH"}};
    for (const auto& [table, value] : expected)
        EXPECT_EQ(rows(table, ("NSRID || ' ' || " + detail.at(table) + " || ' ' || KCYXQQ || '..' || KCYXQZ").c_str()),
                  value)
            << table;
    // Nothing of the office's keys or marks comes along.
    EXPECT_EQ(rows("ARU_ZXFJKC_ZFZJZCMXB", "IFNULL(SBXH, '') || '/' || IFNULL(CZBZ, 0) || '/' || SJLY"), "/0/1");
    EXPECT_EQ(install_->Value("SELECT BNDYKCJE FROM ARU_ZXFJKC_SYLRZB WHERE BSND = '2023'"), "3000");
    EXPECT_EQ(install_->Value("SELECT GJJ_KCYXQQ || '..' || GJJ_KCYXQZ FROM ARU_ZXFJKC_ZFDKZCMXB WHERE BSND = '2023'"),
              "2023-01-01..2023-04-30");
    EXPECT_EQ(install_->Value("SELECT GROUP_CONCAT(NSRID || SBBZ, ';') FROM (SELECT * FROM ARU_ZXFJKC_ZRRXXB WHERE "
                              "BSND = '2023' ORDER BY NSRID)"),
              "P10;P50");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZNJYZB", "BSND = '2023'"), 1);
}

// The time limits on both sides: a degree whose 48 months end in May comes
// with those months, one whose months ended last August (kept to December
// before the limit) does not; a loan whose 240 months end in March comes
// with them, one that ended last September does not.
TEST_F(DeductionMigration, DegreesAndLoansComeOnlyWithTheMonthsTheirLimitsLeave) {
    Staff("P5", "");
    const char* inserts[] = {
        "INSERT INTO ARU_ZXFJKC_JXJYZB (KJYWRID, NSRID, BSND, SBBZ, SJLY) VALUES (7, 'P1', '2022', 2, '1')",
        "INSERT INTO ARU_ZXFJKC_JXJYMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, JYJD, RXSJ, BYSJ, KCYXQQ, KCYXQZ, "
        "SJLY, CZBZ) VALUES (7, 'P1', '2022', 'J1', 0, 1, '20', '2019-06-01', '2024-06-30', '2022-01-01', "
        "'2022-12-31', '1', 0), (7, 'P1', '2022', 'J2', 0, 2, '14', '2018-09-01', '2024-06-30', '2022-01-01', "
        "'2022-12-31', '1', 0)",
        "INSERT INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, BSND, NSRID, SBBZ) VALUES (7, '2022', 'P5', 2)",
        "INSERT INTO ARU_ZXFJKC_ZFDKZCZB (KJYWRID, NSRID, BSND, SBBZ, SJLY) VALUES (7, 'P1', '2022', 2, '1'), "
        "(7, 'P5', '2022', 2, '1')",
        "INSERT INTO ARU_ZXFJKC_ZFDKZCMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, FWZSBH, KCBL, GJJ_DKFS, GJJ_SCHKRQ, "
        "GJJ_DKQX, KCYXQQ, KCYXQZ, SJLY, CZBZ) VALUES (7, 'P1', '2022', 'D1', 0, 1, 'FZ-1', 100, '1', '2003-04-10', "
        "360, '2022-01-01', '2022-12-31', '1', 0), (7, 'P5', '2022', 'D2', 0, 1, 'FZ-2', 100, '1', '2002-10-10', 360, "
        "'2022-01-01', '2022-12-31', '1', 0)",
    };
    for (const char* sql : inserts) install_->Exec(sql);
    ASSERT_EQ(persons_->MigrateLastYear("CurrYear=2023", nullptr), 0) << persons_->GetLastError()->GetErrorMsg();
    const auto rows = [&](const char* table, const char* detail) {
        return install_->Value(std::string("SELECT GROUP_CONCAT(NSRID || ' ' || ") + detail +
                               " || ' ' || KCYXQQ || '..' || KCYXQZ, ';') FROM (SELECT * FROM " + table +
                               " WHERE BSND = '2023' ORDER BY NSRID, XH)");
    };
    EXPECT_EQ(rows("ARU_ZXFJKC_JXJYMXB", "JYJD"), "P1 20 2023-01-01..2023-05-31");
    EXPECT_EQ(rows("ARU_ZXFJKC_ZFDKZCMXB", "FWZSBH"), "P1 FZ-1 2023-01-01..2023-03-31");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZRRXXB", "BSND = '2023' AND NSRID = 'P5'"), 0);
}

// Chosen persons only: of P2 (ended in August) and P4, P4 comes; P1 stays
// for a later migration.
TEST_F(DeductionMigration, AListMigratesOnlyTheChosenPersons) {
    ASSERT_EQ(persons_->MigrateLastYear("CurrYear=2023;NSRIDS=P2,P4;", nullptr), 0)
        << persons_->GetLastError()->GetErrorMsg();
    EXPECT_NE(persons_->GetLastError()->GetErrorMsg().find("成功迁入1人"), std::string::npos);
    EXPECT_EQ(Rows2023(), "P4 丁 2023-01-01..2023-12-31 10");
    ASSERT_EQ(persons_->MigrateLastYear("CurrYear=2023;NSRIDS=P1' OR '1'='1;", nullptr), 0);
    EXPECT_EQ(persons_->GetLastError()->GetErrorMsg(), "没有可迁入的上年专项附加扣除信息。");
    EXPECT_EQ(persons_->MigrateLastYear("CurrYear=2023;NSRIDS=,;", nullptr), -1);
    ASSERT_EQ(persons_->MigrateLastYear("CurrYear=2023;", nullptr), 0);
    EXPECT_EQ(Rows2023(), "P1 甲 2023-01-01..2023-12-31 10;P4 丁 2023-01-01..2023-12-31 10");
}

TEST_F(DeductionMigration, AFailingInsertLeavesTheYearEmpty) {
    install_->Exec("CREATE TRIGGER FAIL_HEAD BEFORE INSERT ON ARU_ZXFJKC_ZNJYZB BEGIN SELECT RAISE(ABORT, "
                   "'disk full'); END");
    EXPECT_EQ(persons_->MigrateLastYear("CurrYear=2023", nullptr), -1);
    EXPECT_NE(persons_->GetLastError()->GetErrorMsg().find("disk full"), std::string::npos);
    EXPECT_EQ(Rows2023(), "");
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZRRXXB", "BSND = '2023'"), 0);
    EXPECT_EQ(persons_->GetNDQRState(), 1);
    EXPECT_EQ(persons_->MigrateLastYear("CurrYear=20x3", nullptr), -1);
}

// ---- exports --------------------------------------------------------------------

TEST_F(DeductionExchange, TheListStyleWritesARowPerItem) {
    IPtr<IARU_ZXFJKC_ZRRXXItem> first = Saved(Staff("P1", "").get(), "甲");
    IPtr<IARU_ZXFJKC_ZRRXXItem> second = Saved(Staff("P2", "").get(), "乙");
    // A second child of P1, and one marked deleted, which is not exported.
    install_->Exec("INSERT INTO ARU_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, ZNXM, KCYXQQ, KCYXQZ, SJLY, "
                   "CZBZ) VALUES (7, 'P1', '2023', 'M2', 0, 2, '甲二', '2023-01-01', '2023-12-31', '0', 0), "
                   "(7, 'P1', '2023', 'M3', 0, 3, '删', '2023-01-01', '2023-12-31', '1', 2)");
    Saved(Staff("P3", "").get(), "丙");  // not chosen

    IPtr<IExportInfo> info = CreateExportInfo();
    IPtr<IItems> list = persons_->NewItems();
    list->Add(second.get());
    list->Add(first.get());
    info->SetItems(list.get());
    info->SetFileType(2);
    const std::string file = install_->Root() + "导出.xls";
    info->SetFileName(file);
    ASSERT_EQ(persons_->ExportItems(info.get(), nullptr, 0), 0) << persons_->GetLastError()->GetErrorMsg();
    EXPECT_NE(persons_->GetLastError()->GetErrorMsg().find("成功导出2人的3条"), std::string::npos);

    IPtr<IExcelService> excel = GetGlobalExcelService();
    ASSERT_TRUE(excel->Open(file + "x")) << excel->GetLastErrorText();
    IPtr<IExcelCells> sheet = excel->GetWorkbook()->GetCells();
    std::vector<std::string> lines;
    for (int r = 0; r < sheet->GetRowCount(); ++r) {
        std::string line;
        for (int c = 0; c < 11; ++c) line += sheet->GetCellText(c, r) + "|";
        lines.push_back(line);
    }
    excel->Close();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, lines[0].find('|')), "工号");
    EXPECT_EQ(lines[1], "GP1|员工P1|外国护照|EP1|2023|子女教育|甲|2023-02-01|2023-11-30|扣缴义务人|待报送|");
    EXPECT_EQ(lines[2], "GP1|员工P1|外国护照|EP1|2023|子女教育|甲二|2023-01-01|2023-12-31|纳税人|待报送|");
    EXPECT_NE(lines[3].find("GP2|员工P2"), std::string::npos);
    // openpyxl reads the same rows, the dates as the texts written.
    const json peer = json::parse(kvtest::RunPython(R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([[c if c is not None else "" for c in r] for r in ws.iter_rows(values_only=True)], ensure_ascii=False))
)",
                                                    {file + "x"}));
    ASSERT_EQ(peer.size(), 4u);
    EXPECT_EQ(peer[1], json({"GP1", "员工P1", "外国护照", "EP1", "2023", "子女教育", "甲", "2023-02-01", "2023-11-30",
                             "扣缴义务人", "待报送"}));

    info->SetFileType(4);  // no such style
    EXPECT_EQ(persons_->ExportItems(info.get(), nullptr, 0), -1);
}

// What openpyxl reads of the workbooks (or of the workbooks in a zip): per
// workbook its sheets in order, the front page's year, ID type and number,
// and the children's names.
constexpr const char* kReadStandard = R"(
import sys, json, io, zipfile, openpyxl
def book(data):
    wb = openpyxl.load_workbook(data)
    front = wb["首页"]
    return {"sheets": wb.sheetnames,
            "front": [front.cell(1, 4).value, front.cell(2, 4).value, front.cell(2, 10).value, front.cell(6, 4).value],
            "children": [c.value for c in wb["子女教育支出"]["C"][2:] if c.value]}
out = {}
for name in sys.argv[1:]:
    if name.endswith(".zip"):
        with zipfile.ZipFile(name) as z:
            for entry in sorted(z.namelist()): out[entry] = book(io.BytesIO(z.read(entry)))
    else:
        out[name.rsplit("/", 1)[-1]] = book(name)
print(json.dumps(out, ensure_ascii=False))
)";

class DeductionStandardExport : public DeductionExchange {
protected:
    void SetUp() override {
        DeductionExchange::SetUp();
        first_ = Saved(Staff("P1", "").get(), "甲");
        second_ = Saved(Staff("P2", "").get(), "乙");
        // A second child of P1.
        install_->Exec("INSERT INTO ARU_ZXFJKC_ZNJYMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, ZNXM, KCYXQQ, KCYXQZ, "
                       "SJLY, CZBZ) VALUES (7, 'P1', '2023', 'M2', 0, 2, '甲二', '2023-01-01', '2023-12-31', '1', 0)");
    }
    int Export(int style, const std::string& target) {
        IPtr<IExportInfo> info = CreateExportInfo();
        IPtr<IItems> list = persons_->NewItems();
        list->Add(first_.get());
        list->Add(second_.get());
        info->SetItems(list.get());
        info->SetFileType(style);
        info->SetFileName(target);
        return persons_->ExportItems(info.get(), nullptr, 0);
    }
    IPtr<IARU_ZXFJKC_ZRRXXItem> first_, second_;
};

TEST_F(DeductionStandardExport, OneImportWorkbookPerPersonInTheFolder) {
    const std::string folder = install_->Root() + "标准样式";
    ASSERT_EQ(Export(1, folder), 0) << persons_->GetLastError()->GetErrorMsg();
    EXPECT_NE(persons_->GetLastError()->GetErrorMsg().find("成功导出2人"), std::string::npos);
    const json books = json::parse(kvtest::RunPython(
        kReadStandard, {folder + "/员工P1_EP1.xlsx", folder + "/员工P2_EP2.xlsx"}));
    ASSERT_EQ(books.size(), 2u) << books.dump();
    const json& p1 = books["员工P1_EP1.xlsx"];
    EXPECT_EQ(p1["sheets"][1], "首页");
    EXPECT_GE(p1["sheets"].size(), 8u);
    EXPECT_EQ(p1["front"], json({"2023", "外国护照", "EP1", "无"}));
    EXPECT_EQ(p1["children"], json({"甲", "甲二"}));
    EXPECT_EQ(books["员工P2_EP2.xlsx"]["children"], json({"乙"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
    // A name never leads the file out of the folder.
    install_->Exec("UPDATE ARU_NSRJCXXZB SET XM = '../员工:P2' WHERE NSRID = 'P2'");
    ASSERT_EQ(Export(1, folder + "2"), 0) << persons_->GetLastError()->GetErrorMsg();
    EXPECT_TRUE(std::filesystem::exists(folder + "2/.._员工_P2_EP2.xlsx"));

    // The template the clerk fills in has the same layout, empty.
    const json blank = json::parse(kvtest::RunPython(
        kReadStandard, {install_->Root() + "AppModules/ARUKHD/Help/zy/专项附加扣除信息导入模版.xlsx"}));
    EXPECT_EQ(blank.begin().value()["sheets"], p1["sheets"]);
    EXPECT_EQ(blank.begin().value()["children"], json::array());
}

// Every kind lands where the import reads it (zero-based column, row).
TEST_F(DeductionStandardExport, EachKindLandsWhereTheImportReadsIt) {
    const char* inserts[] = {
        "INSERT INTO ARU_ZXFJKC_ZFZJZCZB (KJYWRID, NSRID, BSND, SBBZ, SJLY) VALUES (7, 'P2', '2023', 0, '1')",
        "INSERT INTO ARU_ZXFJKC_ZFZJZCMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, GZCS, CZFLX, CZFMC, CZFTYSHXYDM, "
        "FWXXDZ, ZFZLHTBH, ZLRQQ, ZLRQZ, KCYXQQ, KCYXQZ, SJLY) VALUES (7, 'P2', '2023', 'R1', 0, 1, '110100', '1', "
        "'房东', 'L123', '幸福路1号', 'HT-9', '2023-03-01', '2023-12-31', '2023-03-01', '2023-12-31', '1')",
        "INSERT INTO ARU_ZXFJKC_SYLRZB (KJYWRID, NSRID, BSND, SBBZ, SJLY, NSRSF, FTFS, BNDYKCJE) VALUES (7, 'P2', "
        "'2023', 0, '1', '20', '1', 1500)",
        "INSERT INTO ARU_ZXFJKC_SYLRMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, XM, ZZLX, ZZHM, CSRQ, KCYXQQ, KCYXQZ, "
        "SJLY) VALUES (7, 'P2', '2023', 'S1', 0, 1, '老父', '208', 'F1', '1950-01-01', '2023-01-01', '2023-12-31', '1'),"
        " (7, 'P2', '2023', 'S2', 1, 1, '兄', '208', 'B1', '', '2023-01-01', '2023-12-31', '1')",
        "INSERT INTO ARU_ZXFJKC_JXJYZB (KJYWRID, NSRID, BSND, SBBZ, SJLY) VALUES (7, 'P2', '2023', 0, '1')",
        "INSERT INTO ARU_ZXFJKC_JXJYMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, RXSJ, BYSJ, KCYXQQ, KCYXQZ, SJLY, "
        "JXJYLX, ZSQDSJ, ZSBH, FZJG) VALUES (7, 'P2', '2023', 'J1', 0, 1, '2021-09-01', '2024-06-30', '2023-01-01', "
        "'2023-12-31', '1', '', '', '', ''), (7, 'P2', '2023', 'J2', 1, 1, '', '', '2023-01-01', '2023-12-31', '1', "
        "'21', '2023-05-10', 'ZS-1', '人社局')",
        "INSERT INTO ARU_ZXFJKC_ZFDKZCZB (KJYWRID, NSRID, BSND, SBBZ, SJLY) VALUES (7, 'P1', '2023', 0, '1')",
        "INSERT INTO ARU_ZXFJKC_ZFDKZCMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, XXDZ, FWZSBH, JKR, HQST, "
        "GJJ_DKHTBH, GJJ_SCHKRQ, GJJ_DKQX, GJJ_JRJGMC, KCYXQQ, KCYXQZ, SJLY) VALUES (7, 'P1', '2023', 'D1', 0, 1, "
        "'安居路2号', 'FZ-7', 1, 0, 'GJJ-1', '2020-01-20', 240, '公积金中心', '2023-01-01', '2023-12-31', '1')",
    };
    for (const char* sql : inserts) install_->Exec(sql);
    const std::string folder = install_->Root() + "标准样式";
    ASSERT_EQ(Export(1, folder), 0) << persons_->GetLastError()->GetErrorMsg();
    const json cells = json::parse(kvtest::RunPython(R"(
import sys, json, openpyxl
out = {}
for name in sys.argv[1:]:
    wb = openpyxl.load_workbook(name)
    out[name.rsplit("/", 1)[-1]] = {ws.title: {"%d,%d" % (c.column - 1, c.row - 1): str(c.value)
                                             for r in ws.iter_rows() for c in r if c.value not in (None, "")}
                                    for ws in wb.worksheets}
print(json.dumps(out, ensure_ascii=False))
)",
                                                     {folder + "/员工P1_EP1.xlsx", folder + "/员工P2_EP2.xlsx"}));
    const json& p2 = cells["员工P2_EP2.xlsx"];
    const std::pair<const char*, std::vector<std::pair<std::string, std::string>>> expected[] = {
        {"住房租金支出",
         {{"4,3", "房东"}, {"6,3", "L123"}, {"7,3", "幸福路1号"}, {"8,3", "HT-9"}, {"9,3", "2023-03-01"},
          {"10,3", "2023-12-31"}}},
        {"赡养老人支出", {{"2,1", "否"}, {"6,1", "1500"}, {"1,4", "老父"}, {"3,4", "F1"}, {"6,4", "1950-01-01"},
                          {"1,12", "兄"}, {"3,12", "B1"}}},
        {"继续教育支出", {{"1,3", "2021-09-01"}, {"2,3", "2024-06-30"}, {"2,10", "2023-05-10"}, {"4,10", "ZS-1"},
                          {"5,10", "人社局"}}},
    };
    for (const auto& [sheet, values] : expected)
        for (const auto& [at, value] : values) EXPECT_EQ(p2[sheet].value(at, ""), value) << sheet << " " << at;
    // The headings that end the sections stay where the import looks for them.
    EXPECT_NE(p2["赡养老人支出"].value("0,10", "").find("共同赡养人"), std::string::npos);
    EXPECT_NE(p2["继续教育支出"].value("0,8", "").find("职业资格"), std::string::npos);
    const json& loan = cells["员工P1_EP1.xlsx"]["住房贷款利息支出"];
    for (const auto& [at, value] : std::vector<std::pair<std::string, std::string>>{
             {"2,1", "安居路2号"}, {"1,2", "是"}, {"5,2", "FZ-7"}, {"7,2", "否"}, {"3,4", "公积金中心"},
             {"4,4", "GJJ-1"}, {"5,4", "2020-01-20"}, {"7,4", "240"}})
        EXPECT_EQ(loan.value(at, ""), value) << at;
}

TEST_F(DeductionStandardExport, TheHallStyleZipsTheWorkbooks) {
    const std::string zip = install_->Root() + "办税大厅";
    ASSERT_EQ(Export(3, zip), 0) << persons_->GetLastError()->GetErrorMsg();
    const json books = json::parse(kvtest::RunPython(kReadStandard, {zip + ".zip"}));
    ASSERT_EQ(books.size(), 2u) << books.dump();
    EXPECT_EQ(books["员工P1_EP1.xlsx"]["children"], json({"甲", "甲二"}));
    EXPECT_EQ(books["员工P2_EP2.xlsx"]["front"][2], "EP2");
    // Nothing of the work is left beside the zip.
    EXPECT_FALSE(std::filesystem::exists(install_->Root() + "员工P1_EP1.xlsx"));

    // Rows past the lines of a section are refused, not dropped.
    for (int i = 0; i < 7; ++i)
        install_->Exec(FormatSQL("INSERT INTO ARU_ZXFJKC_SYLRMXB (KJYWRID, NSRID, BSND, MXID, MXLX, XH, XM, KCYXQQ, "
                                 "KCYXQZ, SJLY) VALUES (7, 'P2', '2023', %q, 0, %d, '老人', '2023-01-01', '2023-12-31', '1')",
                                 {"S" + IntToStr(i), i}));
    install_->Exec("INSERT INTO ARU_ZXFJKC_SYLRZB (KJYWRID, NSRID, BSND, SBBZ, SJLY) VALUES (7, 'P2', '2023', 0, '1')");
    EXPECT_EQ(Export(3, zip), -1);
    EXPECT_EQ(persons_->GetLastError()->GetErrorMsg(), "员工P2（EP2）：【赡养老人支出】页签最多容纳6条明细，无法按标准样式导出。");
    EXPECT_EQ(Export(4, zip), -1);
    EXPECT_EQ(Export(1, ""), -1);
}

}  // namespace
}  // namespace kv::test
