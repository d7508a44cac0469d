// The special situations of persons over the loopback simulator: the
// rules of an added person, the look-up at the tax authority in both
// cases, the save, the update of an identity from the merged archive and
// the deletion of a duplicate.
#include "NsrCloudTestUtil.h"
#include "UI/HeadlessUI.h"
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>

#include "ViewTestSupport.h"
#include "f_FrmAddSFZYCRYView.h"

namespace kv::test {
namespace {

using taxsim::json;

constexpr const char* kAbnormal = "110105491231002";  // 15 digits: outside the general coding rule

class AddSFZYCRY : public NsrCloud {
protected:
    void SetUp() override {
        NsrCloud::SetUp();
        kvhost::ClearUIRecords();
    }
    void TearDown() override {
        kvhost::ClearUIRecords();
        NsrCloud::TearDown();
    }
    std::unique_ptr<TSFZYCRYLogic> NewLogic(const std::vector<IPtr<TNsrItem>>& stored = {}) {
        Load(stored);
        auto logic = std::make_unique<TSFZYCRYLogic>(IPtr<ITaxNsrManager>(manager_.get()));
        logic->Today = [] { return EncodeDate(2026, 12, 18); };
        return logic;
    }
    // Case 1 with an employee's inputs.
    static void FillCase1(TSFZYCRYLogic& logic, const std::string& name, const std::string& number) {
        logic.SetCase(1);
        logic.In.XM = name;
        logic.In.ZZHM = number;
        logic.In.SFGY = "雇员";
        logic.In.LXDH = "13800000000";
        logic.In.RZSGRQ = EncodeDate(2024, 1, 1);
    }
    // Case 2's first step of a holder of a taxpayer number.
    static void FillCase2(TSFZYCRYLogic& logic, const std::string& nsrsbh, const std::string& name,
                          const std::string& country) {
        logic.SetCase(2);
        logic.In.NSRSBH = nsrsbh;
        logic.In.XM = name;
        logic.In.GJ = country;
        logic.In.SFGY = "雇员";
        logic.In.LXDH = "13900000000";
        logic.In.RZSGRQ = EncodeDate(2024, 1, 1);
        logic.SetMarksByKind();
    }
    static std::string Last(const char* kind = "ShowInfo") {
        std::string last;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) last = r.Text;
        return last;
    }
    static json Registered(const char* type, const std::string& number, const char* name, const char* gj,
                           const char* nsrsbh = "", const char* zrrdah = "") {
        return {{"sfzjlxDm", type}, {"sfzjhm", number}, {"zwxm", name}, {"gj", gj}, {"nsrsbh", nsrsbh},
                {"zrrdah", zrrdah}, {"xbDm", "2"},     {"csd", gj}};
    }
};

TEST_F(AddSFZYCRY, AnAddedPersonPassesTheRulesInOrder) {
    auto logic = NewLogic();
    struct TCase {
        const char *Name, *Number, *Type, *Phone;
        bool HireDate;
        const char* Message;
    };
    const std::string valid = ResidentNumber();
    const TCase cases[] = {
        {"张三", valid.c_str(), "雇员", "13800000000", true, "该人员可直接通过【添加】功能进行维护，无需通过本功能进行处理。"},
        {"张三", "1234567890123456789012345678901", "雇员", "13800000000", true, "人员[证件号码]长度不能超过30位。"},
        {"", kAbnormal, "雇员", "13800000000", true, "人员[姓名]未填写。"},
        {"张三", "", "雇员", "13800000000", true, "人员[证件号码]未填写。"},
        {"张三", kAbnormal, "－请选择－", "13800000000", true, "人员【任职受雇从业类型】未选择。"},
        {"张三", kAbnormal, "雇员", "", true, "请填写以1开头的11位手机号码。"},
        {"张三", kAbnormal, "雇员", "23800000000", true, "请填写以1开头的11位手机号码。"},
        {"张三", kAbnormal, "雇员", "13800000000", false, "人员[任职受雇从业日期]未填写。"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        FillCase1(*logic, c.Name, c.Number);
        logic->In.SFGY = c.Type;
        logic->In.LXDH = c.Phone;
        if (!c.HireDate) logic->In.RZSGRQ = TDateTime(kEmptyDate);
        logic->SetDataToNsrItem();
        EXPECT_EQ(logic->NsrItemVerify(logic->AddRecord()), -1);
        EXPECT_EQ(logic->AddRecord()->GetLastError()->GetErrorMsg(), c.Message);
        EXPECT_EQ(logic->AddRecord()->GetLastError()->GetErrorCode(), 1);
    }
    FillCase1(*logic, "张三", kAbnormal);
    logic->SetDataToNsrItem();
    EXPECT_EQ(logic->NsrItemVerify(logic->AddRecord()), 0);
    EXPECT_TRUE(Bodies("NP002").empty()) << "the rules ask nobody";
}

TEST_F(AddSFZYCRY, CaseOneLooksThePersonUpAndSavesIt) {
    auto logic = NewLogic();
    FillCase1(*logic, "张三", kAbnormal);
    EXPECT_FALSE(logic->Save()) << "unknown at the tax authority";
    EXPECT_NE(Last().find("未从税务局端查询到该人员的身份信息"), std::string::npos) << Last();
    EXPECT_FALSE(logic->Saved());

    Control({{"persons", json::array({Registered("201", kAbnormal, "张三", "156")})}});
    FillCase1(*logic, "张三", kAbnormal);
    ASSERT_TRUE(logic->Save()) << Last();
    EXPECT_EQ(Last(), "保存成功，请及时【报送】人员信息。");
    EXPECT_TRUE(logic->Saved());
    EXPECT_EQ(Bodies("NP002").back()["sfzjhm"], kAbnormal);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", std::string("ZZHM='") + kAbnormal + "' AND ZZLX='201'"), 1);
    EXPECT_EQ(logic->In.XM, "") << "the inputs are cleared";
    EXPECT_EQ(logic->Case(), 1);

    // The next person is a record of its own.
    const std::string second = "110105491231003";
    Control({{"persons", json::array({Registered("201", kAbnormal, "张三", "156"), Registered("201", second, "李四", "156")})}});
    FillCase1(*logic, "李四", second);
    ASSERT_TRUE(logic->Save()) << Last();
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB"), 2);
}

TEST_F(AddSFZYCRY, APersonTheAuthorityDidNotCollectIsRefusedInEitherCase) {
    auto logic = NewLogic();
    logic->VerifySFZYCRYInfo = [](int, INsrItems*, IProgressView*) { return 0; };  // answered without "sfbmd"
    FillCase1(*logic, "张三", kAbnormal);
    EXPECT_FALSE(logic->Save());
    EXPECT_EQ(Last(), "该人员未在税务局采集过人员信息，请通知其本人先前往办税服务厅进行信息采集，办理完毕后再通过该功能进行添加。");
    FillCase2(*logic, "91N1", "张三", "中国");
    EXPECT_FALSE(logic->NextStep());
    EXPECT_EQ(Last(), "未查询到该人员的采集信息，请核对纳税人识别号、姓名和国籍是否填写正确。");
    EXPECT_EQ(logic->Step(), 1) << "a failed look-up keeps the first step";
    EXPECT_FALSE(logic->Saved());
}

TEST_F(AddSFZYCRY, CaseTwoOfAChineseNationalAsksNoForeignersFields) {
    auto logic = NewLogic();
    Control({{"persons", json::array({Registered("227", "E1234567", "张三", "156", "91N1", "1001")})}});
    FillCase2(*logic, "91N1", "张三", "中国");
    logic->In.CSD = "美国";
    logic->In.SCRJSJ = EncodeDate(2020, 1, 1);
    const TSFZYCRYMarks marks = logic->SetMarksByKind();
    EXPECT_FALSE(marks.CSDEnabled || marks.EntryDatesEnabled || marks.SSSY || marks.CSD);
    EXPECT_TRUE(marks.RZSGRQ && marks.LXDH);
    EXPECT_EQ(logic->In.CSD, "");
    EXPECT_EQ(logic->In.SCRJSJ.Value, kEmptyDate);
    EXPECT_EQ(logic->Height(), 550);
    ASSERT_TRUE(logic->NextStep()) << Last();
    EXPECT_EQ(logic->Step(), 2);
    EXPECT_TRUE(logic->ShowsOther());
    EXPECT_FALSE(logic->FirstInputsEnabled());
    EXPECT_EQ(logic->Height(), 740);
    EXPECT_EQ(logic->In.XB, "女") << "the authority's sex shown";
    EXPECT_EQ(Bodies("NP002").back()["nsrsbh"], "91N1");
    logic->In.CSNY = EncodeDate(1990, 5, 1);
    ASSERT_TRUE(logic->Save()) << Last();
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "ZZHM='E1234567' AND COALESCE(NSRSBH, '') = ''"), 1)
        << "saved without the typed taxpayer number";
}

