// Submission of staff records to the loopback simulator (NP001).
#include "NsrCloudTestUtil.h"

namespace kv::test {
namespace {

class NsrDeclare : public NsrCloud {
protected:
    int Declare(INsrItems* list, const std::string& params = "") {
        return manager_->DeclareNSRJCXXToCloud(list, params, nullptr);
    }
};

TEST_F(NsrDeclare, FiftyPersonsGoInARequest) {
    struct TCase {
        int Persons;
        std::vector<size_t> Requests;  // persons of each request
    };
    for (const TCase& c : {TCase{50, {50}}, TCase{51, {50, 1}}, TCase{150, {50, 50, 50}},
                           TCase{151, {50, 50, 50, 1}}}) {
        SCOPED_TRACE(c.Persons);
        sim_.Reset();
        sim_.AddToken(kIdentityToken, kDjxh);
        sim_.AddToken(kSbmmToken, kDjxh);
        install_->Exec("DELETE FROM ARU_NSRJCXXZB");
        IPtr<INsrItems> list = Load(Foreigners(c.Persons));
        ASSERT_EQ(Declare(list.get()), 0) << Error();
        std::vector<size_t> sizes;
        for (const taxsim::json& b : Bodies("NP001")) sizes.push_back(b["ryxxLb"].size());
        std::sort(sizes.rbegin(), sizes.rend());
        EXPECT_EQ(sizes, c.Requests);
        EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "SBZT=2"), c.Persons) << "every answer stored";
    }
}

TEST_F(NsrDeclare, AThousandAndOnePersonsGoInTwentyOneRequests) {
    IPtr<INsrItems> list = Load(Foreigners(1001));
    ASSERT_EQ(Declare(list.get()), 0) << Error();
    EXPECT_EQ(Bodies("NP001").size(), 21u);
    EXPECT_EQ(manager_->GetSubmittedCount(), 1001);
    EXPECT_EQ(Report().rfind("本次报送成功[1001]位，报送失败[0]位，并有[0]位身份信息验证不通过。", 0), 0u);
}

TEST_F(NsrDeclare, AllRefusedForTheRequestLimitIsOneMessage) {
    Control({{"limit", true}});
    IPtr<INsrItems> list = Load(Foreigners(2));
    EXPECT_EQ(Declare(list.get()), 0);
    EXPECT_EQ(ErrorCode(), 1);
    EXPECT_EQ(Error(), "该单位报送失败次数已超过系统允许的上限，本月内不再允许报送。");
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "SBZT=2"), 0);
}

TEST_F(NsrDeclare, AcceptedAndRefusedPersonsAreReported) {
    IPtr<TNsrItem> a = ValidPerson("张三"), b = ValidPerson("李四", "110105491231011");
    Control({{"refuse", {{b->GetZZHM(), "NC_BUSINESS_VALID_ERROR_DATA_DTDJ1077"}}}});
    IPtr<INsrItems> list = Load({a, b});
    ASSERT_EQ(Declare(list.get()), 0) << Error();
    EXPECT_EQ(Report(), "本次报送成功[1]位，报送失败[1]位，并有[0]位身份信息验证不通过，明细如下：\r\n"
                        "\r\n姓名：李四 证件类型： 居民身份证 证件号码： " + b->GetZZHM() +
                            " 报送失败，失败原因： 税务局端已存在相同身份证件号码但姓名不同的身份信息，请您前往办税服务厅对信息进行核实，"
                            "若属曾用名，请及时变更自然人关键信息。");
    EXPECT_EQ(Stored(b.get(), "SBZT"), "3");
    EXPECT_EQ(Stored(a.get(), "SBZT"), "2");
    EXPECT_FALSE(Stored(a.get(), "ZRRDZDAH").empty());
    EXPECT_EQ(Stored(a.get(), "RZZT"), "2");
    EXPECT_EQ(Stored(a.get(), "NSRSBH"), a->GetZZHM());
}

TEST_F(NsrDeclare, ANewFileNumberKeepsTheOldOneAmongTheEarlier) {
    IPtr<TNsrItem> a = ValidPerson("张三");
    IPtr<INsrItems> list = Load({a});
    ASSERT_EQ(Declare(list.get()), 0) << Error();
    const std::string first = Stored(a.get(), "ZRRDZDAH");
    Control({{"zrrdah", {{a->GetZZHM(), "1999"}}}});
    ASSERT_EQ(Declare(list.get()), 0) << Error();
    EXPECT_EQ(Stored(a.get(), "ZRRDZDAH"), "1999");
    EXPECT_EQ(Stored(a.get(), "BDDAH"), first);
    EXPECT_EQ(Report(), "本次报送成功[1]位，报送失败[0]位，并有[0]位身份信息验证不通过。");
    IPtr<TNsrItem> b = ValidPerson("李四", "110105491231011");
    list = Load({b});
    list->AddNsr(manager_->GetNsrItemByNsrid(a->GetNSRID()).get());
    Control({{"zrrdah", {{a->GetZZHM(), "2999"}}}, {"refuse", {{b->GetZZHM(), "DTDJ1078"}}}});
    ASSERT_EQ(Declare(list.get()), 0) << Error();
    EXPECT_NE(Report().find("\r\n姓名：张三 证件类型： 居民身份证 证件号码： " + a->GetZZHM() + " 报送成功。"), std::string::npos);
    EXPECT_EQ(Stored(a.get(), "BDDAH"), first + ",1999");
}

TEST_F(NsrDeclare, TheRequestCarriesThePersonAsThePeerReadsIt) {
    IPtr<TNsrItem> f = ValidForeigner("JOHN SMITH", "P1");
    f->SetWJR_XM("约翰");
    f->SetCSNY(TDate(kEmptyDate));
    GetIdentityManager()->SetZrrdah("10213302000000000001");
    IPtr<INsrItems> list = Load({f});
    ASSERT_EQ(Declare(list.get()), 0) << Error();
    ASSERT_EQ(Bodies("NP001").size(), 1u);
    const taxsim::json p = Bodies("NP001")[0]["ryxxLb"][0];
    EXPECT_EQ(p["csrq"], "");
    EXPECT_EQ(p["zwxm"], "约翰");
    EXPECT_EQ(p["ywxm"], "JOHN SMITH");
    EXPECT_EQ(p["sfzjlxDm"], "208");
    EXPECT_EQ(p["rzsgrq"], "2021-03-01");
    EXPECT_EQ(p["jbrxm"], "10213302000000000001-王会计") << "an identity login names its person";
    EXPECT_EQ(Stored(f.get(), "RZZT"), "4") << "the authority does not verify foreign passports";
}

TEST_F(NsrDeclare, A15DigitResidentCardIsNotSent) {
    IPtr<TNsrItem> old = ValidPerson("王一");
    old->SetZZHM("110105491231002");
    IPtr<INsrItems> list = Load({old, ValidPerson("王二", "110105491231011")});
    EXPECT_EQ(Declare(list.get()), -1);
    EXPECT_NE(Report().find("身份证件号码必须为18位"), std::string::npos);
    EXPECT_TRUE(Bodies("NP001").empty());
}

TEST_F(NsrDeclare, AFailedRequestStopsWithTheChannelsReason) {
    sim_.InjectFault(taxsim::TFault::Fail, 1);
    IPtr<INsrItems> list = Load(Foreigners(1));
    EXPECT_EQ(Declare(list.get()), -1);
    EXPECT_FALSE(Error().empty());
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "SBZT=2"), 0);
}

}  // namespace
}  // namespace kv::test
