// The tax-reduction schedule manager over a scratch installation: the
// month's summaries from the income rows, saving, checks, the filing gate,
// the orphaned lines and the author's-remuneration lines.
#include <array>

#include "JMXXTestEnv.h"
#include "f_ServiceIntf.h"

namespace kv::test {
namespace {

std::string Keys(IARU_YKYJ_JMSummarys& list) {
    std::string out;
    for (int i = 0; i < list.GetCount(); ++i) {
        IPtr<IARU_YKYJ_JMSummary> s = list.GetSummary(i);
        if (!out.empty()) out += " ";
        out += s->GetNSRID() + "/" + s->GetSDXM() + "/" + s->GetJMJE().ToString(2) + "/" +
               std::to_string(s->GetJMItems()->GetCount());
    }
    return out;
}

TEST_F(JMXXTest, TheFacadeAndTheRegistryHandOutTheManager) {
    EXPECT_EQ(manager_.get(), GetYKYJCategoryManager()->GetJMXXManager().get());
    EXPECT_EQ(IARU_YKYJ_JMXXManager::IID.ToString(), "{8DF24AAF-AB2F-4496-885D-351DB3C30E56}");
    IPtr<IARU_YKYJ_JMXXManager> own;
    ASSERT_TRUE(GetServiceFactory()->CreateService(IARU_YKYJ_JMXXManager::IID.ToString(), IARU_YKYJ_JMXXManager::IID,
                                                   own.out()));
    ASSERT_TRUE(own);
    EXPECT_NE(own.get(), manager_.get());
    EXPECT_EQ(own->GetJSSummarys()->GetCount(), 0);
}

TEST_F(JMXXTest, InitBuildsASummaryPerPersonItemAndModeOfTheDetailDeclaredStaff) {
    Income("P1", "0101", "100", "50");
    Income("P2", "0101", "0", "80");
    Income("P3", "0101", "30", "0");  // declared by summary
    Income("P9", "0101", "30", "0");  // not in the staff list
    Income("P1", "0400", "0", "0");
    // The non-wage table sums a person's rows of an item.
    Income("P1", "0500", "0", "30", "ARU_YKYJ_FGZXJB");
    Income("P1", "0500", "0", "20.5", "ARU_YKYJ_FGZXJB");
    Stored("P1", "0101", 0, kOtherMatter, "0005019901", "60");
    Stored("P1", "0101", 0, kOtherMatter, "0005019902", "40");
    Stored("P1", "0102", 0, kOtherMatter, "0005019901", "5");  // no income row backs it
    Stored("P1", "0101", 3, kOtherMatter, "0005019901", "5");  // a mode of its own
    Stored("P9", "0101", 0, kOtherMatter, "0005019901", "5");  // not in the staff list
    ASSERT_EQ(manager_->Init(sdyf_), 0) << Error();
    EXPECT_EQ(Keys(*manager_->GetJSSummarys()), "P1/0101/100.00/2");
    // The non-wage table comes first.
    EXPECT_EQ(Keys(*manager_->GetMSSummarys()), "P1/0500/50.50/0 P1/0101/50.00/0 P2/0101/80.00/0");
    EXPECT_EQ(Keys(*manager_->GetZeroList()), "P1/0102/0.00/1 P1/0101/0.00/1");
    IPtr<IARU_YKYJ_JMSummary> s = manager_->GetJSSummarys()->GetSummary(0);
    EXPECT_EQ(s->GetFillState(), kFillComplete);
    EXPECT_EQ(s->GetNsrItem()->GetXM(), "张三");
    EXPECT_EQ(s->GetSDYF(), sdyf_);
    EXPECT_EQ(s->GetKJYWRID(), kJMAgent);
    EXPECT_EQ(s->GetJMItems()->GetJMItem(0)->GetNsrItem().get(), s->GetNsrItem().get());

    // The zero list goes, and with it exactly its stored lines.
    ASSERT_EQ(manager_->ClearZeroList(), 0) << Error();
    EXPECT_EQ(manager_->GetZeroList()->GetCount(), 0);
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"P1/0101/0/" + std::string(kOtherMatter) + "/0005019901/60.00",
                                                       "P1/0101/0/" + std::string(kOtherMatter) + "/0005019902/40.00",
                                                       "P9/0101/0/" + std::string(kOtherMatter) + "/0005019901/5.00"}));
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    EXPECT_EQ(manager_->GetZeroList()->GetCount(), 0);
}

