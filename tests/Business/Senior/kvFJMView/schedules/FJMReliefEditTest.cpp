// The relief summary editor's and the treaty editor's logic over the relief
// manager of a scratch installation: the empty line, the save that a total
// off its lines still needs, the question before unsaved changes are left,
// the cell editors of the lines, the treaty checks as a table, the prefill
// from the person and the person given back on cancel.
#include "FJMReliefTestEnv.h"
#include "f_CodeDictIntf.h"
#include "f_FJMPublic.h"
#include "f_FJMReliefEditLogic.h"
#include "f_FJMTreatyEditLogic.h"

namespace kv::test {
namespace {

class FJMReliefEdit : public FJMReliefTest {
protected:
    // P1's summary of 100 with a line of 60; P2's of 30 without lines.
    // P1 is marked disabled.
    IPtr<IARU_FJM_JMSummarys> Summaries() {
        install_->Exec("UPDATE ARU_NSRJCXXZB SET SFCJ = 1, CJZH = 'CJ1' WHERE NSRID = 'P1'");
        GetTaxNsrManager()->ReSet();
        EXPECT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        Income("ARU_FJM_LDSDB", "P1", "0401", "100");
        Income("ARU_FJM_LDSDB", "P2", "0401", "30");
        StoredLine("P1", "0401", "60", 0);
        IPtr<IARU_FJM_JMXXManager> m = GetJMXXManager();
        EXPECT_EQ(m->Init(Month(), "FORCEUPDATE"), 0);
        return m->GetJSSummarys();
    }
    // The income item's first relief item and nature: the reduction of the
    // disabled, which P1, marked disabled, may claim.
    void OpenItem(IARU_FJM_JMItem& line) {
        IPtr<IJMXXYHCodeDict> d = GetJMXXYHCodeDict();
        for (const std::string& code : SplitString(d->GetJMSXDMListInPeriod(0, "0401", "2021-03-01", "2021-03-31"), '\n')) {
            const std::string c = Trim(code);
            if (c.empty()) continue;
            const std::vector<std::string> natures = SplitString(d->GetJMXZDMListInPeriod(0, "0401", c, "2021-03-01", "2021-03-31"), '\n');
            if (natures.empty() || Trim(natures[0]).empty()) continue;
            line.SetJMSX(c);
            line.SetJMXZ(Trim(natures[0]));
            return;
        }
        ADD_FAILURE() << "no open relief item of 0401";
    }
    std::unique_ptr<TFJMReliefEditLogic> Editor(IARU_FJM_JMSummarys* list, int index) {
        auto e = std::make_unique<TFJMReliefEditLogic>(0, list, index, [this] { ++saves_; });
        e->Load();
        return e;
    }
    int saves_ = 0;
};

TEST_F(FJMReliefEdit, ASummaryWithoutLinesOpensWithOneEmptyLineOnlyWhileEditable) {
    IPtr<IARU_FJM_JMSummarys> list = Summaries();
    auto editor = Editor(list.get(), 1);
    EXPECT_EQ(editor->PersonName(), "anna Berg");
    EXPECT_EQ(editor->TotalText(), "30.00");
    EXPECT_EQ(editor->TotalCaption(), "总减免税额：  ");
    ASSERT_EQ(editor->RowCount(), 1);
    EXPECT_EQ(editor->Cell(0, "XH"), "1");
    EXPECT_EQ(editor->Cell(0, "CZ"), "增加  删除");
    EXPECT_EQ(editor->Line(0)->GetNSRID(), "P2");
    EXPECT_TRUE(editor->CanLeave()) << "the empty line alone is no change";
    EXPECT_TRUE(Shown("AskThreeButtons").empty());

    services_->Declared = true;
    auto shown = Editor(list.get(), 1);
    EXPECT_EQ(shown->RowCount(), 0);
    EXPECT_FALSE(shown->Editable());
    EXPECT_EQ(shown->NewEditLink(0, "JMJE"), nullptr);
}

TEST_F(FJMReliefEdit, ATotalTheLinesDoNotAddUpToIsCheckedEvenUnchanged) {
    IPtr<IARU_FJM_JMSummarys> list = Summaries();
    auto editor = Editor(list.get(), 0);
    ASSERT_EQ(editor->RowCount(), 1);
    editor->SaveClicked();
    const std::vector<std::string> shown = Shown("ShowInfo");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0], "保存成功") << "the check ran and refused 60 against 100";
    EXPECT_FALSE(editor->Saved());
    EXPECT_EQ(saves_, 0);

