// Persons the authority holds: searched, downloaded and merged duplicates
// removed, against the loopback simulator.
#include "NsrCloudTestUtil.h"

namespace kv::test {
namespace {

using taxsim::json;

class NsrSearch : public NsrCloud {
protected:
    // n employees the agent submitted earlier, the peer's fields.
    json Earlier(int n, int from = 1) {
        json persons = json::array();
        for (int i = from; i < from + n; ++i)
            persons.push_back({{"sfzjlxDm", "208"}, {"sfzjhm", Format("E%.6d", {i})}, {"zwxm", ""},
                               {"ywxm", "ANNA LEE"}, {"gj", "840"}, {"xbDm", "2"}, {"rzsgcylxDm", "10"},
                               {"zrrdah", Format("2%.18d", {i})}, {"sfyzzt", "0"}});
        return persons;
    }
};

TEST_F(NsrSearch, TheDownloadAsksForFiftyPersonsARequest) {
    for (int n : {100, 101}) {
        SCOPED_TRACE(n);
        sim_.Reset();
        sim_.AddToken(kIdentityToken, kDjxh);
        sim_.AddToken(kSbmmToken, kDjxh);
        install_->Exec("DELETE FROM ARU_NSRJCXXZB");
        Control({{"persons", Earlier(n)}});
        Load({});
        ASSERT_EQ(manager_->downloadRyxx("C1", nullptr), 0) << Error();
        std::vector<size_t> sizes;
        for (const json& b : Bodies("NP008")) sizes.push_back(b["zrrdahList"].size());
        std::sort(sizes.rbegin(), sizes.rend());
        const std::vector<size_t> expected = n == 100 ? std::vector<size_t>{50, 50} : std::vector<size_t>{50, 50, 1};
        EXPECT_EQ(sizes, expected);
        EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "SBZT=2"), n);
        EXPECT_EQ(manager_->GetNsrItems()->GetCount(), n);
    }
}

TEST_F(NsrSearch, ADownloadedPersonTakesTheFieldsThePeerHolds) {
    json persons = json::array();
    persons.push_back({{"sfzjlxDm", "208"}, {"sfzjhm", "P77"}, {"zwxm", "安娜"}, {"ywxm", "ANNA LEE"}, {"gj", "840"},
                       {"xbDm", "2"}, {"rzsgcylxDm", "10"}, {"csrq", 631195200000}, {"sfyzzt", "0"},
                       {"sjhm", "13900000077"}});
    persons.push_back({{"sfzjlxDm", "299"}, {"sfzjhm", "Q1"}, {"zwxm", "王五"}, {"ywxm", "WANG"}, {"gj", "156"},
                       {"rzsgcylxDm", "21"}, {"sfyzzt", "1"}});
    persons.push_back({{"sfzjlxDm", "201"}, {"sfzjhm", ResidentNumber()}, {"zwxm", "张三"}, {"gj", "156"},
                       {"rzsgcylxDm", "29"}});
    Control({{"persons", persons}});
    GetIdentityManager()->SetZrrdah("10213302000000000001");
    Load({});
    ASSERT_EQ(manager_->downloadRyxx("C1", nullptr), 0) << Error();
    EXPECT_EQ(Bodies("NP007")[0], (json{{"code", "C1"}, {"zrrdah", "10213302000000000001"}, {"bmbh", "B01"}}));
    IPtr<INsrItem> anna = manager_->FindNsrItem("208", "P77");
    ASSERT_TRUE(anna);
    EXPECT_EQ(anna->GetXM(), "ANNA LEE");
    EXPECT_EQ(anna->GetWJR_XM(), "安娜");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", anna->GetCSNY()), "1990-01-01");
    EXPECT_EQ(anna->GetRZZT(), 4) << "pending, and the authority does not verify passports";
    EXPECT_EQ(anna->GetLXDH(), "13900000077");
    IPtr<INsrItem> wang = manager_->FindNsrItem("299", "Q1");
    ASSERT_TRUE(wang);
    EXPECT_EQ(wang->GetXM(), "王五") << "other personal ID with the China code keeps the Chinese name";
    EXPECT_EQ(wang->GetRZZT(), 2);
    EXPECT_FALSE(manager_->FindNsrItem("201", ResidentNumber())) << "employment kind 29 is not taken over";
}

TEST_F(NsrSearch, ARefusedBatchFailsTheDownloadAndKeepsTheOthers) {
    Control({{"persons", Earlier(101)}, {"refuseDownload", json::array({Format("2%.18d", {60})})}});
    Load({});
    EXPECT_EQ(manager_->downloadRyxx("C1", nullptr), -1);
    EXPECT_EQ(Error(), "人员信息下载失败。");
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 51);
}