TEST_F(JMXXTest, In2019TheExemptIncomesHaveNoSchedule) {
    Start("201912");
    Income("P1", "0101", "100", "50");
    ASSERT_EQ(manager_->Init(sdyf_), 0) << Error();
    EXPECT_EQ(Keys(*manager_->GetJSSummarys()), "P1/0101/100.00/0");
    EXPECT_EQ(manager_->GetMSSummarys()->GetCount(), 0);
}

TEST_F(JMXXTest, AStoredLineWhoseIncomeRowLostItsAmountIsOrphaned) {
    Income("P1", "0101", "100", "0");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    IPtr<IARU_YKYJ_JMSummary> s = manager_->GetJSSummarys()->GetSummary(0);
    Line(*s, kOtherMatter, "0005019901", "100");
    ASSERT_EQ(manager_->SaveObject(s.get(), nullptr), 0) << Error();
    install_->Exec("UPDATE ARU_YKYJ_GZXJB SET JMSE = 0");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    EXPECT_EQ(manager_->GetJSSummarys()->GetCount(), 0);
    EXPECT_EQ(Keys(*manager_->GetZeroList()), "P1/0101/0.00/1");
}

TEST_F(JMXXTest, LoadObjectsGivesTheManagersSummariesOfTheModeAndState) {
    Income("P1", "0101", "100", "0");
    Income("P2", "0101", "50", "70");
    Stored("P1", "0101", 0, kOtherMatter, "0005019901", "100");
    Stored("P2", "0101", 0, kOtherMatter, "0005019901", "10");
    IPtr<IARU_YKYJ_JMQueryCondition> c = manager_->NewQueryCondition();
    IPtr<IARU_YKYJ_JMSummarys> list = manager_->NewJMSummarys();
    // Both lists empty: the declaration month is loaded first.
    ASSERT_EQ(manager_->LoadObjects(c.get(), list.get()), 0) << Error();
    EXPECT_EQ(Keys(*list), "P1/0101/100.00/1 P2/0101/50.00/1");
    EXPECT_EQ(list->GetSummary(0).get(), manager_->GetJSSummarys()->GetSummary(0).get());
    const struct {
        int32_t Mode, State;
        const char* Keys;
    } cases[] = {{0, kFillComplete, "P1/0101/100.00/1"},
                 {0, kFillPartial, "P2/0101/50.00/1"},
                 {0, kFillNone, ""},
                 {1, 0, "P2/0101/70.00/0"},
                 {5, kFillNone, "P2/0101/70.00/0"}};
    for (const auto& k : cases) {
        c->SetJMFS(k.Mode);
        c->SetTXZT(k.State);
        ASSERT_EQ(manager_->LoadObjects(c.get(), list.get()), 0);
        EXPECT_EQ(Keys(*list), k.Keys) << k.Mode << "/" << k.State;
    }
}

