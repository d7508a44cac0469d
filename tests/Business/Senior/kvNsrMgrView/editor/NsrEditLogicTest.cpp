// The person editor without a window, over the staff service and the
// loopback simulator: layouts, the number's sex and birth date, locks,
// the nationality correction, the employment rules, the checks and the
// save road with the immediate submission of a corrected identity.
#include "NsrEditTestUtil.h"
#include "f_SysConfigIntf.h"

namespace kv::test {
namespace {

class NsrEditLogic : public NsrEditFixture {};

TEST_F(NsrEditLogic, AddingOnTheForeignTabOpensTheForeignLayout) {
    Start({}, true);
    auto e = Editor();
    EXPECT_EQ(e->Title(), "境外人员信息");
    EXPECT_EQ(e->JobCaption(), "任职受雇和出入境信息");
    EXPECT_EQ(e->Input("cbbEdtZZLX").Text, "－请选择－");
    EXPECT_EQ(e->Input("cbbEdtZZLX").Items.size(), 11u) << "the choice and the ten types for foreigners";
    EXPECT_EQ(e->Input("edtEdtXM").Label, "证件姓名：");
    for (const char* shown : {"cbbEdtWJR_QTZZLX", "edtEdtWJR_QTZZHM", "cbbEdtWJR_CSGJ", "edtEdtWJR_SSSY",
                              "dtpEdtWJR_SCRJSJ", "dtpEdtWJR_YJLJSJ"})
        EXPECT_TRUE(e->Input(shown).Visible) << shown;
    EXPECT_FALSE(e->Input("vlcEdtHJSZD_SHENG").Visible);
    EXPECT_FALSE(e->Input("cbbEdtHJSZD_XXDZ").Visible);
    EXPECT_FALSE(e->ReasonNames().empty());
}

TEST_F(NsrEditLogic, TheResidentCardLayoutLocksChinaAndTakesSexAndBirthFromTheNumber) {
    Start();
    auto e = Editor();
    EXPECT_EQ(e->Title(), "境内人员信息");
    EXPECT_EQ(e->Input("cbbEdtZZLX").Items, (std::vector<std::string>{"－请选择－", "居民身份证"}));
    EXPECT_EQ(e->Input("cbbEdtZZLX").Text, "居民身份证");
    EXPECT_EQ(e->Input("cbbEdtGJ").Text, "中国");
    EXPECT_FALSE(e->Input("cbbEdtGJ").Enabled);
    EXPECT_FALSE(e->Input("dtpEdtCSNY").Enabled);
    EXPECT_FALSE(e->Input("cbbEdtWJR_CSGJ").Visible);
    struct TCase {
        std::string Number, Sex, Birth;
    };
    for (const TCase& c : {TCase{ResidentNumber("110105491231002"), "女", "1949-12-31"},
                           TCase{"110105850704011", "男", "1985-07-04"}}) {
        SCOPED_TRACE(c.Number);
        e->SetText("edtEdtZZHM", c.Number);
        e->LeaveInput("edtEdtZZHM");
        EXPECT_EQ(e->Input("cbbEdtXB").Text, c.Sex);
        EXPECT_EQ(e->Input("dtpEdtCSNY").Text, c.Birth);
    }
}

TEST_F(NsrEditLogic, AddingAStoredTypeAndNumberIsRefused) {
    IPtr<TNsrItem> stored = ValidPerson("张三");
    Start({stored});
    auto e = Editor();
    TypeResident(*e, stored->GetZZHM(), "张三丰");
    EXPECT_FALSE(e->SaveClick());
    EXPECT_EQ(Shown("ShowInfo").back(), "保存失败，人员 [证件类型:居民身份证] [证件号码:" + stored->GetZZHM() + "]已存在。");
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "1=1"), 1);
}

// An untouched new-person form is not "unchanged": 保存 names the first
// required field still empty.
TEST_F(NsrEditLogic, AnUntouchedNewPersonNamesTheRequiredFields) {
    Start();
    auto e = Editor();
    EXPECT_FALSE(e->SaveClick());
    ASSERT_FALSE(Shown("ShowInfo").empty());
    EXPECT_NE(Shown("ShowInfo").back(), "当前未修改信息，无需保存。");
    EXPECT_EQ(Shown("ShowInfo").back(), "人员[证件号码]未填写。");
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "1=1"), 0);
}

