// The donation file an earlier version kept (Schedules/JZKC.json) moves into
// the database once, all or nothing: a whole file is imported and removed, a
// damaged one is set aside with a message and nothing of it imported, and
// one the database refuses stays for the next attempt.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Schedule/DonationFileMigration.h"
#include "ScheduleTestEnv.h"
#include "UI/HeadlessUI.h"
#include "f_BusinessIntf.h"
#include "f_PlatformManagerIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

json Donation(const std::string& voucher, const std::string& amount = "100") {
    return {{"sdxm", "0101"}, {"jzpzh", voucher},  {"szdwmc", "红十字会"}, {"szdwnsrsbh", "53100000500021676K"},
            {"jzrq", "2021-03-05"}, {"jzje", amount}, {"kcbl", 1}, {"kcje", amount}, {"bz", "备注"}};
}

json Entry(int agent, const std::string& nsrid, const std::string& ssq, std::vector<json> donations, int kind = 0) {
    json e{{"kjywrid", agent}, {"nsrid", nsrid}, {"ssq", ssq}, {"donations", donations}};
    if (kind) e["kind"] = kind;
    return e;
}

class DonationFile : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        IPtr<IPlatformManager> p = GetPlatformManager();
        file_ = fs::path(p->GetAppUserDataPath(p->GetCurAppCode())) / "Schedules" / "JZKC.json";
    }
    void Write(const std::string& text, const fs::path& file = {}) {
        const fs::path to = file.empty() ? file_ : file;
        install_->WriteFile(to.string().substr(install_->Root().size()), text);
    }
    // The old version's file of three returns: agent 7's comprehensive
    // income (two persons) and non-resident returns of March, agent 8's
    // comprehensive income of April.
    std::string ThreeReturns() {
        json f1 = Donation("F1", "0.0001");
        f1["kcbl"] = 2;
        f1["fjxx"] = "附加信息";
        f1["skssqq"] = "2021-03-01";
        f1["skssqz"] = "2021-03-31";
        const json file{{"schedules",
                         {Entry(7, "P1", "202103", {Donation("A1", "12.3456"), Donation("A2")}),
                          Entry(7, "P2", "202103", {Donation("B1")}), Entry(7, "P1", "202103", {f1}, 3),
                          Entry(8, "Q1", "202104", {Donation("Q1")})}}};
        return file.dump();
    }

    int Save(const std::string& nsrid, const std::string& voucher) {
        IPtr<IARU_ScheduleManager> s = ARU_ScheduleManager();
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = s->NewSummaryItem();
        summary->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(nsrid).get());
        summary->SetSSQ("202103");
        IPtr<IARU_ZYKCDJZZCItem> d = s->NewDonation();
        d->SetSDXM("0101");
        d->SetJZPZH(voucher);
        summary->GetItems()->Add(d.get());
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = s->NewSummaryItems();
        list->Add(summary.get());
        return s->SaveSchedule(list.get());
    }
    int Rows() { return install_->Count(kDonationTable); }

    fs::path file_;
};

TEST_F(DonationFile, AFileOfThreeReturnsMovesWholeIntoTheDatabaseAndIsRemoved) {
    Write(ThreeReturns());
    Write("{\"schedules\": [", file_.string() + ".part");
    const kvhost::TDonationFileOutcome moved = kvhost::MoveDonationFileIntoDatabase();
    EXPECT_TRUE(moved.Found && moved.Moved && !moved.Failed) << moved.Message;
    EXPECT_EQ(moved.Message, "捐赠附表文件已导入数据库：4 人次，5 条捐赠。");
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_FALSE(fs::exists(file_.string() + ".part")) << "an unfinished write of the old version goes with it";
    EXPECT_FALSE(fs::exists(file_.parent_path())) << "nothing else was in the folder";
    EXPECT_EQ(Rows(), 5);

    install_->Restart();
    Start();
    EXPECT_EQ(Load("202103"), "张三:A1,A2,;李四:B1,;");
    EXPECT_EQ(Load("202103", 3), "张三:F1,;");
    EXPECT_EQ(Load("202104"), "") << "another agent's";
    Agent(8);
    EXPECT_EQ(Load("202104"), "赵六:Q1,;");
    Agent(7);

    IPtr<IARU_ZYKCDJZZCSummaryItems> list;
    IPtr<IInterface> extra;
    ASSERT_EQ(ARU_ScheduleManager()->LoadSchedule(list, extra, 1, "202103", 3, 0), 0);
    IPtr<IARU_ZYKCDJZZCItem> f1 = list->GetSummary(0)->GetItems()->GetDonation(0);
    EXPECT_EQ(f1->GetJZJE(), Currency::FromRaw(1)) << "amounts keep their four decimals";
    EXPECT_EQ(f1->GetKCBL(), 2);
    EXPECT_EQ(f1->GetFJXX(), "附加信息");
    EXPECT_EQ(f1->GetSKSSQQ() + "/" + f1->GetSKSSQZ(), "2021-03-01/2021-03-31");
    EXPECT_EQ(f1->GetSZDWMC() + "/" + f1->GetSZDWNSRSBH() + "/" + f1->GetJZRQ() + "/" + f1->GetBZ(),
              "红十字会/53100000500021676K/2021-03-05/备注");
    ASSERT_EQ(ARU_ScheduleManager()->LoadSchedule(list, extra, 1, "202103", 1, 0), 0);
    EXPECT_EQ(list->GetSummary(0)->GetItems()->GetDonation(0)->GetJZJE(), Currency::FromRaw(123456));

    EXPECT_FALSE(kvhost::MoveDonationFileIntoDatabase().Found) << "once moved, nothing is left to move";
}