TEST_F(JMXXTest, SavingASummaryReplacesItsStoredLinesAndTheListFollows) {
    Income("P1", "0101", "100", "0");
    Stored("P1", "0101", 0, kOtherMatter, "0005019903", "1");
    Stored("P1", "0101", 1, kExemptMatter, kExemptNature, "7");  // another mode stays
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    IPtr<IARU_YKYJ_JMSummary> edited = Summary("P1", "0101", 0, "100");
    Line(*edited, kOtherMatter, "0005019901", "60.125");
    Line(*edited, kOtherMatter, "0005019902", "39.875");
    ASSERT_EQ(manager_->SaveObject(edited.get(), nullptr), 0) << Error();
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"P1/0101/0/SXA031901111/0005019901/60.13",
                                                       "P1/0101/0/SXA031901111/0005019902/39.88",
                                                       "P1/0101/1/SXA031999998/0005129998/7.00"}));
    // The manager's own summary took the lines over as copies.
    IPtr<IARU_YKYJ_JMSummary> own = manager_->GetJSSummarys()->GetSummary(0);
    EXPECT_NE(own.get(), edited.get());
    ASSERT_EQ(own->GetJMItems()->GetCount(), 2);
    EXPECT_NE(own->GetJMItems()->GetJMItem(0).get(), edited->GetJMItems()->GetJMItem(0).get());
    EXPECT_EQ(own->GetFillState(), kFillComplete);

    // Without lines the group is emptied and the summary is unfilled.
    edited->GetJMItems()->Clear();
    ASSERT_EQ(manager_->SaveObject(edited.get(), nullptr), 0);
    EXPECT_EQ(StoredLines(), std::vector<std::string>{"P1/0101/1/SXA031999998/0005129998/7.00"});
    EXPECT_EQ(own->GetFillState(), kFillNone);

    // A summary the lists lack is appended itself.
    IPtr<IARU_YKYJ_JMSummary> fresh = Summary("P2", "0101", 1, "3");
    Line(*fresh, kExemptMatter, kExemptNature, "3");
    ASSERT_EQ(manager_->SaveObject(fresh.get(), nullptr), 0);
    EXPECT_EQ(manager_->GetMSSummarys()->FindSummary("P2", "0101", 1).get(), fresh.get());
    EXPECT_EQ(manager_->SaveObject(nullptr, nullptr), -1);
}

TEST_F(JMXXTest, SaveObjectsKeepsAllOrNothing) {
    Income("P1", "0101", "10", "0");
    Income("P2", "0101", "20", "0");
    Income("P4", "0101", "30", "0");
    Stored("P2", "0101", 0, kOtherMatter, "0005019906", "1");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    IPtr<IARU_YKYJ_JMSummarys> list = manager_->NewJMSummarys();
    for (const auto& [nsrid, amount] : {std::pair{"P1", "10"}, {"P2", "20"}, {"P4", "30"}}) {
        IPtr<IARU_YKYJ_JMSummary> s = Summary(nsrid, "0101", 0, amount);
        Line(*s, kOtherMatter, "0005019901", amount);
        list->Add(s.get());
    }
    const std::vector<std::string> before = StoredLines();
    install_->Exec("CREATE TRIGGER refuse BEFORE INSERT ON ARU_YKYJ_JMMXB WHEN NEW.NSRID = 'P2' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(manager_->SaveObjects(list.get(), "", nullptr), -1);
    EXPECT_EQ(Code(), 1000001);
    EXPECT_EQ(Error(), "批量修改减免事项保存时失败。");
    EXPECT_EQ(StoredLines(), before);
    EXPECT_EQ(Keys(*manager_->GetJSSummarys()), "P1/0101/10.00/0 P2/0101/20.00/1 P4/0101/30.00/0");

    install_->Exec("DROP TRIGGER refuse");
    ASSERT_EQ(manager_->SaveObjects(list.get(), "", nullptr), 0) << Error();
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(StoredLines().size(), 3u);
    EXPECT_EQ(manager_->GetJSSummarys()->GetFillState(), kFillComplete);
}

TEST_F(JMXXTest, SaveObjectsMergesTheSavedSummariesIntoTheOwnLists) {
    Income("P1", "0101", "10", "0");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    IPtr<IARU_YKYJ_JMSummary> own = manager_->GetJSSummarys()->GetSummary(0);
    ASSERT_TRUE(own);
    const int exempt = manager_->GetMSSummarys()->GetCount();
    IPtr<IARU_YKYJ_JMSummary> edited = Summary("P1", "0101", 0, "10");
    Line(*edited, kOtherMatter, "0005019901", "10");
    IPtr<IARU_YKYJ_JMSummary> fresh = Summary("P2", "0101", 1, "3");
    Line(*fresh, kExemptMatter, kExemptNature, "3");
    IPtr<IARU_YKYJ_JMSummary> again = Summary("P2", "0101", 1, "3");  // the same key once more
    Line(*again, kExemptMatter, kExemptNature, "3");
    IPtr<IARU_YKYJ_JMSummarys> list = manager_->NewJMSummarys();
    for (const auto& s : {edited, fresh, again}) list->Add(s.get());
    ASSERT_EQ(manager_->SaveObjects(list.get(), "", nullptr), 0) << Error();

    // A summary of the own lists takes the saved one over; one they lack is
    // appended itself, once.
    ASSERT_EQ(manager_->GetJSSummarys()->GetCount(), 1);
    EXPECT_EQ(manager_->GetJSSummarys()->GetSummary(0).get(), own.get());
    EXPECT_EQ(own->GetFillState(), kFillComplete);
    EXPECT_EQ(manager_->GetMSSummarys()->GetCount(), exempt + 1);
    EXPECT_EQ(manager_->GetMSSummarys()->FindSummary("P2", "0101", 1).get(), fresh.get());
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"P1/0101/0/SXA031901111/0005019901/10.00",
                                                       "P2/0101/1/SXA031999998/" + std::string(kExemptNature) + "/3.00"}));
}

