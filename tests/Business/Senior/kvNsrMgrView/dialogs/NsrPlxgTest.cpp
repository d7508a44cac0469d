// The batch change: the properties offered, the checks of each input
// against the selected persons, the value and format handed back, the tip
// on the abnormal status, the dialog offscreen, and the leaving dates the
// staff list writes with the status and takes back when the change fails.
#include "NsrMgrViewTestUtil.h"
#include "f_CodeDictIntf.h"
#include "f_UserConfigIntf.h"
#include "f_frmNsrPlxg.h"

namespace kv::test {
namespace {

class NsrPlxg : public NsrViewFixture {
protected:
    void SetUp() override {
        NsrViewFixture::SetUp();
        SetKitModalRunner({});
    }
    void TearDown() override {
        SetKitModalRunner({});
        NsrViewFixture::TearDown();
    }
    // Persons 1..n loaded; the selected ones by number.
    IPtr<INsrItems> Selected(std::initializer_list<int> numbers) {
        EXPECT_EQ(manager_->Init(nullptr, nullptr), 0);
        IPtr<INsrItems> list = manager_->NewNsrItems();
        for (int i : numbers) list->AddNsr(manager_->GetNsrItemByNsrid("N" + IntToStr(i)).get());
        return list;
    }
    static int IndexOf(const TNsrPlxgLogic& logic, const std::string& prop) {
        for (size_t i = 0; i < logic.Props().size(); ++i)
            if (logic.Props()[i].PropName == prop) return int(i);
        return -1;
    }
    static int ChoiceOf(const TNsrPlxgLogic& logic, const std::string& name) {
        for (size_t i = 0; i < logic.Choices().size(); ++i)
            if (logic.Choices()[i] == name) return int(i);
        return -1;
    }
};

TEST_F(NsrPlxg, OffersTheColumnsPropertiesInOrderAndCountsTheSelection) {
    StorePersons(2);
    IPtr<INsrItems> selected = Selected({1, 2});
    TNsrPlxgLogic all(IPtr<ITaxNsrManager>(manager_.get()), selected);
    std::vector<std::string> names;
    for (const TPlxgProp& p : all.Props()) names.push_back(p.PropName);
    EXPECT_EQ(names, (std::vector<std::string>{"GH", "NSRZT", "RZSGRQ", "LZRQ", "XL", "KHYH"}));
    EXPECT_EQ(all.SelectedText(), "已选择人数      2人");
    IPtr<IColumnInfos> columns = manager_->GetColunms();
    columns->Delete(columns->IndexOfPropName("KHYH"));
    TNsrPlxgLogic without(IPtr<ITaxNsrManager>(manager_.get()), selected);
    EXPECT_EQ(IndexOf(without, "KHYH"), -1) << "a property the columns lack is not offered";
    EXPECT_EQ(without.Props().size(), 5u);
}

TEST_F(NsrPlxg, EachPropertyGivesItsValueAndFormat) {
    StorePersons(2);
    IPtr<INsrItems> selected = Selected({1, 2});
    const std::string xlName = GetCodeDictService()->GetXELICodeDict()->GetNameByCode("20").Text();
    ASSERT_FALSE(xlName.empty());
    struct TCase {
        const char *Prop, *Prefix, *Start, *Choice, *Answer;
        bool Ok;
        const char *Value, *Format, *Shown;
    };
    const TCase cases[] = {
        {"GH", "RD", "0001", "", "", true, "RD0001", "%q", ""},
        {"GH", " ", "", "", "yes", true, "", "%q", ""},
        {"GH", "", "", "", "no", false, "", "", ""},
        {"GH", "RD", "0A01", "", "", false, "", "", "请输入正确的工号顺序号！"},
        {"NSRZT", "", "", "", "", false, "", "", "请选择人员状态的属性值！"},
        {"XL", "", "", "XL", "", true, "20", "%q", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Prop) + " " + c.Start);
        kvhost::ClearUIRecords();
        if (*c.Answer) kvhost::QueueUIAnswer(c.Answer);
        TNsrPlxgLogic logic(IPtr<ITaxNsrManager>(manager_.get()), selected);
        logic.ChooseProp(IndexOf(logic, c.Prop));
        logic.Prefix = c.Prefix, logic.StartNumber = c.Start;
        if (*c.Choice) logic.ChooseValue(ChoiceOf(logic, xlName));
        EXPECT_EQ(logic.Confirm(), c.Ok);
        if (c.Ok) {
            EXPECT_EQ(logic.Result().PropName, c.Prop);
            EXPECT_EQ(logic.Result().Value, c.Value);
            EXPECT_EQ(logic.Result().Format, c.Format);
        }
        if (*c.Shown) {
            EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{c.Shown});
        }
    }
    TNsrPlxgLogic none(IPtr<ITaxNsrManager>(manager_.get()), selected);
    kvhost::ClearUIRecords();
    EXPECT_FALSE(none.Confirm());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请选择待修改属性！"});
    EXPECT_EQ(none.FocusName(), "cbxEditProp");
}