TEST_F(NsrEditLogic, ANewPersonTypedByHandIsSavedAndListed) {
    Start({ValidPerson("张三")});
    auto e = Editor();
    const std::string number = ResidentNumber("110105491231011");
    TypeResident(*e, number);
    e->SetText("cbbEdtRZSGLX", "－请选择－");
    EXPECT_FALSE(e->SaveClick());
    EXPECT_EQ(Shown("ShowInfo").back(), "请选择[任职受雇从业类型]。");
    EXPECT_EQ(e->Input("cbbEdtRZSGLX").Hint, "请选择[任职受雇从业类型]。");
    e->SetText("cbbEdtRZSGLX", "雇员");
    ASSERT_TRUE(e->SaveClick()) << Hints(*e);
    EXPECT_EQ(e->ModalResult(), 1);
    EXPECT_EQ(install_->Value("SELECT XM FROM ARU_NSRJCXXZB WHERE ZZHM = '" + number + "'"), "赵六");
    EXPECT_EQ(install_->Value("SELECT RZSGRQ FROM ARU_NSRJCXXZB WHERE ZZHM = '" + number + "'"), "2021-05-01");
    EXPECT_NE(manager_->GetNsrItems()->IndexOfZZLXZZHM("201", number), -1);
    EXPECT_TRUE(e->CloseQuery()) << "a saved form closes without a question";
}

TEST_F(NsrEditLogic, TheVerificationStateLocksTheIdentity) {
    struct TCase {
        int RZZT;
        bool Name, Type, Number, Nationality;
    };
    for (const TCase& c : {TCase{0, true, true, true, false}, TCase{1, false, false, false, false},
                           TCase{2, false, false, false, false}, TCase{3, true, false, true, false},
                           TCase{4, true, false, false, false}}) {
        SCOPED_TRACE(c.RZZT);
        install_->Exec("DELETE FROM ARU_NSRJCXXZB");
        IPtr<TNsrItem> p = ValidPerson();
        p->SetRZZT(c.RZZT);
        Start({p});
        auto e = Editor(p.get());
        EXPECT_EQ(e->Input("edtEdtXM").Enabled, c.Name);
        EXPECT_EQ(e->Input("cbbEdtZZLX").Enabled, c.Type);
        EXPECT_EQ(e->Input("edtEdtZZHM").Enabled, c.Number);
        EXPECT_EQ(e->Input("cbbEdtGJ").Enabled, c.Nationality) << "China stays locked for the card";
    }
}

TEST_F(NsrEditLogic, AFailedVerificationAllowsOneCorrectionAtATime) {
    IPtr<TNsrItem> p = ValidPerson("张三");
    p->SetRZZT(3);
    Start({p});
    auto e = Editor(p.get());
    e->SetText("edtEdtXM", "张叁");
    e->SetText("edtEdtZZHM", ResidentNumber("110105491231011"));
    EXPECT_FALSE(e->SaveClick());
    EXPECT_EQ(Shown("ShowInfo").back(), "姓名和证件号码只能修改其一，同时需要修改的请前往办税服务厅。");
    EXPECT_TRUE(Bodies("NP001").empty());
}