TEST_F(JMXXTest, SavingTheDisabledReductionOfAPersonWithoutThatRecordLeavesANotice) {
    Income("P1", "0101", "10", "0");
    Income("P2", "0101", "20", "0");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    IPtr<IARU_YKYJ_JMSummarys> list = manager_->NewJMSummarys();
    for (const auto& [nsrid, amount] : {std::pair{"P1", "10"}, {"P2", "20"}}) {
        IPtr<IARU_YKYJ_JMSummary> s = Summary(nsrid, "0101", 0, amount);
        Line(*s, kDisabledMatter, kDisabledNature, amount);
        list->Add(s.get());
    }
    ASSERT_EQ(manager_->SaveObjects(list.get(), "", nullptr), 0);
    EXPECT_EQ(Code(), 1);
    EXPECT_EQ(Error(),
              "导入成功。以下人员享受了残疾、孤老、烈属减征个人所得税政策，但在【人员信息采集】中，未采集对应信息，"
              "请确认是否符合政策要求。\r\n\r\n张三 [居民身份证: 110105194912310025]\r\n");
    EXPECT_EQ(StoredLines().size(), 2u);
}

TEST_F(JMXXTest, VerifyJMSummaryNamesTheFirstFault) {
    Ceiling("6000");
    const struct {
        const char* Person;
        const char* Item;
        std::vector<std::array<const char*, 3>> Lines;
        const char* Amount;
        const char* Message;
    } cases[] = {
        {"P1", "0101", {{kOtherMatter, "0005019901", "5"}, {kOtherMatter, "", "5"}}, "10",
         "第2行减免事项、减免性质不能为空，请检查。"},
        {"P1", "0101", {{kDisabledMatter, kDisabledNature, "5"}}, "5",
         "该人员在【人员信息采集】中未采集对应的残孤烈信息，不能享受该项减免。如确认符合政策要求，请先修改并报送人员信息。"},
        {"P2", "0101", {{kOtherMatter, "0005019901", "5"}, {kOtherMatter, "0005019901", "5"}}, "10",
         "第1行与第2行减免事项与性质均相同，请检查。"},
        {"P2", "0101", {{kDisabledMatter, kDisabledNature, "6000.01"}}, "6000.01",
         "【姓名:李四】的[残疾、孤老人员和烈属所得减征个人所得税]减免税额合计不能超过减免额度上限[6000.00]元"},
        {"P2", "0101", {{kDisabledMatter, kDisabledNature, "6000"}, {kOtherMatter, "0005019901", "5"}}, "6005", ""},
        {"P2", "0109", {{kDisabledMatter, kDisabledNature, "7000"}}, "7000", ""},
        {"P2", "0101", {{kOtherMatter, "0005019901", "5"}}, "5.01",
         "明细减免事项的汇总减免税额与总减免税额不一致，请检查。"},
        {"P2", "0101", {}, "0", ""},
    };
    for (const auto& c : cases) {
        IPtr<IARU_YKYJ_JMSummary> s = Summary(c.Person, c.Item, 0, c.Amount);
        for (const auto& l : c.Lines) Line(*s, l[0], l[1], l[2]);
        EXPECT_EQ(manager_->VerifyJMSummary(s.get()), *c.Message ? -1 : 0) << c.Message;
        EXPECT_EQ(Error(), c.Message);
    }

    // Without a ceiling the check never fires.
    Ceiling("0");
    IPtr<IARU_YKYJ_JMSummary> s = Summary("P2", "0101", 0, "9999");
    Line(*s, kDisabledMatter, kDisabledNature, "9999");
    EXPECT_EQ(manager_->VerifyJMSummary(s.get()), 0) << Error();
}