TEST_F(AddSFZYCRY, AForeignEmployeeMustLeaveAfterEntering) {
    auto logic = NewLogic();
    Control({{"persons", json::array({Registered("208", "P7654321", "JOHN SMITH", "840", "91N2", "1002")})}});
    FillCase2(*logic, "91N2", "JOHN SMITH", "美国");
    logic->In.SSSY = logic->TaxReasons().front();
    const TSFZYCRYMarks marks = logic->SetMarksByKind();
    EXPECT_TRUE(marks.CSDEnabled && marks.SCRJSJ && marks.YJLJSJ && marks.SSSY);
    ASSERT_TRUE(logic->NextStep()) << Last();
    logic->In.CSNY = EncodeDate(1980, 5, 6);
    logic->In.SCRJSJ = EncodeDate(2024, 6, 1);
    logic->In.YJLJSJ = EncodeDate(2024, 5, 31);
    EXPECT_FALSE(logic->Save());
    EXPECT_EQ(Last(), "人员[预计离境时间]必须大于[首次入境时间]。");
    logic->In.YJLJSJ = TDateTime(kEmptyDate);
    EXPECT_FALSE(logic->Save());
    EXPECT_EQ(Last(), "境外雇员的[预计离境时间]不能为空。");
    logic->In.YJLJSJ = EncodeDate(2026, 6, 1);
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(logic->PriorStep()) << "the clerk keeps the step";
    ASSERT_TRUE(logic->Save()) << Last();
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "ZZHM='P7654321' AND GJ='840'"), 1);
}