TEST_F(NsrPlxg, DatesAreCheckedAgainstEveryPersonsHireAndLeavingDates) {
    StorePersons(1, {{"XM", "'张三'"}, {"ZZHM", "'Z1'"}, {"RZSGRQ", "'2024-03-01'"}, {"LZRQ", "'2024-06-30'"}});
    IPtr<INsrItems> selected = Selected({1});
    TNsrPlxgLogic logic(IPtr<ITaxNsrManager>(manager_.get()), selected);
    logic.ChooseProp(IndexOf(logic, "LZRQ"));
    EXPECT_TRUE(logic.ShowsDate());
    EXPECT_FALSE(logic.Confirm());
    EXPECT_EQ(Shown("ShowInfo").back(), "请填写纳税人正确的离职日期！");
    logic.Date = EncodeDate(2024, 3, 1);
    EXPECT_TRUE(logic.Confirm()) << "a leaving date on the hire date passes";
    EXPECT_EQ(logic.Result().Value, "2024-03-01");
    EXPECT_EQ(logic.Result().Format, "%q");
    logic.Date = EncodeDate(2024, 2, 29);
    EXPECT_FALSE(logic.Confirm());
    EXPECT_EQ(Shown("ShowInfo").back(), "纳税人姓名[张三]证件号码[Z1], [离职日期]必须晚于[任职受雇从业日期]！\r\n");

    logic.ChooseProp(IndexOf(logic, "RZSGRQ"));
    logic.Date = EncodeDate(2024, 6, 30);
    EXPECT_FALSE(logic.Confirm()) << "a hire date on the leaving date is refused";
    EXPECT_EQ(Shown("ShowInfo").back(), "纳税人姓名[张三]证件号码[Z1], [离职日期]必须大于[任职受雇从业日期]！\r\n");
    EXPECT_EQ(logic.FocusName(), "dtpEdtProp");
    logic.Date = EncodeDate(2024, 6, 29);
    EXPECT_TRUE(logic.Confirm());
    EXPECT_EQ(logic.Result().Value, "2024-06-29");
}

TEST_F(NsrPlxg, TheStatusCarriesTheLeavingDateWithoutTouchingTheRecords) {
    StorePersons(2, {{"RZSGRQ", "'2024-03-01'"}, {"LZRQ", "'2024-06-30'"}});
    IPtr<INsrItems> selected = Selected({1, 2});
    kvhost::SetDefaultUIAnswer("");
    TNsrPlxgLogic logic(IPtr<ITaxNsrManager>(manager_.get()), selected);
    logic.ChooseProp(IndexOf(logic, "NSRZT"));
    ASSERT_GE(logic.Choices().size(), 2u);
    logic.ChooseValue(ChoiceOf(logic, "非正常"));
    EXPECT_TRUE(logic.ShowsLZRQ());
    EXPECT_FALSE(logic.ShowsClearLZRQ());
    EXPECT_FALSE(logic.Confirm());
    EXPECT_EQ(Shown("ShowInfo").back(), "请选择离职日期。");
    logic.LeavingDate = EncodeDate(2024, 3, 1);
    EXPECT_FALSE(logic.Confirm()) << "not after the hire date";
    logic.LeavingDate = EncodeDate(2024, 8, 31);
    ASSERT_TRUE(logic.Confirm());
    EXPECT_EQ(logic.Result().Value, "1");
    EXPECT_EQ(logic.Result().Format, "%s");
    ASSERT_TRUE(logic.Result().LZRQ);
    EXPECT_EQ(*logic.Result().LZRQ, EncodeDate(2024, 8, 31));
    EXPECT_EQ(IsoDate(selected->GetNsrItem(0)->GetLZRQ()), "2024-06-30") << "the dialog changes no record";

    logic.ChooseValue(ChoiceOf(logic, "正常"));
    EXPECT_TRUE(logic.ShowsClearLZRQ());
    EXPECT_FALSE(logic.ShowsLZRQ());
    logic.ClearLZRQ = true;
    ASSERT_TRUE(logic.Confirm());
    EXPECT_EQ(logic.Result().Value, "0");
    ASSERT_TRUE(logic.Result().LZRQ);
    EXPECT_EQ(logic.Result().LZRQ->Value, kEmptyDate);
    logic.ClearLZRQ = false;
    ASSERT_TRUE(logic.Confirm());
    EXPECT_FALSE(logic.Result().LZRQ) << "unticked: the leaving dates stay";
}