TEST_F(NsrEditLogic, ACorrectedNameIsSubmittedAtOnceAndSavedOnlyWhenAccepted) {
    IPtr<TNsrItem> p = ValidPerson("张三");
    p->SetRZZT(3);
    p->SetZRRDZDAH("10000000000000000001");
    Start({p});
    Control({{"refuse", {{p->GetZZHM(), "DTDJ1077"}}}});
    auto refused = Editor(p.get());
    refused->SetText("edtEdtXM", "张叁");
    EXPECT_FALSE(refused->SaveClick());
    ASSERT_EQ(Bodies("NP001").size(), 1u);
    EXPECT_EQ(Bodies("NP001")[0]["ryxxLb"][0]["zwxm"], "张叁");
    EXPECT_EQ(Stored(p.get(), "XM"), "张三") << "nothing saved";
    EXPECT_EQ(install_->Count("RZB", "CZNR LIKE '%的姓名改为%'"), 0);

    Control({{"refuse", {{p->GetZZHM(), ""}}}, {"zrrdah", {{p->GetZZHM(), "10000000000000000009"}}}});
    hub_->GetKjywrInfo()->SetFBMSBBABZ(1);
    auto accepted = Editor(p.get());
    accepted->SetText("edtEdtXM", "张叁");
    kvhost::ClearUIRecords();
    ASSERT_TRUE(accepted->SaveClick()) << Hints(*accepted);
    EXPECT_EQ(Bodies("NP001").size(), 2u);
    EXPECT_EQ(Stored(p.get(), "XM"), "张叁");
    EXPECT_EQ(install_->Value("SELECT CZNR FROM RZB WHERE CZNR LIKE '%的姓名改为%'"),
              "纳税人：【张三】（居民身份证-" + p->GetZZHM() + "）的姓名改为【张叁】");
    EXPECT_EQ(deductions_->Synced, std::vector<std::string>{"10000000000000000009"}) << "a new archive number";
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"修改人员[张叁]成功。请下载更新或重新采集报送该人员的专项附加扣除信息。"
                                                          "且若该人员在其他部门也有采集，请通知其他部门同步变更该人员信息。"})
        << "the agent files by department";
    EXPECT_NE(deductions_->Params.find("UseTransaction=1"), std::string::npos);
    EXPECT_EQ(manager_->GetNsrItemByNsrid(p->GetNSRID())->GetXM(), "张叁") << "the list's record follows";
}

TEST_F(NsrEditLogic, ACorrectedNumberIsSubmittedAndLogged) {
    IPtr<TNsrItem> p = ValidPerson("张三");
    p->SetRZZT(3);
    Start({p});
    const std::string number = ResidentNumber("110105491231020");
    auto e = Editor(p.get());
    e->SetText("edtEdtZZHM", number);
    e->LeaveInput("edtEdtZZHM");
    ASSERT_TRUE(e->SaveClick()) << Hints(*e);
    ASSERT_EQ(Bodies("NP001").size(), 1u);
    EXPECT_EQ(Bodies("NP001")[0]["ryxxLb"][0]["sfzjhm"], number);
    EXPECT_EQ(Stored(p.get(), "ZZHM"), number);
    EXPECT_EQ(install_->Value("SELECT CZNR FROM RZB WHERE CZNR LIKE '%的证件号码改为%'"),
              "纳税人：【张三】（居民身份证-" + p->GetZZHM() + "）的证件号码改为【" + number + "】");
    EXPECT_EQ(install_->Count("RZB", "CZNR LIKE '%的姓名改为%'"), 0);
    EXPECT_TRUE(deductions_->Synced.empty()) << "the archive number stayed";
}

TEST_F(NsrEditLogic, TheSubmissionStateRuleAndTheCloseQuestion) {
    IPtr<TNsrItem> waiting = ValidPerson("张三"), sent = ValidPerson("李四", "110105491231011");
    waiting->SetSBZT(1);
    sent->SetSBZT(2);
    sent->SetNSRZT(1);
    sent->SetLXDH("13800000001");
    sent->SetLZRQ(TDate(EncodeDate(2024, 3, 31)));
    Start({waiting, sent});
    auto readOnly = Editor(waiting.get());
    EXPECT_TRUE(readOnly->ReadOnly());
    EXPECT_FALSE(readOnly->Input("edtEdtBZ").Enabled);

    auto e = Editor(sent.get());
    EXPECT_EQ(e->Status(), 1);
    EXPECT_FALSE(e->SaveClick());
    EXPECT_EQ(Shown("ShowInfo").back(), "当前未修改信息，无需保存。");
    EXPECT_TRUE(e->CloseQuery()) << "nothing changed";
    e->SetStatus(0);
    ASSERT_TRUE(e->SaveClick()) << Hints(*e);
    EXPECT_EQ(Stored(sent.get(), "NSRZT"), "0");
    EXPECT_EQ(Stored(sent.get(), "SBZT"), "2") << "a status change alone keeps the state";

    auto other = Editor(sent.get());
    other->SetText("edtEdtBZ", "备注");
    kvhost::QueueUIAnswer("3");
    EXPECT_FALSE(other->CloseQuery());
    ASSERT_EQ(Shown("ShowChoice").size(), 1u);
    EXPECT_EQ(Shown("ShowChoice")[0], "提示消息|您的数据尚未保存,是否保存?|保存;不保存;取消");
    EXPECT_TRUE(other->CloseQuery()) << "no second question";
    EXPECT_EQ(Shown("ShowChoice").size(), 1u);
    ASSERT_TRUE(other->SaveClick()) << "the edits kept after \"取消\" can still be saved" << Hints(*other);
    EXPECT_EQ(Stored(sent.get(), "SBZT"), "0");
    EXPECT_EQ(Stored(sent.get(), "BZ"), "备注");
}