// The service moves a file it finds before it reads or writes, so nothing
// is ever read past it, and a save after it replaces what the file held.
TEST_F(DonationFile, TheServiceMovesAFileItFindsBeforeAnythingElse) {
    Write(ThreeReturns());
    ASSERT_EQ(Save("P2", "B2"), 0) << ARU_ScheduleManager()->GetLastError()->GetErrorMsg();
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_FALSE(fs::exists(file_.string() + ".damaged"));
    EXPECT_EQ(Load("202103"), "张三:A1,A2,;李四:B2,;");
}

TEST_F(DonationFile, ADamagedFileIsSetAsideWithAMessageAndNothingOfItIsImported) {
    const std::string valid = Entry(7, "P2", "202103", {Donation("B1")}).dump();
    const auto list = [&](const std::string& entries) { return "{\"schedules\": [" + valid + "," + entries + "]}"; };
    json badAmount = Donation("C1");
    badAmount["jzje"] = "12,5";
    json ratioAsText = Donation("C1");
    ratioAsText["kcbl"] = "1";
    json noVoucher = Donation("C1");
    noVoucher.erase("jzpzh");
    struct TCase {
        const char* Name;
        std::string File, Reason;
    };
    const TCase cases[] = {
        {"cut off", "{\"schedules\": [" + valid, "内容不是完整的JSON"},
        {"not an object", "[1, 2]", "schedules缺失"},
        {"no list", "{\"schedules\": {}}", "schedules不是列表"},
        {"an entry without its person", list("{\"kjywrid\": 7, \"ssq\": \"202103\", \"donations\": []}"),
         "第2条附表记录：nsrid缺失"},
        {"an entry of no month", list(Entry(7, "P1", "2021-3", {Donation("C1")}).dump()),
         "第2条附表记录：ssq不是有效的月份"},
        {"an amount that is no amount", list(Entry(7, "P1", "202103", {Donation("C0"), badAmount}).dump()),
         "第2条附表记录：第2条捐赠的jzje不是有效的金额"},
        {"a ratio code as text", list(Entry(7, "P1", "202103", {ratioAsText}).dump()),
         "第2条附表记录：第1条捐赠的kcbl不是整数"},
        {"a donation without its voucher", list(Entry(7, "P1", "202103", {noVoucher}).dump()),
         "第2条附表记录：第1条捐赠的jzpzh缺失"},
    };
    ASSERT_EQ(Save("P1", "KEPT"), 0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        kvhost::ClearUIRecords();
        Write(c.File);
        const kvhost::TDonationFileOutcome outcome = kvhost::MoveDonationFileIntoDatabase();
        const std::string aside = file_.string() + ".damaged";
        EXPECT_TRUE(outcome.Found && !outcome.Moved && !outcome.Failed);
        EXPECT_EQ(outcome.KeptAs, aside);
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_EQ(LoadStringFromFile(aside), c.File) << "kept as it was";
        const std::string message = "捐赠附表文件【" + file_.string() + "】已损坏（" + c.Reason +
                                    "），其中的捐赠记录没有导入。原文件已另存为【" + aside +
                                    "】，请核对后重新录入这些捐赠。";
        EXPECT_EQ(outcome.Message, message);
        const std::vector<kvhost::TUIRecord> shown = kvhost::UIRecords();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Kind, "ShowWarning");
        EXPECT_EQ(shown[0].Text, message);
        EXPECT_EQ(Load("202103"), "张三:KEPT,;") << "not even the file's sound entry";
        fs::remove(aside);
    }
}