class UpdateSFZYCRY : public AddSFZYCRY {
protected:
    // A submitted resident with archive number 1001 whose archive also holds a passport.
    void SetUp() override {
        AddSFZYCRY::SetUp();
        person_ = ValidPerson("张三");
        person_->SetZRRDZDAH("1001");
        person_->SetSBZT(2);
        const json passport = {{"sfzjlxDm", "227"}, {"sfzjhm", "E1234567"}, {"xm", "张三"}, {"gjhdqszDm", "156"},
                               {"nsrsbh", ""}, {"jybz", "1"}, {"csrq", ""}};
        const json card = {{"sfzjlxDm", "201"}, {"sfzjhm", ResidentNumber("110105491231038")}, {"xm", "张三"},
                           {"gjhdqszDm", "156"}, {"jybz", "1"}, {"csrq", ""}};
        Control({{"persons", json::array({json{{"sfzjlxDm", "201"}, {"sfzjhm", person_->GetZZHM()}, {"zrrdah", "1001"},
                                               {"zwxm", "张三"}, {"gj", "156"}, {"otherIds", json::array({card, passport})}}})},
                 {"merged", json{{"1001", json::array({"1001"})}}}});
    }
    // The picker chooses the first identity of the type.
    std::unique_ptr<TSFZYCRYLogic> OnPage(int page, const std::vector<IPtr<TNsrItem>>& stored,
                                          const std::string& type = "201") {
        auto logic = NewLogic(stored);
        logic->ShowPage(page);
        logic->SelectNsrInfo = [type](INsrItems* items) {
            for (int i = 0; i < items->GetCount(); ++i)
                if (items->GetNsrItem(i)->GetZZLX() == type) return items->GetNsrItem(i);
            return IPtr<INsrItem>();
        };
        return logic;
    }
    void Choose(TSFZYCRYLogic& logic, INsrItem* n) {
        logic.ChoosePerson(manager_->GetNsrItemByNsrid(n->GetNSRID()).get());
    }
    IPtr<TNsrItem> person_;
};

TEST_F(UpdateSFZYCRY, OnlyASubmittedPersonWithoutPendingFeedbackIsUpdated) {
    IPtr<TNsrItem> waiting = ValidPerson("李四", "110105491231011"), fresh = ValidPerson("王五", "110105491231020");
    waiting->SetZRRDZDAH("1009"), waiting->SetSBZT(1);
    auto logic = OnPage(TSFZYCRYLogic::pgUpdate, {person_, waiting, fresh});
    EXPECT_EQ(logic->Height(), 386);
    ASSERT_EQ(logic->NameChoices().size(), 3u);
    std::vector<std::string> numbers;
    for (const TNsrChoice& c : logic->NumberChoices()) numbers.push_back(c.Text);
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), person_->GetZZHM() + "[张三]"), numbers.end());
    logic->Update();
    EXPECT_EQ(Last(), "请先确定要更新的人员信息。");
    Choose(*logic, waiting.get());
    logic->Update();
    EXPECT_EQ(Last(), "该人员当前为报送状态为待反馈，不允许更新，请先获取反馈。");
    Choose(*logic, fresh.get());
    logic->Update();
    EXPECT_EQ(Last(), "该人员尚未报送成功过，可直接修改人员信息，无需更新。");
    EXPECT_TRUE(Bodies("NP004").empty());
}