TEST_F(NsrEditLogic, AStoredNationalityThatBreaksTheTypeIsCorrected) {
    struct TCase {
        const char *Type, *Number, *Gj, *Shown;
        bool Foreign, Locked;
    };
    for (const TCase& c : {TCase{"201", "", "840", "中国", false, true}, TCase{"213", "12345678", "840", "中国台湾", true, true},
                           TCase{"238", "830000199001011234", "156", "中国台湾", true, true},
                           TCase{"208", "P1234567", "156", "", true, false}}) {
        SCOPED_TRACE(c.Type);
        install_->Exec("DELETE FROM ARU_NSRJCXXZB");
        IPtr<TNsrItem> p = c.Foreign ? ValidForeigner() : ValidPerson();
        p->SetZZLX(c.Type);
        if (*c.Number) p->SetZZHM(c.Number);
        p->SetGJ(c.Gj);
        p->SetSBZT(2);
        Start({p}, c.Foreign);
        kvhost::ClearUIRecords();
        auto e = Editor(p.get());
        EXPECT_TRUE(e->NationalityCorrected());
        EXPECT_EQ(e->Input("cbbEdtGJ").Text, c.Shown);
        EXPECT_EQ(e->Input("cbbEdtGJ").Enabled, !c.Locked);
        EXPECT_FALSE(e->SaveClick()) << "no edit: nothing to save";
        kvhost::QueueUIAnswer(c.Foreign ? "2" : "1");
        EXPECT_TRUE(e->CloseQuery()) << Hints(*e);
        EXPECT_EQ(Shown("ShowChoice").size(), 1u) << "the question comes without edits";
        if (!c.Foreign) {
            EXPECT_EQ(e->ModalResult(), 1) << "saved from the question";
            EXPECT_EQ(Stored(p.get(), "GJ"), "156");
            EXPECT_EQ(Stored(p.get(), "SBZT"), "0");
        }
    }
}

TEST_F(NsrEditLogic, TheNewHireSituationFollowsTheTypeAndTheHiringDate) {
    Start();
    auto e = Editor();
    struct TCase {
        const char *Kind, *Hired;
        bool Enabled;
    };
    for (const TCase& c : {TCase{"雇员", "2020-06-30", false}, TCase{"雇员", "2020-07-01", true},
                           TCase{"保险营销员", "2021-01-01", true}, TCase{"实习学生（全日制学历教育）", "2021-01-01", false}}) {
        SCOPED_TRACE(std::string(c.Kind) + c.Hired);
        e->SetText("cbbEdtRZSGLX", "雇员");
        e->SetText("dtpEdtRZSGRQ", "2022-01-01");
        e->LeaveInput("dtpEdtRZSGRQ");
        e->SetText("cbbEdtRZNDJYQK", "当年首次入职学生");
        e->SetText("dtpEdtRZSGRQ", c.Hired);
        e->LeaveInput("dtpEdtRZSGRQ");
        e->SetText("cbbEdtRZSGLX", c.Kind);
        EXPECT_EQ(e->Input("cbbEdtRZNDJYQK").Enabled, c.Enabled);
        EXPECT_EQ(e->Input("cbbEdtRZNDJYQK").Text, c.Enabled ? "当年首次入职学生" : "－请选择－");
    }
    e->SetText("cbbEdtRZSGLX", "其他");
    EXPECT_FALSE(e->Input("dtpEdtRZSGRQ").Mark);
    EXPECT_FALSE(e->Input("edtEdtLXDH").Mark);
    e->SetText("cbbEdtRZSGLX", "雇员");
    e->SetStatus(1);
    EXPECT_TRUE(e->Input("dtpEdtRZSGRQ").Mark);
    EXPECT_TRUE(e->Input("dtpEdtLZRQ").Mark);
    EXPECT_TRUE(e->Input("edtEdtLXDH").Mark);
}

