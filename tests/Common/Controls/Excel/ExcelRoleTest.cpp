// The column roles of an import: the template's own header, a header
// confirmed before, the automatic matching shown for confirmation, the
// required columns, and what is stored only after the clerk confirms.
#include <QPushButton>

#include "ExcelTestSupport.h"
#include "UI/HeadlessUI.h"
#include "f_KitDialog.h"
#include "f_frmImportExcelRole.h"

namespace kv::test {
namespace {

using json = nlohmann::json;


IPtr<IColumnInfos> StaffColumns() {
    IPtr<IColumnInfos> columns = CreateColumnInfos();
    const std::vector<std::tuple<const char*, const char*, bool>> rows = {
        {"工号", "GH", false}, {"姓名", "XM", true}, {"证件类型", "ZZLX", true},
        {"证件号码", "ZZHM", true}, {"收入", "SRE", false}};
    for (const auto& [caption, prop, must] : rows) {
        IPtr<IColumnInfo> c = CreateColumnInfo();
        c->Init(caption, true, false, must, true, true, 0, prop, prop, 0, {}, 0, false, 100, true, "");
        columns->Add(c.get());
    }
    return columns;
}

class ExcelRole : public ExcelImportTest {
protected:
    void SetUp() override {
        ExcelImportTest::SetUp();
        kvhost::ClearUIRecords();
        section_ = std::string("NSRExcel_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        templ_ = Book("template.xlsx", {{{"工号", "*姓名", "*证件类型", "*证件号码", "收入"}}});
    }
    void TearDown() override {
        SetKitModalRunner({});
        ExcelImportTest::TearDown();
    }
    // The role records of a call, "field>caption@column" each.
    static std::vector<std::string> Links(IExcelColumnInfoRecs* roles) {
        std::vector<std::string> out;
        for (int i = 0; roles && i < roles->Count(); ++i) {
            IPtr<IExcelColumnInfoRec> r = roles->GetItem(i);
            out.push_back(r->GetPropName() + ">" + r->GetFileCaption() + "@" + IntToStr(r->GetColIndex()));
        }
        return out;
    }
    bool Run(const std::string& file, IPtr<IExcelColumnInfoRecs>& roles, std::string& error) {
        return GetExcelRoleText(file, section_, columns_.get(), roles, error, nullptr, templ_);
    }
    // The dialog's logic as InitConfigForm leaves it.
    std::unique_ptr<TImportExcelRoleLogic> Init(const std::string& file, std::string& error) {
        auto logic = std::make_unique<TImportExcelRoleLogic>();
        if (!logic->InitConfigForm(file, section_, columns_.get(), error, nullptr, templ_)) logic.reset();
        return logic;
    }
    void NoSettingsStored() {
        EXPECT_EQ(Setting(section_, "LastImportExcel"), "");
    }

    IPtr<IColumnInfos> columns_ = StaffColumns();
    std::string section_;
    std::string templ_;
};

TEST_F(ExcelRole, HeaderHashIsOverTheGbkBytesWithoutStars) {
    EXPECT_EQ(IntToStr(int32_t(ExcelHeaderHash("姓名证件类型证件号码"))), "1584626362");
    EXPECT_EQ(ExcelHeaderHash(""), 0u);
    // A character outside GBK does not collide with "?".
    EXPECT_NE(ExcelHeaderHash("姓名\xF0\x9F\x98\x80"), ExcelHeaderHash("姓名?"));
    const std::string file = Book("hash.xlsx", {{{"*姓名", " 证件类型 ", "*证件号码"}, {"张三", "居民身份证", "1"}}});
    std::string error;
    auto logic = Init(file, error);
    ASSERT_TRUE(logic) << error;
}

TEST_F(ExcelRole, WorkbookOfTheTemplatePassesWithoutDialog) {
    int dialogs = 0;
    SetKitModalRunner([&](QDialog&) { return ++dialogs, int(QDialog::Rejected); });
    IPtr<IExcelColumnInfoRecs> roles;
    std::string error;
    const std::string same = Book("same.xlsx", {{{" 工号", " *姓名 ", "*证件类型", "*证件号码 ", "收入"},
                                                 {"001", "张三", "居民身份证", "110105194912310025", 100}}});
    ASSERT_TRUE(Run(same, roles, error)) << error;
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(Links(roles.get()), (std::vector<std::string>{"GH>工号@0", "XM>*姓名@1", "ZZLX>*证件类型@2",
                                                             "ZZHM>*证件号码@3", "SRE>收入@4"}));
    EXPECT_EQ(roles->GetItem(1)->GetCaption(), "姓名");
    NoSettingsStored();
}

TEST_F(ExcelRole, OldCaptionOfTheTemplateLinksTheNewColumn) {
    templ_ = Book("oldtemplate.xlsx", {{{"姓名", "证照类型", "证照号码"}}});
    const std::string file = Book("old.xlsx", {{{"姓名", "证照类型", "证照号码"}, {"张三", "居民身份证", "1"}}});
    std::string error;
    auto logic = Init(file, error);
    ASSERT_TRUE(logic) << error;
    ASSERT_TRUE(logic->TemplateMatched());
    ASSERT_EQ(logic->Roles().size(), 3u);
    EXPECT_EQ(logic->Roles()[1].PropName, "ZZLX");
    EXPECT_EQ(logic->Roles()[2].PropName, "ZZHM");
    EXPECT_EQ(logic->Roles()[2].SampleText, "1");
}

TEST_F(ExcelRole, ConfirmedMatchingIsRestoredNextTime) {
    const std::string file = Book("own.xlsx", {{{"员工姓名", "身份证号", "类型", "收入,元"},
                                                {"张三", "110105194912310025", "居民身份证", 100}}});
    // First import: matched automatically, the clerk links two columns by hand.
    SetKitModalRunner([&](QDialog& d) {
        auto& dialog = static_cast<TfrmImportExcelRole&>(d);
        TImportExcelRoleLogic& logic = dialog.Logic();
        EXPECT_EQ(logic.CaptionText(), TImportExcelRoleLogic::kAutoCaption);
        EXPECT_EQ(logic.Choices(), (std::vector<std::string>{"<空>", "员工姓名", "身份证号", "类型", "收入,元"}));
        EXPECT_TRUE(logic.CellEdit(2, 2, "类型"));
        EXPECT_TRUE(logic.CellEdit(4, 2, "收入,元"));
        EXPECT_FALSE(logic.CellEdit(4, 1, "收入,元")) << "only the workbook column is edited";
        dialog.btnNext->click();
        return dialog.result();
    });
    IPtr<IExcelColumnInfoRecs> roles;
    std::string error;
    ASSERT_TRUE(Run(file, roles, error)) << error;
    const std::vector<std::string> confirmed = {"GH>@-1", "XM>员工姓名@0", "ZZLX>类型@2", "ZZHM>身份证号@1",
                                                "SRE>收入,元@3"};
    EXPECT_EQ(Links(roles.get()), confirmed);
    const std::string hash = Setting(section_, "LastImportExcel");
    EXPECT_FALSE(hash.empty());
    EXPECT_FALSE(Setting("DRXXGZ", hash).empty());

    // Second import of the same header: the confirmed links, for confirmation.
    SetKitModalRunner([&](QDialog& d) {
        auto& dialog = static_cast<TfrmImportExcelRole&>(d);
        EXPECT_EQ(dialog.Logic().CaptionText(), "系统已为您自动匹配，请确认");
        EXPECT_EQ(dialog.lblCaption->text().toStdString(), "系统已为您自动匹配，请确认");
        EXPECT_EQ(dialog.Logic().CellText(4, 3), "100");
        dialog.btnNext->click();
        return dialog.result();
    });
    ASSERT_TRUE(Run(file, roles, error)) << error;
    EXPECT_EQ(Links(roles.get()), confirmed);
}

TEST_F(ExcelRole, ARestoredMatchingOffersOnlyTheCallersColumns) {
    const std::string file = Book("own.xlsx", {{{"姓名", "证件类型", "证件号码", "收入"},
                                                {"张三", "居民身份证", "110105194912310025", 100}}});
    SetKitModalRunner([](QDialog& d) {
        static_cast<TfrmImportExcelRole&>(d).btnNext->click();
        return d.result();
    });
    IPtr<IExcelColumnInfoRecs> roles;
    std::string error;
    ASSERT_TRUE(Run(file, roles, error)) << error;
    EXPECT_EQ(Links(roles.get()).back(), "SRE>收入@3");
    // The income column is no longer offered (as a setting closes a column).
    columns_->Delete(columns_->IndexOfPropName("SRE"));
    ASSERT_TRUE(Run(file, roles, error)) << error;
    EXPECT_EQ(Links(roles.get()), (std::vector<std::string>{"GH>@-1", "XM>姓名@0", "ZZLX>证件类型@1", "ZZHM>证件号码@2"}))
        << "the stored link of the closed column stays unused";
}

TEST_F(ExcelRole, StoredListReadsBothForms) {
    const TExcelRoleList roles = {{"XM", "姓 名", 0, "姓名", 1, ""}, {"SRE", "收入,元", 3, "收入", 0, ""},
                                  {"BZ", "", -1, "备\"注", 0, ""}};
    const TExcelRoleList back = DecodeRoleList(EncodeRoleList(roles));
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].PropName, roles[i].PropName);
        EXPECT_EQ(back[i].ExcelCaption, roles[i].ExcelCaption);
        EXPECT_EQ(back[i].Caption, roles[i].Caption);
        EXPECT_EQ(back[i].IsMust, roles[i].IsMust);
    }
    // The unquoted form: a caption holding "," keeps only the field name.
    const TExcelRoleList old = DecodeRoleList("XM,姓名,姓名,1|SRE,收入,元,收入,0|\"BZ,备 注,备注,0\"");
    ASSERT_EQ(old.size(), 3u);
    EXPECT_EQ(old[0].ExcelCaption, "姓名");
    EXPECT_EQ(old[1].PropName, "SRE");
    EXPECT_EQ(old[1].ExcelCaption, "");
    EXPECT_EQ(old[2].ExcelCaption, "备 注");
}