    editor->Line(0)->SetJMJE(Currency::FromDouble(100));
    OpenItem(*editor->Line(0));
    editor->MarkChanged();
    editor->SaveClicked();
    EXPECT_EQ(Shown("ShowInfo").back(), "保存成功。");
    EXPECT_TRUE(editor->Saved());
    EXPECT_EQ(saves_, 1);
    EXPECT_EQ(list->GetSummary(0)->GetMXJMJE(), Currency::FromDouble(100)) << "the view's summary took it";
    EXPECT_EQ(install_->Value("SELECT JMJE FROM ARU_FJM_JMMXB WHERE NSRID = 'P1'"), "100");

    kvhost::ClearUIRecords();
    editor->SaveClicked();
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"保存成功"})) << "nothing needed saving";
}

TEST_F(FJMReliefEdit, LeavingUnsavedChangesAsksAndCancelStaysWithNothingLost) {
    IPtr<IARU_FJM_JMSummarys> list = Summaries();
    auto editor = Editor(list.get(), 0);
    EXPECT_FALSE(editor->PrevEnabled());
    EXPECT_TRUE(editor->NextEnabled());
    editor->Line(0)->SetJMJE(Currency::FromDouble(70));
    editor->MarkChanged();
    kvhost::QueueUIAnswer("3");
    EXPECT_FALSE(editor->Next());
    EXPECT_EQ(Shown("AskThreeButtons"), (std::vector<std::string>{"提示消息|您的数据尚未保存,是否保存？|保存;不保存;取消"}));
    EXPECT_EQ(editor->Index(), 0);
    EXPECT_EQ(editor->Line(0)->GetJMJE(), Currency::FromDouble(70));

    kvhost::QueueUIAnswer("2");
    ASSERT_TRUE(editor->Next()) << "不保存 leaves";
    EXPECT_EQ(editor->Index(), 1);
    EXPECT_FALSE(editor->NextEnabled());
    ASSERT_TRUE(editor->Prev());
    EXPECT_EQ(editor->Line(0)->GetJMJE(), Currency::FromDouble(60)) << "the change was dropped";
    EXPECT_EQ(install_->Value("SELECT JMJE FROM ARU_FJM_JMMXB WHERE NSRID = 'P1'"), "60");
}

TEST_F(FJMReliefEdit, LinesAreAddedAndDeletedFromTheOperationCell) {
    IPtr<IARU_FJM_JMSummarys> list = Summaries();
    auto editor = Editor(list.get(), 0);
    struct TCase {
        const char* Text;
        int X;
        const char* Word;
    };
    for (const TCase c : {TCase{"增加  删除", 110, "增加"}, TCase{"增加  删除", 160, "删除"}, TCase{"删除", 190, "删除"}})
        EXPECT_EQ(TFJMReliefEditLogic::OperationWordAt(c.Text, c.X, 100, 100), c.Word) << c.X;
    editor->RunOperation(0, "增加", "操作");
    ASSERT_EQ(editor->RowCount(), 2);
    EXPECT_EQ(editor->Cell(0, "CZ"), "删除");
    EXPECT_EQ(editor->Cell(1, "CZ"), "增加  删除");
    kvhost::QueueUIAnswer("no");
    editor->RunOperation(1, "删除", "操作");
    EXPECT_EQ(editor->RowCount(), 2);
    EXPECT_EQ(Shown("AskYesNo"), (std::vector<std::string>{"确认要删除第2条操作吗？"}));
    kvhost::QueueUIAnswer("yes");
    editor->RunOperation(1, "删除", "操作");
    EXPECT_EQ(editor->RowCount(), 1);
}

TEST_F(FJMReliefEdit, TheLinesCellsEditThroughRecordBoundEditors) {
    IPtr<IARU_FJM_JMSummarys> list = Summaries();
    auto editor = Editor(list.get(), 0);
    EXPECT_EQ(editor->NewEditLink(0, "XH"), nullptr);
    EXPECT_EQ(editor->NewEditLink(0, "CZ"), nullptr);
    std::unique_ptr<TPropertyEditLinkEx> item = editor->NewEditLink(0, "JMSX");
    auto* list1 = dynamic_cast<TComboBoxEditLink*>(item.get());
    ASSERT_TRUE(list1);
    EXPECT_EQ(list1->ClearPropName(), "JMXZ") << "another item empties the nature";
    EXPECT_EQ(list1->Item(), static_cast<IBusinessObject*>(editor->Line(0).get()));
    EXPECT_TRUE(dynamic_cast<TComboBoxEditLink*>(editor->NewEditLink(0, "JMXZ").get()));
    auto amount = editor->NewEditLink(0, "JMJE");
    ASSERT_TRUE(dynamic_cast<TCurrencyEditLink*>(amount.get()));
    EXPECT_FALSE(editor->Changed());
    amount->OnPropChanged();
    EXPECT_TRUE(editor->Changed()) << "a value written back marks the summary changed";
}

