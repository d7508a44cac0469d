// The staff service's checks before a filing or a submission, the shared
// mobile numbers and the batch change of one property.
#include "NsrTestUtil.h"
#include "UI/HeadlessUI.h"

namespace kv::test {
namespace {

class NsrChecks : public NsrInstallation {
protected:
    IPtr<TNsrItem> Stored(const std::string& name, const std::string& fifteen, const std::string& phone = "") {
        IPtr<TNsrItem> n = ValidPerson(name, fifteen);
        n->SetLXDH(phone);
        EXPECT_EQ(GetNsrDAO().InsertNsr(n.get()), 0);
        return n;
    }
    IPtr<IStringList> Nsrids(std::initializer_list<INsrItem*> items) {
        IPtr<IStringList> list = GetListService()->NewStringList();
        for (INsrItem* i : items) list->Add(i->GetNSRID());
        return list;
    }
    std::string Message() { return manager_->GetLastError()->GetErrorMsg(); }
    std::string ReportFile() {
        EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2);
        return GbkToUtf8(LoadStringFromFile(Message()));
    }
    IPtr<INsrItem> Kept(INsrItem* n) { return manager_->GetNsrItemByNsrid(n->GetNSRID()); }
    std::string StoredGH(INsrItem* n) {
        return install_->Value("SELECT GH FROM ARU_NSRJCXXZB WHERE NSRID='" + n->GetNSRID() + "'");
    }

