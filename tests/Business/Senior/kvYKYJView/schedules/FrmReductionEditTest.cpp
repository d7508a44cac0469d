// The reduction detail editor opened offscreen from the reduction view's
// row icon: its caption by kind, the header, the default row, "下一条"
// disabled on the last line, and the read-only title of a filed month.
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTreeView>

#include "YKYJViewTestUtil.h"
#include "f_FrmYKYJFuBFill_JMSE.h"
#include "f_FrmYKYJJMSEEdit.h"
#include "f_KitDialog.h"
#include "f_YKYJViewManager.h"

namespace kv::test {
namespace {

class TTwoLines : public TReductionSchedule {
public:
    std::vector<IPtr<IErrorInfo>> Entries{NewModuleErrorInfo(), NewModuleErrorInfo()};
    int Init(const std::string&) override { return 0; }
    IPtr<IErrorInfo> LastError() override { return NewModuleErrorInfo(); }
    int InvalidCount() override { return 0; }
    int ClearZeroList() override { return 0; }
    std::vector<TReductionLine> Lines(TReductionTab tab) override {
        if (tab == TReductionTab::Exemptions) return {};
        TReductionLine a, b;
        a.XM = "张三";
        b.XM = "李四";
        return {a, b};
    }
    IPtr<IInterface> Summary(TReductionTab, int index) override { return Entries[size_t(index)]; }
    bool ExemptionsEnabled() override { return true; }
    std::string AgentName() override { return {}; }
    int ExportTemplate(const std::string&) override { return 0; }
    int Import(const std::string&, int& entries) override { return entries = 0; }
    int SaveImported() override { return 0; }
    int Export(IExportInfo*) override { return 0; }
};

class TEmptyCopy : public TReductionEditSource {
public:
    std::vector<TReductionDetail> Rows;
    IInterface* Current = nullptr;
    bool Load(IInterface* s) override {
        Current = s;
        Rows.clear();
        return s != nullptr;
    }
    int Kind() override { return 0; }
    std::string PersonName() override { return "张三"; }
    std::string DocumentTypeName() override { return "居民身份证"; }
    std::string DocumentNumber() override { return "110101199001011234"; }
    std::string ItemName() override { return "正常工资薪金所得"; }
    Currency Total() override { return Currency(100); }
    int RowCount() override { return int(Rows.size()); }
    TReductionDetail Row(int row) override { return Rows[size_t(row)]; }
    void SetRow(int row, const TReductionDetail& d) override { Rows[size_t(row)] = d; }
    void AddRow() override { Rows.push_back({"", "", Currency(), kDefaultDetailTag}); }
    void DeleteRow(int row) override { Rows.erase(Rows.begin() + row); }
    std::string MatterName(const std::string&) override { return {}; }
    std::string MatterCode(const std::string&) override { return {}; }
    std::string PropertyName(const std::string&, const std::string&) override { return {}; }
    std::string PropertyCode(const std::string&, const std::string&) override { return {}; }
    std::string Matters() override { return {}; }
    std::string Properties(const std::string&) override { return {}; }
    int Verify() override { return 0; }
    int Save() override { return 0; }
    IPtr<IErrorInfo> LastError() override { return NewModuleErrorInfo(); }
};

class FrmReductionEdit : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        SetReductionScheduleFactory([this] { return schedule_; });
        SetReductionEditSourceFactory([this] { return copy_; });
    }
    void TearDown() override {
        SetKitModalRunner({});
        delete ReductionEditor();
        SetReductionEditSourceFactory({});
        SetReductionScheduleFactory({});
        YKYJViewFixture::TearDown();
    }
    std::unique_ptr<Tfrm_YKYJFuBFill_JMSE> Open() {
        const TWindowHandle h = InternalViewCenter(nullptr, "06-03-01-00", "");
        std::unique_ptr<Tfrm_YKYJFuBFill_JMSE> view(qobject_cast<Tfrm_YKYJFuBFill_JMSE*>(WidgetOf(h)));
        if (!view) return view;
        view->resize(1100, 600);
        view->show();
        for (int i = 0; i < 5; ++i) {
            QThread::msleep(15);
            ProcessPostedEvents();
        }
        return view;
    }
    void ClickIcon(Tfrm_YKYJFuBFill_JMSE& view, int line) {
        QTreeView* grid = view.Grid(TReductionTab::Reductions);
        view.ClickAt(TReductionTab::Reductions,
                     grid->visualRect(grid->model()->index(line, TReductionScheduleLogic::kOperationColumn)).center());
    }

    std::shared_ptr<TTwoLines> schedule_ = std::make_shared<TTwoLines>();
    std::shared_ptr<TEmptyCopy> copy_ = std::make_shared<TEmptyCopy>();
};

TEST_F(FrmReductionEdit, TheEditorOpensOnTheLineAndStepsToTheLast) {
    auto view = Open();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> seen;
    SetKitModalRunner([&](QDialog& d) {
        auto& editor = static_cast<Tfrm_YKYJJMSEEdit&>(d);
        seen.push_back(editor.windowTitle().toStdString());
        seen.push_back(editor.lblZJMSE->text().toStdString() + editor.lblValueJMSE->text().toStdString());
        EXPECT_EQ(editor.Grid()->model()->rowCount(), 1) << "one default row";
        EXPECT_EQ(editor.Grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("减免事项"));
        EXPECT_FALSE(editor.btnBtnPrev->isEnabled());
        EXPECT_TRUE(editor.btnBtnNext->isEnabled());
        editor.btnBtnNext->click();
        EXPECT_FALSE(editor.btnBtnNext->isEnabled()) << "the last line";
        EXPECT_TRUE(editor.btnBtnPrev->isEnabled());
        d.done(0);
        return 0;
    });
    ClickIcon(*view, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"减免税额明细编辑", "总减免税额：  100.00"}));
    EXPECT_EQ(copy_->Current, schedule_->Entries[1].get());
    EXPECT_EQ(view->Grid(TReductionTab::Reductions)->currentIndex().row(), 1);
}

TEST_F(FrmReductionEdit, AFiledMonthOpensTheEditorToLookOnly) {
    services_->Declare = {true, 2, 0, 0};
    auto view = Open();
    ASSERT_NE(view, nullptr);
    bool checked = false;
    SetKitModalRunner([&](QDialog& d) {
        auto& editor = static_cast<Tfrm_YKYJJMSEEdit&>(d);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("减免税额明细查看"));
        EXPECT_FALSE(editor.btnSave->isEnabled());
        EXPECT_EQ(editor.Grid()->model()->rowCount(), 0);
        checked = true;
        d.done(0);
        return 0;
    });
    ClickIcon(*view, 1);
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace kv::test