TEST_F(ExcelRole, RequiredColumnLeftEmptyKeepsTheDialogOpen) {
    const std::string file = Book("noname.xlsx", {{{"员工姓名", "身份证号", "证件类型"}, {"张三", "1", "居民身份证"}}});
    std::string error;
    auto logic = Init(file, error);
    ASSERT_TRUE(logic) << error;
    ASSERT_TRUE(logic->CellEdit(1, 2, "<空>"));
    EXPECT_EQ(logic->Roles()[1].ExcelColumn, -1);
    EXPECT_EQ(logic->Roles()[1].SampleText, "");
    EXPECT_EQ(logic->CellText(1, 2), "<空>");
    EXPECT_EQ(logic->CellText(1, 1), "*姓名");
    EXPECT_FALSE(logic->Next());
    EXPECT_EQ(logic->CaptionText(), "如下系统必导项尚未关联Excel数据列，请先进行匹配");
    EXPECT_EQ(logic->FieldsText(), "【姓名】");
    EXPECT_TRUE(logic->FieldsVisible());

    // On the dialog: the red list beside the caption, the dialog stays; cancelled, nothing stored.
    SetKitModalRunner([&](QDialog& d) {
        auto& dialog = static_cast<TfrmImportExcelRole&>(d);
        dialog.Logic().CellEdit(1, 2, "<空>");
        dialog.Logic().CellEdit(2, 2, "<空>");
        dialog.btnNext->click();
        EXPECT_EQ(dialog.result(), 0) << "not closed";
        EXPECT_EQ(dialog.lblFields->text().toStdString(), "【姓名】，【证件类型】");
        EXPECT_FALSE(dialog.lblFields->isHidden());
        return int(QDialog::Rejected);
    });
    IPtr<IExcelColumnInfoRecs> roles;
    EXPECT_FALSE(Run(file, roles, error));
    NoSettingsStored();
}