    IPtr<TTaxNsrManager> manager_;
};

TEST_F(NsrChecks, PersonsSharingAMobileAreListedTogether) {
    IPtr<TNsrItem> a = Stored("张一", "110105491231002", "13900000001");
    IPtr<TNsrItem> b = Stored("张二", "110105491231011", "13900000001");
    IPtr<TNsrItem> c = Stored("张三", "110105491231029", "13900000001");
    IPtr<TNsrItem> d = Stored("张四", "110105491231037", "13900000002");
    manager_ = InitManager();
    int count = -1;
    std::string message;
    EXPECT_FALSE(manager_->CheckMobilePhoneBeforDeclare(Nsrids({a.get(), b.get(), c.get(), d.get(), a.get()}).get(),
                                                        count, message));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(message, "\r\n手机号码为[13900000001]相同人员信息如下：\r\n张一[" + a->GetZZHM() + "]\r\n张二[" +
                           b->GetZZHM() + "]\r\n张三[" + c->GetZZHM() + "]");

    EXPECT_TRUE(manager_->CheckMobilePhoneBeforDeclare(Nsrids({a.get(), d.get()}).get(), count, message));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(message, "");
}

TEST_F(NsrChecks, MoreThanFivePersonsOnOneMobileShowFive) {
    std::vector<IPtr<TNsrItem>> persons;
    IPtr<IStringList> ids = GetListService()->NewStringList();
    for (const char* fifteen : {"110105491231002", "110105491231011", "110105491231029", "110105491231037",
                                "110105491231045", "110105491231053", "110105491231061"}) {
        persons.push_back(Stored("李" + std::to_string(persons.size()), fifteen, "13900000009"));
        ids->Add(persons.back()->GetNSRID());
    }
    manager_ = InitManager();
    int count = 0;
    std::string message;
    EXPECT_FALSE(manager_->CheckMobilePhoneBeforDeclare(ids.get(), count, message));
    EXPECT_EQ(count, 7);
    std::string expected = "\r\n手机号码为[13900000009]相同人员信息如下：\r\n";
    for (int i = 0; i < 5; ++i) expected += "李" + std::to_string(i) + "[" + persons[size_t(i)]->GetZZHM() + "]" + (i < 4 ? "\r\n" : "");
    EXPECT_EQ(message, expected + "\r\n......");
}

TEST_F(NsrChecks, AMobileOfAnotherNormalPersonIsReported) {
    IPtr<TNsrItem> a = Stored("张一", "110105491231002", "13900000001");
    manager_ = InitManager();
    std::string message;
    EXPECT_TRUE(manager_->CheckMobilePhone(Kept(a.get()).get(), message)) << "the person's own number";
    IPtr<TNsrItem> b = ValidPerson("张二", "110105491231011");
    b->SetLXDH("13900000001");
    EXPECT_FALSE(manager_->CheckMobilePhone(b.get(), message));
    EXPECT_EQ(message, "当前手机号码已被[张一：" + a->GetZZHM() + "]使用，请确认是否采集正确？");
    b->SetNSRZT(1);
    EXPECT_TRUE(manager_->CheckMobilePhone(b.get(), message)) << "a person who left is not checked";
}

TEST_F(NsrChecks, Persons15DigitCardsAndMismatchedCountriesAreNotSubmitted) {
    IPtr<TNsrItem> old = ValidPerson("王一");
    old->SetZZHM("110105491231002");
    IPtr<TNsrItem> foreign = ValidPerson("王二", "110105491231011");
    foreign->SetGJ("840");
    IPtr<TNsrItem> fine = ValidPerson("王三", "110105491231029");
    manager_ = InitManager();
    std::string report;
    IPtr<INsrItems> list = ListOf({old.get(), foreign.get(), fine.get()});
    EXPECT_EQ(manager_->CheckDataBeforeDeclare(list.get(), report, nullptr), -1);
    EXPECT_EQ(report,
              "\r\n姓名：王一 证件类型： 居民身份证 证件号码： 110105491231002 "
              "根据要求，使用居民身份证采集的人员，身份证件号码必须为18位，请修改为18位后再报送。"
              "\r\n姓名：王二 证件类型： 居民身份证 证件号码： " + foreign->GetZZHM() + " 证件类型与国籍地区不匹配，请确认。");
    list = ListOf({fine.get()});
    EXPECT_EQ(manager_->CheckDataBeforeDeclare(list.get(), report, nullptr), 0);
    EXPECT_EQ(report, "");
}

TEST_F(NsrChecks, UnverifiedPersonsBlockAFilingOnlyWhenTheSettingSaysSo) {
    IPtr<TNsrItem> failed = ValidPerson("赵一");
    failed->SetRZZT(3);
    failed->SetZRRDZDAH("D1");
    ASSERT_EQ(GetNsrDAO().InsertNsr(failed.get()), 0);
    Stored("赵二", "110105491231011");  // not submitted
    manager_ = InitManager();
    EXPECT_EQ(manager_->CheckErrorData(), 0);

    install_->Hub()->GetSubAppInfo()->ReadSysConfigValue("SysConfig", "PageSize", "");
    ASSERT_TRUE(install_->Hub()->GetSubAppInfo()->WriteSysConfigValue("SysConfig", "CanSBIfNotSFYZ", "0"));
    EXPECT_EQ(manager_->CheckErrorData(), -1);
    EXPECT_EQ(ReportFile(),
              "为保证人员信息的申报数据质量，根据要求，人员身份验证状态为“验证不通过”的人员不能进行申报表申报操作。\r\n\r\n"
              "以下【1】位人员身份状态为“验证不通过”，请及时修正并报送：姓名：【赵一】 证件号码： 【" +
                  failed->GetZZHM() + "】\r\n");
}

TEST_F(NsrChecks, BatchJobNumbersSkipThoseOfOthersAndKeepTheirDigits) {
    IPtr<TNsrItem> other = ValidPerson("其他", "110105491231061");
    other->SetGH("A010");
    ASSERT_EQ(GetNsrDAO().InsertNsr(other.get()), 0);
    IPtr<TNsrItem> a = Stored("甲", "110105491231002"), b = Stored("乙", "110105491231011"),
                   c = Stored("丙", "110105491231029");
    manager_ = InitManager();
    IPtr<INsrItems> list = ListOf({Kept(a.get()).get(), Kept(b.get()).get(), Kept(c.get()).get()});
    ASSERT_EQ(manager_->PLXGSX(list.get(), "GH", "A009", nullptr, nullptr), 0) << Message();
    EXPECT_EQ(StoredGH(a.get()), "A009");
    EXPECT_EQ(StoredGH(b.get()), "A011");
    EXPECT_EQ(StoredGH(c.get()), "A012");
    EXPECT_EQ(Kept(c.get())->GetGH(), "A012");
    EXPECT_EQ(Kept(a.get())->GetSBZT(), 0);
}

TEST_F(NsrChecks, ABatchChangeOfAnUnknownPropertyChangesNothing) {
    IPtr<TNsrItem> a = Stored("甲", "110105491231002"), b = Stored("乙", "110105491231011");
    manager_ = InitManager();
    IPtr<INsrItem> kept = Kept(a.get());
    kept->SetSBZT(2);
    IPtr<INsrItems> list = ListOf({kept.get(), Kept(b.get()).get()});
    EXPECT_EQ(manager_->PLXGSX(list.get(), "NOSUCH", "1", nullptr, nullptr), -1);
    EXPECT_EQ(kept->GetSBZT(), 2) << "no record changed before the refusal";
    EXPECT_EQ(manager_->PLXGSX(list.get(), "GH", "A", nullptr, nullptr), -1) << "no digits to number";
}

TEST_F(NsrChecks, ABatchChangeOfAnotherPropertySetsTheSameValue) {
    IPtr<TNsrItem> a = Stored("甲", "110105491231002"), b = Stored("乙", "110105491231011");
    manager_ = InitManager();
    IPtr<INsrItems> list = ListOf({Kept(a.get()).get(), Kept(b.get()).get()});
    ASSERT_EQ(manager_->PLXGSX(list.get(), "BZ", "调入", nullptr, nullptr), 0);
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_NSRJCXXZB WHERE BZ='调入'"), "2");
}

}  // namespace
}  // namespace kv::test
