// The insurance editors opened offscreen from a schedule view's line: the
// kept dialog with its caption, header and rows, the pictures that add a
// row, "下一条" moving the schedule's focus, and a filed month read-only.
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <map>

#include "ScheduleTestUtil.h"
#include "f_FrmYKYJFuBFill_Insurance.h"
#include "f_FrmYKYJInsuranceEdit.h"
#include "f_KitDialog.h"

namespace kv::test {
namespace {

class TRowsSource : public TInsuranceEditSource {
public:
    std::map<IInterface*, int> RowsOf;
    std::vector<std::string> Codes;
    IInterface* Current = nullptr;
    bool Load(IInterface* entry) override {
        if (!entry) return false;
        Current = entry;
        Codes.assign(size_t(RowsOf[entry]), "201910000000000011");
        return true;
    }
    std::string PersonName() override { return Current == First ? "张三" : "李四"; }
    std::string DocumentTypeName() override { return "居民身份证"; }
    std::string DocumentNumber() override { return "110101199001011234"; }
    Currency Total() override { return Currency::FromDouble(200.01); }
    int RowCount() override { return int(Codes.size()); }
    std::string Text(int row, const std::string& field) override {
        return field == "SYSBM" || field == "SYYLZHBH" ? Codes[size_t(row)] : "0.00";
    }
    void SetText(int row, const std::string& field, const std::string& text) override {
        if (field == "SYSBM" || field == "SYYLZHBH") Codes[size_t(row)] = text;
    }
    void AddRow() override { Codes.push_back(""); }
    void DeleteRow(int row) override { Codes.erase(Codes.begin() + row); }
    int Verify(std::string&) override { return 0; }
    int Save() override { return 0; }
    IPtr<IErrorInfo> LastError() override { return NewModuleErrorInfo(); }
    IInterface* First = nullptr;
};

class FrmInsuranceEdit : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        services_->Month = "202403";
        services_->Declare = {true, 0, 0, 0};
        schedule_->Lines = {{"001", "张三", "居民身份证", "1", Currency(150), 2},
                            {"002", "李四", "居民身份证", "2", Currency(100), 1}};
        schedule_->Entries = {NewModuleErrorInfo(), NewModuleErrorInfo()};
        source_->First = schedule_->Entries[0].get();
        source_->RowsOf[schedule_->Entries[0].get()] = 1;
        SetInsuranceScheduleFactory([this](TInsuranceKind) { return schedule_; });
        SetInsuranceEditSourceFactory([this](TInsuranceKind) { return source_; });
    }
    void TearDown() override {
        SetKitModalRunner({});
        for (TInsuranceKind k : {TInsuranceKind::Health, TInsuranceKind::Pension}) delete InsuranceEditor(k);
        SetInsuranceEditSourceFactory({});
        SetInsuranceScheduleFactory({});
        YKYJViewFixture::TearDown();
    }
    std::unique_ptr<TFrmInsuranceSchedule> OpenSchedule(const char* code) {
        return OpenScheduleView<TFrmInsuranceSchedule>(code, "");
    }
    void ClickLine(TFrmInsuranceSchedule& view, int line) {
        QTreeView* grid = view.Grid();
        view.ClickAt(grid->visualRect(grid->model()->index(line, TInsuranceScheduleLogic::kOperationColumn)).center());
    }

    std::shared_ptr<TScriptedInsurance> schedule_ = std::make_shared<TScriptedInsurance>();
    std::shared_ptr<TRowsSource> source_ = std::make_shared<TRowsSource>();
};

TEST_F(FrmInsuranceEdit, TheHealthEditorOpensOnTheLineAddsARowAndMovesOn) {
    auto view = OpenSchedule("06-03-02-00");
    ASSERT_NE(view, nullptr);
    std::vector<std::string> seen;
    SetKitModalRunner([&](QDialog& d) {
        auto& editor = static_cast<TFrmInsuranceEdit&>(d);
        seen.push_back(editor.objectName().toStdString());
        seen.push_back(editor.windowTitle().toStdString());
        seen.push_back(editor.xfpXM->text().toStdString() + "/" + editor.xfpBXZE->text().toStdString());
        QTreeView* grid = editor.Grid();
        EXPECT_EQ(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("税优识别码"));
        const QRect op = grid->visualRect(grid->model()->index(0, 6));
        editor.ClickAt(QPoint(op.left() + 12, op.center().y()));  // the add picture
        EXPECT_EQ(grid->model()->rowCount(), 2);
        editor.ClickAt(QPoint(op.left() + 30, op.center().y()));  // the delete picture
        EXPECT_EQ(grid->model()->rowCount(), 1);
        EXPECT_TRUE(editor.btnSave->isEnabled());
        editor.btnBtnNext->click();  // the changed rows are saved, then on to 李四
        seen.push_back(editor.xfpXM->text().toStdString());
        EXPECT_FALSE(editor.btnBtnNext->isEnabled()) << "the last line";
        EXPECT_EQ(grid->model()->rowCount(), 1) << "李四 has no rows: one empty row";
        d.done(0);
        return 0;
    });
    ClickLine(*view, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"Tfrm_YKYJSYJKBXEdit", "商业健康保险明细", "张三/200.01", "李四"}));
    EXPECT_EQ(view->Grid()->currentIndex().row(), 1) << "the schedule's focus moved along";
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"保存成功。"}) << "150.00 is within the cap";
}

TEST_F(FrmInsuranceEdit, AFiledMonthShowsThePensionRowsReadOnly) {
    services_->Declare.SBBZ = 2;
    auto view = OpenSchedule("06-03-03-00");
    ASSERT_NE(view, nullptr);
    bool checked = false;
    SetKitModalRunner([&](QDialog& d) {
        auto& editor = static_cast<TFrmInsuranceEdit&>(d);
        EXPECT_EQ(editor.objectName(), QStringLiteral("Tfrm_YKYJSYYLBXEdit"));
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("税延养老保险明细"));
        EXPECT_FALSE(editor.btnSave->isEnabled());
        QTreeView* grid = editor.Grid();
        EXPECT_EQ(grid->model()->columnCount(), 8);
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
        const QRect op = grid->visualRect(grid->model()->index(0, 7));
        editor.ClickAt(QPoint(op.left() + 12, op.center().y()));
        EXPECT_EQ(grid->model()->rowCount(), 1) << "no pictures in a filed month";
        checked = true;
        d.done(0);
        return 0;
    });
    ClickLine(*view, 0);
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace kv::test
