// The staff service's checks of one record before it is saved.
#include "NsrTestUtil.h"

namespace kv::test {
namespace {

class NsrVerify : public NsrInstallation {
protected:
    void SetUp() override {
        NsrInstallation::SetUp();
        IPtr<TNsrItem> stored = ValidPerson("李雷");
        stored->SetGH("A1");
        ASSERT_EQ(GetNsrDAO().InsertNsr(stored.get()), 0);
        IPtr<TNsrItem> verified = ValidPerson("王五", "110105491231011");
        verified->SetRZZT(2);
        verified->SetGH("B7");
        ASSERT_EQ(GetNsrDAO().InsertNsr(verified.get()), 0);
        manager_ = InitManager();
    }
    int Verify(INsrItem* item, std::string params) {
        caption_ = "stale";
        return manager_->VerifyObject(item, caption_, params);
    }
    std::string Message() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<TTaxNsrManager> manager_;
    std::string caption_;
};

struct TVerifyCase {
    const char* what;
    const char* name;       // of the record checked
    const char* fifteen;    // its resident number's fifteen digits
    const char* gh;
    const char* params;
    int result;
    const char* message;    // %s: the 18-digit number
};

const TVerifyCase kCases[] = {
    {"a new person under a stored number with another name is asked when not verified", "韩梅梅",
     "110105491231002", "", "SAVETYPE=INSERT;", 4,
     "人员[姓名: 韩梅梅 证件类型: 居民身份证 证件号码: %s]已经存在，是否更新该人员信息？"},
    {"renaming a verified person in a batch is refused", "王六", "110105491231011", "",
     "SAVETYPE=UPDATE;EDITSTATE=3;", -1,
     "人员[姓名：王五 证件类型：居民身份证 证件号码：%s]姓名已变更。系统不支持批量导入修改姓名，请单个手工修改。"},
    {"renaming an unverified person in a batch is refused too", "李蕾", "110105491231002", "",
     "SAVETYPE=UPDATE;EDITSTATE=3;", -1,
     "人员[姓名：李雷 证件类型：居民身份证 证件号码：%s]姓名已变更。系统不支持批量导入修改姓名，请单个手工修改。"},
    {"an ID changed by hand to one stored is refused", "赵六", "110105491231002", "",
     "SAVETYPE=UPDATE;COL_USERCHANGE=ZZHM;", -1, "人员[姓名：赵六 证件类型：居民身份证 证件号码：%s]已经存在。"},
    {"another's job number passes unless the user typed it", "赵六", "110105491231029", "A1",
     "SAVETYPE=UPDATE;", 0, ""},
    {"another's job number typed by the user is refused", "赵六", "110105491231029", "A1",
     "SAVETYPE=UPDATE;EDITGH=1;", -1, "工号[A1]已经存在。"},
    {"another's job number in a batch is refused", "赵六", "110105491231029", "a1", "SAVETYPE=INSERT;EDITSTATE=3;",
     -1, "人员[赵六]工号[a1]在系统中已经存在，请检查。"},
    {"the person's own job number passes", "李雷", "110105491231002", "A1", "SAVETYPE=UPDATE;EDITGH=1;", 0, ""},
    {"a verified person's name is not changed by hand", "王六", "110105491231011", "B7", "SAVETYPE=UPDATE;", -1,
     "人员[姓名：王五 证件类型：居民身份证 证件号码：%s]身份验证状态为验证通过,不允许修改姓名、国籍(地区)。"},
    {"a new person passes", "赵六", "110105491231029", "C1", "SAVETYPE=INSERT;", 0, ""},
};

TEST_F(NsrVerify, ChecksAgainstTheStoredStaff) {
    for (const TVerifyCase& c : kCases) {
        SCOPED_TRACE(c.what);
        IPtr<TNsrItem> n = ValidPerson(c.name, c.fifteen);
        if (IPtr<INsrItem> stored = manager_->FindNsrItem("201", ResidentNumber(c.fifteen))) n->SetNSRID(stored->GetNSRID());
        n->SetGH(c.gh);
        EXPECT_EQ(Verify(n.get(), c.params), c.result);
        EXPECT_EQ(Message(), Format(c.message, {ResidentNumber(c.fifteen)}));
        EXPECT_EQ(caption_, "");
    }
}

TEST_F(NsrVerify, TheServicesErrorAfterACheckIsTheRecordsOwnWhetherTheRecordMadeOneOrNot) {
    IPtr<IErrorInfo> cleared = NewModuleErrorInfo();
    cleared->Clear();
    IPtr<TNsrItem> fails = ValidPerson("");
    EXPECT_EQ(Verify(fails.get(), "SAVETYPE=INSERT;"), -1);
    const IPtr<IErrorInfo> failure = manager_->GetLastError();
    EXPECT_EQ(failure->GetErrorCode(), fails->GetLastError()->GetErrorCode());
    EXPECT_EQ(failure->GetErrorMsg(), fails->GetLastError()->GetErrorMsg());
    EXPECT_FALSE(failure->GetErrorMsg().empty());
    // A record that passes reports a cleared error, the service's the same,
    // not the failure before it.
    IPtr<TNsrItem> passes = ValidPerson("赵六", "110105491231029");
    EXPECT_EQ(Verify(passes.get(), "SAVETYPE=INSERT;"), 0);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), cleared->GetErrorCode());
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(passes->GetLastError()->GetErrorCode(), cleared->GetErrorCode());
    EXPECT_EQ(Verify(passes.get(), "SAVETYPE=INSERT;"), 0) << "now with the error made";
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), cleared->GetErrorCode());
    EXPECT_EQ(Message(), "");
}

TEST_F(NsrVerify, AFailedFieldRuleNamesItsColumn) {
    IPtr<TNsrItem> n = ValidPerson("");
    EXPECT_EQ(Verify(n.get(), "SAVETYPE=INSERT;"), -1);
    EXPECT_FALSE(Message().empty());
    EXPECT_EQ(caption_, "姓名");
}

TEST_F(NsrVerify, ANewPersonUnderAStoredIDAndTheNameInOtherCaseIsAQuestion) {
    ASSERT_EQ(GetNsrDAO().InsertNsr(ValidForeigner("JOHN SMITH", "P1").get()), 0);
    manager_ = InitManager();
    IPtr<TNsrItem> n = ValidForeigner("John Smith", "P1");
    n->SetCSNY(TDate(EncodeDate(1981, 5, 6)));
    EXPECT_EQ(Verify(n.get(), "SAVETYPE=INSERT;"), 4);
    EXPECT_EQ(Message(), "人员[姓名: John Smith 证件类型: 外国护照 证件号码: P1]已经存在，是否更新该人员信息？");
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
}

TEST_F(NsrVerify, AForeignerLikeAStoredOneIsAQuestion) {
    ASSERT_EQ(GetNsrDAO().InsertNsr(ValidForeigner("JOHN SMITH", "P1").get()), 0);
    manager_ = InitManager();
    EXPECT_EQ(Verify(ValidForeigner("JOHN SMITH", "P2").get(), "SAVETYPE=INSERT;"), 4);
    EXPECT_EQ(Message(), "系统发现存在相同信息[姓名、国籍(地区)、性别、出生年月]的境外人员，是否继续保存？");
}

}  // namespace
}  // namespace kv::test
