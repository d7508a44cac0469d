// "显示列设置": moving, showing and summing settings, the header boxes,
// saving through the host's manager, and the dialog's modal run.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_FrmColumnSet.h"

namespace kv::test {
namespace {

// A manager in memory whose save can fail.
class TFakeColumnSets : public TInterfacedObject, public virtual IColumnSetManager {
public:
    KV_INTERFACES(TInterfacedObject, IColumnSetManager)
    explicit TFakeColumnSets(IColumnSetManager* real) : real_(real) {}
    IPtr<IColumnSetItem> NewColumnSetItem() override { return real_->NewColumnSetItem(); }
    IPtr<IColumnSetItems> NewColumnSetItems() override { return real_->NewColumnSetItems(); }
    IPtr<IColumnSetItems> GetColumnSet(const std::string& name, IColumnInfos* c) override {
        return real_->GetColumnSet(name, c);
    }
    int SaveColumnSet(const std::string& name, IColumnSetItems* items) override {
        ++saves;
        return failSave ? -1 : real_->SaveColumnSet(name, items);
    }
    void ApplyColumnSet(const std::string& name, IColumnInfos* c) override {
        ++applies;
        real_->ApplyColumnSet(name, c);
    }
    IPtr<IColumnSetItems> GetDefaultColumnSet(IColumnInfos* d) override { return real_->GetDefaultColumnSet(d); }
    bool failSave = false;
    int saves = 0, applies = 0;

private:
    IPtr<IColumnSetManager> real_;
};

class ColumnSetDialog : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
        manager_ = IPtr<TFakeColumnSets>::Adopt(new TFakeColumnSets(GetColumnSetManager().get()));
        // 0 locked, 1 required, 2 and 3 amounts, 4 text
        struct {
            const char* caption;
            int type;
            bool fix, must;
        } const rows[] = {{"序", 0, true, false}, {"姓名", 0, false, true}, {"收入", 2, false, false},
                          {"税额", 2, false, false}, {"备注", 0, false, false}};
        for (const auto& r : rows) {
            IPtr<IColumnInfo> c = CreateColumnInfo();
            c->Init(r.caption, true, r.fix, r.must, true, true, r.type, std::string("P") + r.caption, "", 0, TVariant{},
                    0, false, 100, true, "");
            columns_->Add(c.get());
        }
        logic_.Load(manager_.get(), "测试列表" + std::to_string(++serial_), columns_.get(), columns_.get());
    }
    std::string Order() {
        std::string out;
        for (int i = 0; i < logic_.Count(); ++i) out += (i ? "," : "") + logic_.Item(i)->GetCaption();
        return out;
    }
    std::vector<std::string> Infos() {
        std::vector<std::string> out;
        for (const auto& r : kvhost::UIRecords()) out.push_back(r.Text);
        return out;
    }
    static inline int serial_ = 0;
    IPtr<TFakeColumnSets> manager_;
    IPtr<IColumnInfos> columns_ = CreateColumnInfos();
    TColumnSetLogic logic_;
};

TEST_F(ColumnSetDialog, TheFirstRowUpOrTheLastDownDoesNothingSilently) {
    EXPECT_EQ(logic_.MoveUp(1), -1) << "above it is the locked row";
    EXPECT_EQ(logic_.MoveUp(0), -1);
    EXPECT_EQ(logic_.MoveDown(4), -1);
    EXPECT_TRUE(Infos().empty());
    EXPECT_FALSE(logic_.Modified());
    EXPECT_EQ(logic_.MoveDown(2), 3);
    EXPECT_EQ(Order(), "序,姓名,税额,收入,备注");
    EXPECT_TRUE(logic_.Modified());
    EXPECT_EQ(logic_.MoveUp(-1), -1);
    EXPECT_EQ(Infos(), std::vector<std::string>{"请选择需要上移的可选信息"});
}

TEST_F(ColumnSetDialog, AShownAlwaysShownColumnCannotBeHidden) {
    logic_.ClickShown(1);
    EXPECT_TRUE(logic_.Item(1)->GetShown());
    logic_.CheckAllShown(false);
    EXPECT_TRUE(logic_.Item(1)->GetShown());
    EXPECT_TRUE(logic_.Item(0)->GetShown()) << "locked";
    EXPECT_FALSE(logic_.Item(4)->GetShown());
    logic_.ClickShown(0);
    EXPECT_TRUE(logic_.Item(0)->GetShown());
}

TEST_F(ColumnSetDialog, UncheckingAllShownClearsEverySum) {
    logic_.CheckAllSummed(true);
    EXPECT_EQ(logic_.Item(2)->GetSummed(), 1);
    EXPECT_TRUE(logic_.AllSummed());
    logic_.CheckAllShown(false);
    EXPECT_EQ(logic_.Item(2)->GetSummed(), 0);
    EXPECT_EQ(logic_.Item(3)->GetSummed(), 0);
    EXPECT_EQ(logic_.Item(0)->GetSummed(), -1) << "a locked setting is never summed";
    logic_.ClickSummed(2);
    EXPECT_EQ(logic_.Item(2)->GetSummed(), 0) << "hidden: no sum";
    EXPECT_FALSE(logic_.AllShown());
}

TEST_F(ColumnSetDialog, AFailedSaveSaysSoAndStillCloses) {
    logic_.ClickSummed(2);
    manager_->failSave = true;
    EXPECT_TRUE(logic_.Ok());
    EXPECT_EQ(Infos(), std::vector<std::string>{"显示列设定保存失败。"});
    EXPECT_EQ(manager_->applies, 0);
    EXPECT_FALSE(logic_.Modified());
    kvhost::ClearUIRecords();
    EXPECT_TRUE(logic_.Ok()) << "unchanged: just closes";
    EXPECT_EQ(manager_->saves, 1);
    logic_.ClickSummed(2);
    manager_->failSave = false;
    EXPECT_TRUE(logic_.Ok());
    EXPECT_EQ(Infos(), std::vector<std::string>{"显示列设定保存成功。"});
    EXPECT_EQ(manager_->applies, 1);
}

TEST_F(ColumnSetDialog, CancelAsksToSaveAChange) {
    logic_.ClickSummed(3);
    kvhost::QueueUIAnswer("yes");
    bool saved = false;
    EXPECT_TRUE(logic_.Cancel(saved));
    EXPECT_TRUE(saved);
    EXPECT_EQ(manager_->saves, 1);
}

TEST_F(ColumnSetDialog, ExecuteShowsTheSettingsAndClosesWithOk) {
    Tfrm_ColumnSet dialog;
    SetKitModalRunner([&](QDialog& d) {
        EXPECT_EQ(dialog.VSTColumnSet->model()->rowCount(), 5);
        EXPECT_EQ(dialog.VSTColumnSet->model()->index(2, 1).data().toString(), QStringLiteral("收入"));
        EXPECT_TRUE(dialog.chkSFXS->isChecked());
        EXPECT_FALSE(dialog.VSTColumnSet->isColumnHidden(3));
        dialog.CellClicked(dialog.VSTColumnSet->model()->index(4, 2));
        EXPECT_FALSE(dialog.chkSFXS->isChecked());
        dialog.btnOk->click();
        return d.result();
    });
    EXPECT_TRUE(dialog.Execute(columns_.get(), "执行", columns_.get(), true));
    SetKitModalRunner({});
    EXPECT_FALSE(columns_->GetItem(4)->GetVisible()) << "applied to the descriptions";
}

}  // namespace
}  // namespace kv::test