TEST_F(ExcelRole, MissingHeaderOrDataGivesTheReason) {
    TSheetRows late;
    for (int r = 0; r < 11; ++r) late.push_back({"说明"});
    late.push_back({"姓名", "证件号码"});
    late.push_back({"张三", "1"});
    std::string error;
    EXPECT_FALSE(Init(Book("late.xlsx", {late}), error));
    EXPECT_EQ(error, "所选文件缺少[姓名]列或无数据行，请确认导入文件是否采用了系统内置模板！");
    error.clear();
    EXPECT_FALSE(Init(Book("empty.xlsx", {{{"姓名", "证件号码"}}}), error));
    EXPECT_EQ(error, "所选文件缺少[证件号码]列或无数据行，请确认导入文件是否采用了系统内置模板！");
    error.clear();
    EXPECT_FALSE(Init(Path("missing.xlsx"), error));
    EXPECT_EQ(error, "所选文件缺少[姓名]列或无数据行，请确认导入文件是否采用了系统内置模板！");
}

TEST_F(ExcelRole, FileTheServiceCannotOpenNamesTheReasonAndFile) {
    const std::string text = Path("text.xlsx");
    std::ofstream(text) << "姓名,证件号码\n张三,1\n";
    std::string error;
    EXPECT_FALSE(Init(text, error));
    EXPECT_NE(error.find(text), std::string::npos) << error;
    EXPECT_EQ(error.find("缺少[姓名]列"), std::string::npos) << error;
    NoSettingsStored();
}

}  // namespace
}  // namespace kv::test