TEST_F(JMXXTest, VerifyJMSummarysKeepsTheValidOnesAndTellsTheOthersLastFirst) {
    IPtr<IARU_YKYJ_JMSummarys> list = manager_->NewJMSummarys();
    for (const char* amount : {"1", "5", "2"}) {
        IPtr<IARU_YKYJ_JMSummary> s = Summary("P2", "0101", 0, amount);
        Line(*s, kOtherMatter, amount == std::string("5") ? "0005019905" : "", amount);
        list->Add(s.get());
    }
    std::string messages = "";
    ASSERT_EQ(manager_->VerifyJMSummarys(list.get(), messages), 0);
    EXPECT_EQ(messages, "第1行减免事项、减免性质不能为空，请检查。\r\n第1行减免事项、减免性质不能为空，请检查。");
    EXPECT_EQ(Keys(*list), "P2/0101/5.00/1");
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(manager_->VerifyJMSummarys(nullptr, messages), -1);
}

TEST_F(JMXXTest, GetCanDeclareWantsEveryScheduleFilledAsTheIncomeRows) {
    // Nothing to explain: filing may go on.
    EXPECT_TRUE(manager_->GetCanDeclare()) << Error();

    Income("P1", "0101", "100", "0");
    Income("P2", "0101", "50", "0");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(Code(), 1);
    EXPECT_EQ(Error(), "减免事项附表未填写，请完成后再进行申报。");

    IPtr<IARU_YKYJ_JMSummary> p1 = manager_->GetJSSummarys()->GetSummary(0);
    Line(*p1, kOtherMatter, "0005019901", "99");
    ASSERT_EQ(manager_->SaveObject(p1.get(), nullptr), 0);
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(Report(),
              "===================================================\r\n减免信息数据校验失败，详细错误信息如下：\r\n"
              "===================================================\r\n"
              "证件类型[居民身份证] 证件号码[110105194912310025] 姓名[张三] "
              "原因：[正常工资薪金]所得项目的减免税额和减免附表中的减免税额不一致。\r\n"
              "证件类型[居民身份证] 证件号码[110105194912310041] 姓名[李四] 原因：[正常工资薪金]所得项目的减免附表未填写。");

    p1->GetJMItems()->GetJMItem(0)->SetJMJE(Currency(100));
    IPtr<IARU_YKYJ_JMSummary> p2 = manager_->GetJSSummarys()->GetSummary(1);
    Line(*p2, kOtherMatter, "0005019901", "50");
    EXPECT_TRUE(manager_->GetCanDeclare()) << Error();

    // The exempt incomes are checked in their own words.
    Income("P2", "0101", "0", "80");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    IPtr<IARU_YKYJ_JMSummary> exempt = manager_->GetMSSummarys()->GetSummary(0);
    Line(*exempt, kExemptMatter, kExemptNature, "8");
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_NE(Report().find("姓名[李四] 原因：[正常工资薪金]所得项目的免税收入和免税附表中的免税收入不一致。"),
              std::string::npos);
}