TEST_F(FJMReliefEdit, AClippedNameShowsWholeAsHintAndTheOperationCellTakesTheHand) {
    IPtr<IARU_FJM_JMSummarys> list = Summaries();
    auto editor = Editor(list.get(), 0);
    OpenItem(*editor->Line(0));
    ASSERT_FALSE(editor->Cell(0, "JMSX").empty());
    ASSERT_FALSE(editor->Cell(0, "JMXZ").empty());
    struct TCase {
        const char* Field;
        int TextWidth, ColumnWidth;
        bool Hinted;
    };
    // The text fits with the cell's margins (2 × 4 + 3): 89 + 11 = 100.
    for (const TCase c : {TCase{"JMXZ", 89, 100, false}, TCase{"JMXZ", 90, 100, true}, TCase{"JMSX", 300, 100, true},
                          TCase{"JMJE", 300, 10, false}, TCase{"XH", 300, 10, false}, TCase{"CZ", 300, 10, false}})
        EXPECT_EQ(editor->ClippedTextHint(0, c.Field, c.TextWidth, c.ColumnWidth), c.Hinted ? editor->Cell(0, c.Field) : "")
            << c.Field << " " << c.TextWidth;
    EXPECT_TRUE(editor->HandCursorOver("CZ"));
    EXPECT_FALSE(editor->HandCursorOver("JMSX"));
    services_->Declared = true;
    EXPECT_FALSE(Editor(list.get(), 0)->HandCursorOver("CZ")) << "a declared month has no operations";
}

// ---- the treaty editor ----------------------------------------------------------------------

class FJMTreatyEdit : public FJMReliefTest {
protected:
    IPtr<IARU_FJM_SSXDItem> Record() {
        Income("ARU_FJM_FLDSDB", "P1", "0701", "0", "0", "40");
        IPtr<IARU_FJM_JMXXManager> m = GetJMXXManager();
        EXPECT_EQ(m->Init(Month(), "FORCEUPDATE"), 0);
        EXPECT_EQ(m->GetSSXDItems()->GetCount(), 1);
        return m->GetSSXDItems()->GetItem(0);
    }
    // A form every check passes, article 10 with its policy basis.
    TTreatyForm Valid(TFJMTreatyEditLogic& logic) {
        TTreatyForm f = logic.ReadData();
        f.XXDZ.clear();
        f.Country = GetGJDQCodeDict()->GetNameByCode("752").Text();
        f.JMG_MC = "Smith";
        f.JMG_NSRSBH = "SE-123";
        f.DZYX = "";
        const std::vector<std::string> treaties = logic.Treaties(f.Country);
        EXPECT_GT(treaties.size(), 1u) << "the dictionary's treaties of 752";
        f.Treaty = treaties.size() > 1 ? treaties[1] : "";
        f.Article = GetJMXXCodeDict()->GetXDNRMCByDM("10");
        f.Certificate = GetSIFUCodeDict()->GetYesText();
        f.Policy = "第二条";
        return f;
    }
};