TEST_F(NsrSearch, ADroppedBatchFailsTheDownloadAndKeepsTheOthers) {
    Control({{"persons", Earlier(101)}});
    Load({});
    sim_.InjectFault(taxsim::TFault::Delay, 1, 0);  // NP007 answers
    sim_.InjectFault(taxsim::TFault::Drop, 1);      // one of the NP008 does not
    EXPECT_EQ(manager_->downloadRyxx("C1", nullptr), -1);
    EXPECT_FALSE(Error().empty());
    const int stored = install_->Count("ARU_NSRJCXXZB");
    EXPECT_TRUE(stored == 51 || stored == 100) << stored << ": the two answered batches";
    EXPECT_EQ(manager_->GetNsrItems()->GetCount(), stored);
}

TEST_F(NsrSearch, NothingSubmittedEarlierIsNoDownload) {
    Load({});
    EXPECT_EQ(manager_->downloadRyxx("C1", nullptr), -1);
    EXPECT_EQ(Error(), "未查询到该单位报送过的人员信息。");
    EXPECT_TRUE(Bodies("NP008").empty());
}

TEST_F(NsrSearch, TheMainFileItselfIsNotRemoved) {
    IPtr<TNsrItem> a = ValidPerson("张三");
    a->SetZRRDZDAH("1001");
    Control({{"persons", json::array({json{{"sfzjlxDm", "201"}, {"sfzjhm", a->GetZZHM()}, {"zrrdah", "1001"}, {"zwxm", "张三"}}})}});
    Load({a});
    EXPECT_EQ(manager_->DeleteDuplicateNsrItem(manager_->GetNsrItemByNsrid(a->GetNSRID()).get(), nullptr), -1);
    EXPECT_EQ(Error(), "删除失败，该人员为主档案身份信息，不允许删除。");
    EXPECT_TRUE(Bodies("NP009").empty());
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 1);
}

TEST_F(NsrSearch, AMergedDuplicateGivesItsHistoryToTheMainFile) {
    IPtr<TNsrItem> kept = ValidPerson("张三"), merged = ValidPerson("张三", "110105491231011");
    kept->SetZRRDZDAH("1001");
    merged->SetZRRDZDAH("1002");
    Control({{"persons", json::array({json{{"sfzjlxDm", "201"}, {"sfzjhm", kept->GetZZHM()}, {"zrrdah", "1001"}, {"zwxm", "张三"}}})},
             {"merged", json{{"1001", json::array({"1002"})}}}});
    Load({kept, merged});
    ASSERT_EQ(manager_->DeleteDuplicateNsrItem(manager_->GetNsrItemByNsrid(merged->GetNSRID()).get(), nullptr), 0)
        << Error();
    EXPECT_EQ(Bodies("NP009").size(), 1u);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 1);
    EXPECT_FALSE(manager_->GetNsrItemByNsrid(merged->GetNSRID()));
}

TEST_F(NsrSearch, AMergeWhoseRowsCollideChangesNothing) {
    IPtr<TNsrItem> kept = ValidPerson("张三"), merged = ValidPerson("张三", "110105491231011");
    kept->SetZRRDZDAH("1001");
    merged->SetZRRDZDAH("1001");
    install_->Exec("CREATE TABLE ARU_TEST_ROWS (KJYWRID INTEGER, NSRID TEXT, SDYF TEXT, SE TEXT, "
                   "PRIMARY KEY (KJYWRID, NSRID, SDYF))");
    Load({kept, merged});
    for (INsrItem* n : {static_cast<INsrItem*>(kept.get()), static_cast<INsrItem*>(merged.get())})
        install_->Exec("INSERT INTO ARU_TEST_ROWS VALUES (7, '" + n->GetNSRID() + "', '202401', '" + n->GetZZHM() + "')");
    GetNsrDAO().RefreshDBObjects();
    EXPECT_EQ(manager_->DeleteDuplicateNsrItem(manager_->GetNsrItemByNsrid(merged->GetNSRID()).get(), nullptr), -1);
    EXPECT_EQ(Error(), "删除失败，因为未成功归集历史数据。");
    EXPECT_TRUE(Bodies("NP004").empty()) << "another stored person carries the number";
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 2);
    EXPECT_EQ(install_->Count("ARU_TEST_ROWS", "NSRID='" + merged->GetNSRID() + "' AND SE='" + merged->GetZZHM() + "'"), 1);
    EXPECT_EQ(install_->Count("ARU_TEST_ROWS", "NSRID='" + kept->GetNSRID() + "' AND SE='" + kept->GetZZHM() + "'"), 1);
    EXPECT_TRUE(manager_->GetNsrItemByNsrid(merged->GetNSRID()));
}