// The report's file as the views and the filing read it: the code page's
// bytes, each list's short and unfilled summaries in the list's order in
// its own words, the filled ones and a second item's name asked once left
// out, a summary without a person named by its item only.
TEST_F(JMXXTest, GetCanDeclareWritesItsReportInTheCodePageLineByLine) {
    Income("P1", "0101", "100", "80");
    Income("P1", "0400", "20", "0");
    Income("P2", "0101", "50", "30");
    ASSERT_EQ(manager_->Init(sdyf_), 0) << Error();
    IPtr<IARU_YKYJ_JMSummarys> reductions = manager_->GetJSSummarys(), exemptions = manager_->GetMSSummarys();
    ASSERT_EQ(Keys(*reductions), "P1/0101/100.00/0 P1/0400/20.00/0 P2/0101/50.00/0");
    ASSERT_EQ(Keys(*exemptions), "P1/0101/80.00/0 P2/0101/30.00/0");
    Line(*reductions->GetSummary(0), kOtherMatter, "0005019901", "99");
    Line(*reductions->GetSummary(1), kOtherMatter, "0005019901", "20");
    Line(*exemptions->GetSummary(0), kExemptMatter, kExemptNature, "8");
    IPtr<IARU_YKYJ_JMSummary> nobody = manager_->NewJMSummary();
    nobody->SetSDXM("0400");
    nobody->SetJMJE(Money("5"));
    reductions->Add(nobody.get());

    // Asked twice: the second answer reads what the first one's check kept.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(manager_->GetCanDeclare());
        const std::string file = Error();
        const std::string bytes = LoadStringFromFile(file);
        EXPECT_EQ(bytes, Utf8ToGbk(
                             "===================================================\r\n减免信息数据校验失败，详细错误信息如下：\r\n"
                             "===================================================\r\n"
                             "证件类型[居民身份证] 证件号码[110105194912310025] 姓名[张三] "
                             "原因：[正常工资薪金]所得项目的减免税额和减免附表中的减免税额不一致。\r\n"
                             "证件类型[居民身份证] 证件号码[110105194912310041] 姓名[李四] "
                             "原因：[正常工资薪金]所得项目的减免附表未填写。\r\n"
                             "证件类型[] 证件号码[] 姓名[] 原因：[劳务报酬]所得项目的减免附表未填写。\r\n"
                             "证件类型[居民身份证] 证件号码[110105194912310025] 姓名[张三] "
                             "原因：[正常工资薪金]所得项目的免税收入和免税附表中的免税收入不一致。\r\n"
                             "证件类型[居民身份证] 证件号码[110105194912310041] 姓名[李四] "
                             "原因：[正常工资薪金]所得项目的免税附表未填写。"));
        // 证件类型[ in GBK, after the head's two rules, its twenty characters of
        // two bytes and three line ends.
        EXPECT_EQ(bytes.substr(148, 9), "\xD6\xA4\xBC\xFE\xC0\xE0\xD0\xCD[");
        std::filesystem::remove(file);
    }

    // A line's amount written after the check is read anew.
    reductions->GetSummary(0)->GetJMItems()->GetJMItem(0)->SetJMJE(Money("100"));
    nobody->GetJMItems()->Add(manager_->NewJMItem().get());
    nobody->GetJMItems()->GetJMItem(0)->SetJMJE(Money("5"));
    Line(*reductions->GetSummary(2), kOtherMatter, "0005019901", "50");
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(Report().find("减免税额"), std::string::npos) << Report();
}