// Found by the service, the damaged file fails that operation with the
// message; the operations after it go on without it.
TEST_F(DonationFile, TheServiceTellsOfADamagedFileOnceThroughItsFailure) {
    ASSERT_EQ(Save("P1", "KEPT"), 0);
    Write("{\"schedules\": [");
    kvhost::ClearUIRecords();
    EXPECT_EQ(Load("202103"), "-1 读取捐赠附表失败：捐赠附表文件【" + file_.string() +
                                  "】已损坏（内容不是完整的JSON），其中的捐赠记录没有导入。原文件已另存为【" +
                                  file_.string() + ".damaged】，请核对后重新录入这些捐赠。");
    EXPECT_TRUE(kvhost::UIRecords().empty()) << "the caller shows the failure";
    EXPECT_EQ(Load("202103"), "张三:KEPT,;");
    EXPECT_TRUE(fs::exists(file_.string() + ".damaged"));
}

TEST_F(DonationFile, ASecondDamagedFileDoesNotTakeTheFirstOnesPlace) {
    Write("{");
    EXPECT_EQ(kvhost::MoveDonationFileIntoDatabase().KeptAs, file_.string() + ".damaged");
    Write("[");
    EXPECT_EQ(kvhost::MoveDonationFileIntoDatabase().KeptAs, file_.string() + ".damaged.2");
    EXPECT_EQ(LoadStringFromFile(file_.string() + ".damaged"), "{");
    EXPECT_EQ(fs::status(file_.string() + ".damaged.2").permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
}

TEST_F(DonationFile, AFileTheDatabaseRefusesStaysWholeForTheNextAttempt) {
    Write(ThreeReturns());
    install_->Exec(std::string("CREATE TRIGGER REFUSE_Q1 BEFORE INSERT ON ") + kDonationTable +
                   " WHEN NEW.NSRID = 'Q1' BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    const kvhost::TDonationFileOutcome refused = kvhost::MoveDonationFileIntoDatabase();
    EXPECT_TRUE(refused.Failed);
    EXPECT_EQ(refused.Message.rfind("捐赠附表文件【" + file_.string() + "】未能导入数据库：", 0), 0u) << refused.Message;
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_EQ(Rows(), 0) << "the entries before the refused one are gone with it";
    const std::string load = Load("202103");
    EXPECT_EQ(load.rfind("-1 读取捐赠附表失败：捐赠附表文件", 0), 0u) << "nothing is read past the file: " << load;

    install_->Exec("DROP TRIGGER REFUSE_Q1");
    EXPECT_EQ(Load("202103"), "张三:A1,A2,;李四:B1,;");
    EXPECT_FALSE(fs::exists(file_));
}

// Inside a caller's transaction the file goes only once the transaction
// commits; a rollback leaves it, and the service does not move it twice.
TEST_F(DonationFile, InsideATransactionTheFileGoesWithItsCommit) {
    Write(ThreeReturns());
    IPtr<IDBMechanism> db = install_->DB();
    ASSERT_TRUE(db->BeginTrans());
    EXPECT_EQ(Load("202103"), "张三:A1,A2,;李四:B1,;");
    EXPECT_TRUE(fs::exists(file_));
    ASSERT_TRUE(db->RollbackTrans());
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_EQ(Rows(), 0);

    ASSERT_TRUE(db->BeginTrans());
    ASSERT_EQ(Save("P2", "B2"), 0);
    ASSERT_EQ(Save("P1", "A3"), 0);
    EXPECT_EQ(Load("202103"), "李四:B2,;张三:A3,;") << "a save after the move is not undone by moving it again";
    EXPECT_TRUE(fs::exists(file_));
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_EQ(Load("202103"), "李四:B2,;张三:A3,;");
    EXPECT_EQ(Load("202103", 3), "张三:F1,;");
}

}  // namespace
}  // namespace kv::test