TEST_F(NsrSearch, AbnormalIDCardsAreConfirmedByTheAuthority) {
    IPtr<TNsrItem> known = ValidPerson("张三"), unknown = ValidPerson("李四", "110105491231011");
    Control({{"persons", json::array({json{{"sfzjlxDm", "201"}, {"sfzjhm", known->GetZZHM()}, {"zwxm", "张三"},
                                           {"gj", "156"}, {"csd", "156"}}})}});
    IPtr<INsrItems> list = Load({known});
    EXPECT_EQ(manager_->VerifySFZYCRYInfo(1, list.get(), nullptr), 0) << Error();
    EXPECT_EQ(list->GetNsrItem(0)->GetTagValue("sfbmd"), "Y");
    EXPECT_EQ(list->GetNsrItem(0)->GetWJR_CSGJ(), "156");

    list->AddNsr(unknown.get());
    EXPECT_EQ(manager_->VerifySFZYCRYInfo(1, list.get(), nullptr), -1);
    EXPECT_EQ(Error(), "未从税务局端查询到该人员的身份信息，请确认信息是否录入正确。若还没有在税务局端登记的，"
                       "请先通过办税服务厅等渠道进行采集。");
    EXPECT_EQ(Bodies("NP002").back()["sfzjhm"], unknown->GetZZHM());

    IPtr<INsrItems> none = New<TNsrItems>();
    EXPECT_EQ(manager_->VerifySFZYCRYInfo(1, none.get(), nullptr), -1);
    EXPECT_EQ(Error(), "没有身份证异常人员信息！");
}

TEST_F(NsrSearch, MergedNumbersAreStoredAndOtherIdentitiesOffered) {
    IPtr<TNsrItem> a = ValidPerson("张三");
    a->SetZRRDZDAH("1001");
    const json passport = {{"sfzjlxDm", "227"}, {"sfzjhm", "E1234567"}, {"xm", "张三"}, {"gjhdqszDm", "156"},
                           {"nsrsbh", "N1"}, {"jybz", "1"}, {"csrq", ""}};
    const json other = {{"sfzjlxDm", "201"}, {"sfzjhm", ResidentNumber("110105491231011")}, {"xm", "张叁"},
                        {"gjhdqszDm", "156"}, {"jybz", "1"}};
    Control({{"persons", json::array({json{{"sfzjlxDm", "201"}, {"sfzjhm", a->GetZZHM()}, {"zrrdah", "1001"},
                                           {"zwxm", "张三"}, {"gj", "156"}, {"sfyzzt", "1"},
                                           {"otherIds", json::array({passport, other, json{{"jybz", "5"}}})}}})},
             {"merged", json{{"1001", json::array({"1001", "1002"})}}}});
    Load({a});
    IPtr<INsrItem> n = manager_->GetNsrItemByNsrid(a->GetNSRID());
    IPtr<INsrItems> identities;
    EXPECT_EQ(manager_->DownBDXX(n.get(), identities, nullptr), 4);
    EXPECT_EQ(Error(), "并档信息更新成功，是否继续更新人员基本信息？");
    EXPECT_EQ(Stored(a.get(), "BDDAH"), "1002") << "the person's own number is not among the merged";
    ASSERT_EQ(identities->GetCount(), 2) << "the person's own identity and an unknown check mark are left out";
    EXPECT_EQ(identities->GetNsrItem(0)->GetZZLX(), "227");
    EXPECT_EQ(identities->GetNsrItem(0)->GetRZZT(), 2);
    EXPECT_EQ(identities->GetNsrItem(0)->GetZRRDZDAH(), "1001");

    IPtr<INsrItems> candidates;
    ASSERT_EQ(manager_->GetCJRYInfos(n.get(), candidates, nullptr), 0) << Error();
    ASSERT_EQ(candidates->GetCount(), 2) << "the passport is another ID type";
    EXPECT_EQ(candidates->GetNsrItem(1)->GetXM(), "张叁");
    EXPECT_EQ(candidates->GetNsrItem(1)->GetZZHM(), a->GetZZHM()) << "a resident card keeps its number";
}

TEST_F(NsrSearch, TheAuthoritysNameAndIdentitiesOfAPerson) {
    IPtr<TNsrItem> a = ValidPerson("张叁");
    a->SetZRRDZDAH("1001");
    Control({{"persons", json::array({json{{"sfzjlxDm", "201"}, {"sfzjhm", a->GetZZHM()}, {"zrrdah", "1001"},
                                           {"zwxm", "张三"}, {"gj", "156"}, {"sfyzzt", "1"}}})}});
    Load({a});
    IPtr<INsrItem> n = manager_->GetNsrItemByNsrid(a->GetNSRID());
    IPtr<INsrItems> candidates;
    ASSERT_EQ(manager_->GetCJRYInfos(n.get(), candidates, nullptr), 0) << Error();
    ASSERT_EQ(candidates->GetCount(), 1);
    EXPECT_EQ(candidates->GetNsrItem(0)->GetXM(), "张三");
    ASSERT_EQ(manager_->SearchNSRInfo(n.get(), "", nullptr), 0) << Error();
    EXPECT_EQ(n->GetXM(), "张三");
    IPtr<INsrItems> identities;
    EXPECT_EQ(manager_->DownBDXX(n.get(), identities, nullptr), 1) << "the person's own identity only";
    EXPECT_EQ(Error(), "未查询到可更新的身份信息。");
    n->SetXM("");
    EXPECT_EQ(manager_->SearchNSRInfo(n.get(), "", nullptr), -1);
    EXPECT_EQ(Error(), "查询人员的姓名不能为空！");
}

}  // namespace
}  // namespace kv::test