TEST_F(UpdateSFZYCRY, AChosenIdentityReplacesThePersonsAndTheOldArchiveNumberIsMerged) {
    auto logic = OnPage(TSFZYCRYLogic::pgUpdate, {person_});
    // The archive's identity under another archive number.
    logic->SelectNsrInfo = [](INsrItems* items) {
        IPtr<INsrItem> chosen = items->GetNsrItem(0);
        chosen->SetZRRDZDAH("1005");
        return chosen;
    };
    Choose(*logic, person_.get());
    logic->Update();
    EXPECT_EQ(Last(), "更新成功。");
    EXPECT_TRUE(logic->Saved());
    EXPECT_EQ(Stored(person_.get(), "ZZLX"), "201");
    EXPECT_EQ(Stored(person_.get(), "ZZHM"), ResidentNumber("110105491231038"));
    EXPECT_EQ(Stored(person_.get(), "ZRRDZDAH"), "1005");
    EXPECT_EQ(Stored(person_.get(), "BDDAH"), "1001");
}

TEST_F(UpdateSFZYCRY, AnIdentityOfAnotherLocalPersonOrAnotherClassIsRefused) {
    IPtr<TNsrItem> holder = ValidPerson("张三", "110105491231011");
    holder->SetZRRDZDAH("1007");
    auto logic = OnPage(TSFZYCRYLogic::pgUpdate, {person_, holder});
    logic->SelectNsrInfo = [](INsrItems* items) {
        IPtr<INsrItem> chosen = items->GetNsrItem(0);
        chosen->SetZRRDZDAH("1007");  // the archive another local person holds
        return chosen;
    };
    Choose(*logic, person_.get());
    logic->Update();
    EXPECT_EQ(Last(), "更新失败，该人员存在其他身份信息（[证件类型：居民身份证][证件号码：" + holder->GetZZHM() +
                          "]），请对该条记录进行操作。");

    auto passport = OnPage(TSFZYCRYLogic::pgUpdate, {}, "227");
    Choose(*passport, person_.get());
    passport->Update();
    EXPECT_EQ(Last(), "更新失败，系统中采集的是境内人员的【居民身份证】，不支持更新为境外人员的【中国护照】。");

    IPtr<TNsrItem> foreigner = ValidForeigner("JOHN SMITH", "P1234567");
    foreigner->SetZRRDZDAH("2001");
    Control({{"persons", json::array({json{{"sfzjlxDm", "208"}, {"sfzjhm", "P1234567"}, {"zrrdah", "2001"},
                                           {"ywxm", "JOHN SMITH"}, {"gj", "840"},
                                           {"otherIds", json::array({json{{"sfzjlxDm", "201"}, {"sfzjhm", ResidentNumber("110105491231029")},
                                                                          {"xm", "约翰"}, {"gjhdqszDm", "156"}, {"jybz", "1"}}})}}})}});
    auto other = OnPage(TSFZYCRYLogic::pgUpdate, {foreigner});
    Choose(*other, foreigner.get());
    other->Update();
    EXPECT_EQ(Last(), "更新失败，系统中采集的是境外人员的【外国护照】，不支持更新为境内人员的【居民身份证】。");
    EXPECT_FALSE(other->UpdateRecord()->GetZZLX() == "201");
}

TEST_F(UpdateSFZYCRY, ADuplicateNeedsAnArchiveNumberAndAFailureMakesTheResultFalse) {
    IPtr<TNsrItem> fresh = ValidPerson("王五", "110105491231020");
    auto logic = OnPage(TSFZYCRYLogic::pgDelete, {person_, fresh});
    EXPECT_EQ(logic->Height(), 427);
    EXPECT_FALSE(logic->UpdateEnabled()) << "确定 waits for a person";
    Choose(*logic, fresh.get());
    EXPECT_FALSE(logic->UpdateEnabled());
    EXPECT_EQ(Last(), "该人员尚未报送成功过，无法使用该功能。");
    Choose(*logic, person_.get());
    EXPECT_TRUE(logic->UpdateEnabled());
    logic->Update();
    EXPECT_EQ(Last(), "删除失败，该人员为主档案身份信息，不允许删除。");
    EXPECT_FALSE(logic->Saved());
}