TEST_F(FJMTreatyEdit, TheChecksRefuseWhatIsMissingOrMalformedWithTheSystemsTexts) {
    IPtr<IARU_FJM_SSXDItem> record = Record();
    TFJMTreatyEditLogic logic(record.get(), nullptr);
    std::string forty, fortyOne;
    for (int i = 0; i < 40; ++i) forty += "路";
    fortyOne = forty + "路";
    struct TCase {
        const char* Name;
        std::function<void(TTreatyForm&)> Change;
        std::string Message;
    };
    const std::vector<TCase> cases = {
        {"valid", [](TTreatyForm&) {}, ""},
        {"41 characters", [&](TTreatyForm& f) { f.XXDZ = fortyOne; }, "[在中国的联系地址（详细地址）]超过80个字符的长度。"},
        {"40 characters", [&](TTreatyForm& f) { f.XXDZ = forty; }, "[在中国的联系地址]未填写，请修改。"},
        {"no country", [](TTreatyForm& f) { f.Country = "－请选择－"; }, "[居民国（地区）]不能为空。"},
        {"no name", [](TTreatyForm& f) { f.JMG_MC.clear(); }, "[在居民国（地区）名称]不能为空。"},
        {"no number", [](TTreatyForm& f) { f.JMG_NSRSBH.clear(); }, "[在居民国（地区）的纳税人识别号]不能为空。"},
        {"bad e-mail", [](TTreatyForm& f) { f.DZYX = "a@"; }, "[电子邮箱]格式不正确。"},
        {"good e-mail", [](TTreatyForm& f) { f.DZYX = "a@b.cn"; }, ""},
        {"no treaty", [](TTreatyForm& f) { f.Treaty = "－请选择－"; }, "请选择[享受协定名称]"},
        {"no article", [](TTreatyForm& f) { f.Article = "－请选择－"; }, "请选择[适用协定条款名称]"},
        {"no certificate", [](TTreatyForm& f) { f.Certificate = "－请选择－"; },
         "请选择[非居民纳税人是否取得缔约对方税务主管当局开具的证明非居民纳税人取得所得的当年或上一年度税收居民身份的"
         "税收居民身份证明]。"},
        {"no policy", [](TTreatyForm& f) { f.Policy = "－请选择－"; },
         "请选择[适用股息、利息、特许权使用费条款时，非居民纳税人为“受益所有人”的政策依据]"},
        {"other without note", [](TTreatyForm& f) { f.Policy = "其他"; }, "请填写说明。"},
        {"other with note", [](TTreatyForm& f) { f.Policy = "其他"; f.SM = "见合同"; }, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTreatyForm f = Valid(logic);
        c.Change(f);
        logic.WriteData(f);
        EXPECT_EQ(logic.Verify(), c.Message);
    }
    EXPECT_EQ(GbkByteLength(forty), 80u);
    EXPECT_EQ(GbkByteLength("ab"), 2u);
    EXPECT_EQ(GbkByteLength("😀"), 4u) << "outside GBK: its UTF-8 bytes";
    EXPECT_TRUE(logic.PolicyApplies(GetJMXXCodeDict()->GetXDNRMCByDM("12")));
    EXPECT_FALSE(logic.PolicyApplies("－请选择－"));
}

// A country's own treaties only: a Swedish resident is offered Sweden's, a
// resident of a country without one in the dictionary none; without a
// country chosen the person's nationality counts.
TEST_F(FJMTreatyEdit, TheTreatiesOfferedAreTheCountrysOwn) {
    IPtr<IARU_FJM_SSXDItem> record = Record();
    TFJMTreatyEditLogic logic(record.get(), nullptr);
    IPtr<IGJDQCodeDict> countries = GetGJDQCodeDict();
    EXPECT_EQ(logic.Treaties(countries->GetNameByCode("752").Text()),
              (std::vector<std::string>{"－请选择－", "中华人民共和国政府和瑞典王国政府关于对所得避免双重征税和防止偷漏税的协定"}));
    EXPECT_EQ(logic.Treaties(countries->GetNameByCode("840").Text()), (std::vector<std::string>{"－请选择－"}));
    EXPECT_EQ(logic.Treaties(""), (std::vector<std::string>{"－请选择－"})) << "John Smith of 840";
}

TEST_F(FJMTreatyEdit, ARecordNotFilledInStartsFromThePersonAndCancelGivesThePersonBack) {
    IPtr<IARU_FJM_SSXDItem> record = Record();
    ASSERT_EQ(record->GetTXZT(), 1);
    TFJMTreatyEditLogic logic(record.get(), nullptr);
    const TTreatyForm f = logic.ReadData();
    EXPECT_EQ(f.ZWMC, "约翰");
    EXPECT_EQ(f.LXDH, "010-1");
    EXPECT_EQ(f.XXDZ, "北京路1号");
    EXPECT_EQ(f.XM, "John Smith");
    EXPECT_EQ(f.JMSE, "40.00");

    record->GetNsr()->SetLXDH("999");
    logic.Cancel();
    EXPECT_EQ(record->GetNsr()->GetLXDH(), "010-1");
}

TEST_F(FJMTreatyEdit, BadInputIsRefusedAndAGoodOneSavedIntoTheViewsRecord) {
    IPtr<IARU_FJM_SSXDItem> record = Record();
    int saved = 0;
    TFJMTreatyEditLogic logic(record.get(), [&] { ++saved; });
    TTreatyForm f = Valid(logic);
    f.DZYX = "a@";
    EXPECT_FALSE(logic.Confirm(f));
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"[电子邮箱]格式不正确。"}));
    EXPECT_EQ(logic.Working()->GetDZYX(), "a@") << "kept as typed";
    EXPECT_EQ(record->GetJMG_MC(), "") << "the view's record untouched";
    EXPECT_EQ(Count("ARU_FJM_SSXDSXB"), 0);

    f.DZYX = "a@b.cn";
    ASSERT_TRUE(logic.Confirm(f));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(record->GetJMG_MC(), "Smith");
    EXPECT_EQ(record->GetTXZT(), 2);
    EXPECT_EQ(Count("ARU_FJM_SSXDSXB"), 1);
    EXPECT_EQ(install_->Value("SELECT DZYX FROM ARU_FJM_SSXDSXB"), "a@b.cn");
}

}  // namespace
}  // namespace kv::test