TEST_F(NsrEditLogic, HiddenForeignInputsAreStillCheckedInTheDomesticLayout) {
    Start();
    auto e = Editor();
    TypeResident(*e, ResidentNumber("110105491231011"));
    TNsrInput& other = e->Input("edtEdtWJR_QTZZHM");
    ASSERT_FALSE(other.Visible);
    other.Text = "X1";
    EXPECT_FALSE(e->SaveClick());
    EXPECT_FALSE(e->Input("cbbEdtWJR_QTZZLX").Hint.empty());
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "1=1"), 0);
}

TEST_F(NsrEditLogic, AMobileNumberOfAnotherPersonAsksAndNoStopsTheSave) {
    IPtr<TNsrItem> stored = ValidPerson("张三");
    Start({stored});
    auto e = Editor();
    TypeResident(*e, ResidentNumber("110105491231011"));
    e->SetText("edtEdtLXDH", stored->GetLXDH());
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(e->SaveClick());
    EXPECT_EQ(Shown("AskYesNo").at(0), "当前手机号码已被[张三：" + stored->GetZZHM() + "]使用，请确认是否采集正确？");
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "1=1"), 1);
}

TEST_F(NsrEditLogic, TheTaxReasonsAreTickedAsNamesAndStoredAsCodes) {
    IPtr<TNsrItem> p = ValidForeigner();
    Start({p}, true);
    auto e = Editor(p.get());
    EXPECT_EQ(e->Input("edtEdtWJR_SSSY").Text, "任职受雇");
    e->OpenReasons();
    e->ToggleReason("转让财产");
    EXPECT_EQ(e->Input("edtEdtWJR_SSSY").Text, "任职受雇,转让财产");
    e->ToggleReason("任职受雇");
    e->ToggleReason("转让财产");
    e->CloseReasons();
    EXPECT_EQ(e->Input("edtEdtWJR_SSSY").Text, "－请选择－");
    EXPECT_FALSE(e->Input("edtEdtWJR_SSSY").Hint.empty()) << "the reason is required";
    e->OpenReasons();
    e->ToggleReason("其他");
    e->ToggleReason("任职受雇");
    e->CloseReasons();
    ASSERT_TRUE(e->SaveClick()) << Hints(*e);
    EXPECT_EQ(install_->Value("SELECT WJR_SSSY FROM ARU_NSRJCXXFB WHERE NSRID = '" + p->GetNSRID() + "'"), "10,90");
}

TEST_F(NsrEditLogic, TheBankAccountIconFollowsItsVerificationState) {
    struct TCase {
        std::string Account;
        int State;
        bool Visible;
        int Picture;
        std::string Hint;
    };
    for (const TCase& c : {TCase{"", 2, false, 0, ""}, TCase{"6222000011112222", 2, true, 1, "验证通过"},
                           TCase{"6222000011112222", 3, true, 2,
                                 "可能不是纳税人本人正确的卡号，或其他原因。此状态不影响扣缴申报业务。"},
                           TCase{"6222000011112222", 0, true, 0, "待验证"}}) {
        SCOPED_TRACE(c.State);
        install_->Exec("DELETE FROM ARU_NSRJCXXZB");
        IPtr<TNsrItem> p = ValidPerson();
        p->SetYHZH(c.Account);
        p->SetYHZH_YZZT(c.State);
        Start({p});
        auto e = Editor(p.get());
        EXPECT_EQ(e->BankIcon().Visible, c.Visible);
        if (!c.Visible) continue;
        EXPECT_EQ(e->BankIcon().Picture, c.Picture);
        EXPECT_EQ(e->BankIcon().Hint, c.Hint);
    }
}

}  // namespace
}  // namespace kv::test