TEST_F(UpdateSFZYCRY, ASuccessfulAddThenAFailedUpdateAnswersFalse) {
    auto logic = OnPage(TSFZYCRYLogic::pgAdd, {person_});
    const std::string other = "110105800101050";  // not the stored person's old-style number
    Control({{"persons", json::array({Registered("201", other, "赵六", "156")})}});
    FillCase1(*logic, "赵六", other);
    ASSERT_TRUE(logic->Save()) << Last();
    EXPECT_TRUE(logic->Saved());
    logic->ShowPage(TSFZYCRYLogic::pgUpdate);
    Choose(*logic, person_.get());
    sim_.InjectFault(taxsim::TFault::Fail, 10);
    logic->Update();
    EXPECT_FALSE(logic->Saved()) << Last();
}

TEST_F(UpdateSFZYCRY, TheDialogFollowsTheCaseAndThePage) {
    EnsureViewApplication();
    Load({person_});
    bool checked = false;
    SetKitModalRunner([&](QDialog& d) {
        auto& f = static_cast<TfrmAddSFZYCRYView&>(d);
        EXPECT_TRUE(f.rbSFZ->isChecked());
        EXPECT_TRUE(f.pnlZJXX->isVisibleTo(&f) && !f.pnlNSRSBH->isVisibleTo(&f) && !f.btnStep->isVisibleTo(&f));
        EXPECT_EQ(f.edtZZLX->text(), "居民身份证");
        EXPECT_EQ(f.height(), 500);
        f.rbNSRSBH->click();
        EXPECT_TRUE(f.pnlNSRSBH->isVisibleTo(&f) && f.pnlGJ->isVisibleTo(&f) && !f.pnlZJXX->isVisibleTo(&f));
        EXPECT_TRUE(f.btnStep->isVisibleTo(&f) && !f.btnSave->isVisibleTo(&f));
        EXPECT_EQ(f.btnStep->text(), "下一步");
        f.cbbEdtSFGY->setCurrentText("雇员");
        EXPECT_TRUE(f.Mark(f.edtLXDH)->isVisibleTo(&f));
        // The tax reasons: ticked rows joined into the edit, closed by a click elsewhere.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(f.edtEdtSSSY, &press);
        EXPECT_TRUE(f.pnlSSSY->isVisibleTo(&f));
        EXPECT_GE(f.VSTSSSY->count(), 2);
        if (f.VSTSSSY->count() >= 2) {
            f.VSTSSSY->item(0)->setCheckState(Qt::Checked);
            f.VSTSSSY->item(1)->setCheckState(Qt::Checked);
            EXPECT_EQ(f.edtEdtSSSY->text(), f.VSTSSSY->item(0)->text() + "," + f.VSTSSSY->item(1)->text());
        }
        QCoreApplication::sendEvent(f.edtXM, &press);
        EXPECT_FALSE(f.pnlSSSY->isVisibleTo(&f));
        QCoreApplication::sendEvent(f.edtEdtSSSY, &press);
        QEvent left(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &left);
        EXPECT_FALSE(f.pnlSSSY->isVisibleTo(&f)) << "leaving the application closes the list";
        f.pgControl->setCurrentIndex(TSFZYCRYLogic::pgDelete);
        EXPECT_EQ(f.btnUpdate->text(), "确定");
        EXPECT_FALSE(f.btnUpdate->isEnabled());
        EXPECT_EQ(f.edtEdtXM->Items().Count(), 1);
        emit f.edtEdtXM->CompleteSelect(f.Logic().NameChoices().at(0).Item.get());
        EXPECT_TRUE(f.btnUpdate->isEnabled());
        f.btnUpdate->click();
        EXPECT_EQ(Last(), "删除失败，该人员为主档案身份信息，不允许删除。");
        EXPECT_EQ(f.edtEdtXM->Text(), "张三") << "a refused deletion keeps the person chosen";
        EXPECT_EQ(f.edtEdtZZLX->text(), "居民身份证");
        EXPECT_EQ(f.edtEdtXM->Items().Count(), 1);
        f.pgControl->setCurrentIndex(TSFZYCRYLogic::pgAdd);
        EXPECT_TRUE(f.rbSFZ->isChecked()) << "page 1 opens on case 1";
        checked = true;
        f.reject();
        return f.result();
    });
    EXPECT_FALSE(ShowAddSFZYCRYView(nullptr, manager_.get()));
    SetKitModalRunner({});
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace kv::test