TEST_F(JMXXTest, AuthorsRemunerationGetsItsExemptLinesOnce) {
    const std::string fee = GetSDXMCodeDict()->GetDM0500();
    Income("P1", fee.c_str(), "0", "30", "ARU_YKYJ_FGZXJB");
    Income("P1", fee.c_str(), "0", "20.255", "ARU_YKYJ_FGZXJB");
    Income("P2", fee.c_str(), "0", "40", "ARU_YKYJ_FGZXJB");  // has a line already, whatever its matter
    Income("P3", fee.c_str(), "0", "10", "ARU_YKYJ_FGZXJB");  // declared by summary
    Income("P4", fee.c_str(), "0", "0", "ARU_YKYJ_FGZXJB");   // nothing exempt
    Income("P4", "0101", "0", "10");                           // not author's remuneration
    Stored("P2", fee.c_str(), 0, kOtherMatter, "0005019901", "1");
    IPtr<IARU_YKYJ_JMItems> lines;
    manager_->GetNeedAutoCreateJMItemsForGCSD(sdyf_, lines);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->GetCount(), 1) << Error();
    IPtr<IARU_YKYJ_JMItem> l = lines->GetJMItem(0);
    EXPECT_EQ(l->GetNSRID(), "P1");
    EXPECT_EQ(l->GetSDXM(), fee);
    EXPECT_EQ(l->GetSDYF(), sdyf_);
    EXPECT_EQ(l->GetJMSX(), "SXA031999999");
    EXPECT_EQ(l->GetJMXZ(), "0005129999");
    EXPECT_EQ(l->GetJMFS(), kJMFS_Exempt);
    EXPECT_EQ(l->GetSJLY(), 0);
    EXPECT_EQ(l->GetJMJE(), Money("50.255"));
    EXPECT_FALSE(l->GetNsrItem());

    ASSERT_EQ(manager_->SaveAutoCreateJMItemsForGCSD(lines.get(), nullptr), 0) << Error();
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"P1/0500/1/SXA031999999/0005129999/50.26",
                                                       "P2/0500/0/SXA031901111/0005019901/1.00"}));
    manager_->GetNeedAutoCreateJMItemsForGCSD(sdyf_, lines);
    EXPECT_EQ(lines->GetCount(), 0);
    EXPECT_EQ(manager_->SaveAutoCreateJMItemsForGCSD(nullptr, nullptr), -1);
}

TEST_F(JMXXTest, AFailedStatementIsReportedInTheUsersWords) {
    Income("P1", "0101", "10", "0");
    ASSERT_EQ(manager_->Init(sdyf_), 0);
    install_->Exec("ALTER TABLE ARU_YKYJ_JMMXB RENAME TO JMMXB_AWAY");
    EXPECT_EQ(manager_->Init(sdyf_), -1);
    EXPECT_EQ(Error(), "查询减免事项明细失败。");
    EXPECT_EQ(manager_->GetJSSummarys()->GetCount(), 1) << "the summaries of the income rows stand";
    IPtr<IARU_YKYJ_JMSummary> s = Summary("P1", "0101", 0, "10");
    EXPECT_EQ(manager_->SaveObject(s.get(), nullptr), -1);
    EXPECT_EQ(Error(), "删除减免事项明细失败。");
    IPtr<IARU_YKYJ_JMItems> lines;
    manager_->GetNeedAutoCreateJMItemsForGCSD(sdyf_, lines);
    EXPECT_EQ(Error(), "查询减免附表数据失败。");
    install_->Exec("ALTER TABLE JMMXB_AWAY RENAME TO ARU_YKYJ_JMMXB");
    install_->Exec("ALTER TABLE ARU_YKYJ_GZXJB RENAME TO GZXJB_AWAY");
    EXPECT_EQ(manager_->Init(sdyf_), -1);
    EXPECT_EQ(Error(), "查询减免信息失败。");
    EXPECT_EQ(manager_->GetJSSummarys()->GetCount(), 1) << "a failed query keeps the lists";
}

}  // namespace
}  // namespace kv::test