TEST_F(NsrPlxg, TheAbnormalTipShowsOnceAndOnlyOverANormalPerson) {
    StorePersons(1, {{"NSRZT", "1"}});
    StorePersons(1, {{"NSRZT", "0"}}, false, 2);
    GetGlobalUserConfig()->WriteValue("NoTip", TNsrPlxgLogic::kTipKey, "-1");
    const auto choose = [&](std::initializer_list<int> numbers) {
        TNsrPlxgLogic logic(IPtr<ITaxNsrManager>(manager_.get()), Selected(numbers));
        logic.ChooseProp(IndexOf(logic, "NSRZT"));
        logic.ChooseValue(ChoiceOf(logic, "非正常"));
        return Shown("ShowWithCheck").size();
    };
    EXPECT_EQ(choose({1}), 0u) << "no normal person selected";
    kvhost::QueueUIAnswer("unchecked");
    EXPECT_EQ(choose({1, 2}), 1u);
    EXPECT_EQ(Shown("ShowWithCheck").front(),
              "【非正常】人员无法填写工资、全年奖金及其他工资薪金收入信息。|下次不再提示。");
    kvhost::QueueUIAnswer("checked");
    EXPECT_EQ(choose({2}), 2u) << "not ticked: shown again";
    EXPECT_EQ(GetGlobalUserConfig()->ReadValue("NoTip", TNsrPlxgLogic::kTipKey, "-1"), "0");
    EXPECT_EQ(choose({2}), 2u) << "never again once ticked";
}

TEST_F(NsrPlxg, TheDialogHandsTheJobNumbersBack) {
    StorePersons(2);
    IPtr<INsrItems> selected = Selected({1, 2});
    bool dateHidden = false;
    SetKitModalRunner([&](QDialog& d) {
        auto& dialog = static_cast<TfrmNsrPlxg&>(d);
        dialog.cbxEditProp->setCurrentIndex(0);
        dateHidden = !dialog.dtpEdtProp->isVisibleTo(&dialog) && !dialog.cbxProp->isVisibleTo(&dialog) &&
                     dialog.edtProp2->isVisibleTo(&dialog);
        dialog.edtProp->setText("RD");
        dialog.edtProp2->setText("0A01");
        dialog.btnOK->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        dialog.edtProp2->setText("0001");
        dialog.btnOK->click();
        return dialog.result();
    });
    std::string prop = "x", value = "x", format = "x";
    std::optional<TDateTime> lzrq;
    ASSERT_TRUE(ExecuteNsrPlxg(nullptr, manager_.get(), selected.get(), prop, value, format, lzrq));
    EXPECT_TRUE(dateHidden);
    EXPECT_EQ(prop, "GH");
    EXPECT_EQ(value, "RD0001");
    EXPECT_EQ(format, "%q");
    SetKitModalRunner([](QDialog& d) { return d.reject(), d.result(); });
    EXPECT_FALSE(ExecuteNsrPlxg(nullptr, manager_.get(), selected.get(), prop, value, format, lzrq));
    EXPECT_EQ(prop + value + format, "") << "emptied when nothing was saved";
}

TEST_F(NsrPlxg, TheListWritesTheLeavingDateOnlyWithASuccessfulChange) {
    StorePersons(3, {{"RZSGRQ", "'2024-03-01'"}, {"LZRQ", "'2024-06-30'"}});
    install_->Exec("UPDATE ARU_NSRJCXXZB SET SBZT = 1 WHERE NSRID = 'N3'");
    auto logic = NewLogic();
    logic->LoadData(false);
    std::string changedProp = "NSRZT", status = "1";
    TDateTime leaving = EncodeDate(2024, 9, 30);
    logic->Dialogs().BatchChange = [&](INsrItems*, std::string& prop, std::string& value, std::string& format,
                                       std::optional<TDateTime>& lzrq) {
        prop = changedProp, value = status, format = "%s";
        lzrq = leaving;
        return true;
    };
    std::vector<INsrItem*> rows;
    for (IBusinessObject* row : logic->PageRows()) rows.push_back(Supports<INsrItem>(row).get());
    ASSERT_EQ(rows.size(), 3u);
    changedProp = "NO_SUCH";
    logic->BatchChange(rows);
    for (INsrItem* r : rows) EXPECT_EQ(IsoDate(r->GetLZRQ()), "2024-06-30") << r->GetNSRID() << ": put back";
    changedProp = "NSRZT";
    logic->BatchChange(rows);
    for (INsrItem* r : rows)
        EXPECT_EQ(IsoDate(r->GetLZRQ()), r->GetNSRID() == "N3" ? "2024-06-30" : "2024-09-30")
            << r->GetNSRID() << ": the one awaiting feedback keeps its date";
    IPtr<IDBQuery> q = install_->DB()->NewQuery();
    q->SetSQL("SELECT COUNT(*) FROM ARU_NSRJCXXZB WHERE LZRQ = '2024-09-30' AND NSRZT = 1");
    ASSERT_TRUE(q->Open());
    EXPECT_EQ(q->GetFields()->GetField(0)->AsInteger(), 2);

    // "正常" with "同时清空离职日期": the dates of the persons passed on go.
    status = "0", leaving = TDateTime(kEmptyDate);
    logic->BatchChange(rows);
    for (INsrItem* r : rows)
        EXPECT_EQ(r->GetLZRQ().Value == kEmptyDate, r->GetNSRID() != "N3") << r->GetNSRID();
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "COALESCE(LZRQ, '') = '' AND NSRZT = 0"), 2);
    EXPECT_EQ(install_->Count("ARU_NSRJCXXZB", "NSRID = 'N3' AND LZRQ = '2024-06-30'"), 1);
}

}  // namespace
}  // namespace kv::test
