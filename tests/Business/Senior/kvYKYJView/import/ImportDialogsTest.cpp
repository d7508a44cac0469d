// The import option dialogs and the pre-fill questions: their logic without
// a window, and the dialogs opened offscreen and driven through the kit's
// modal runner.
#include <QScopeGuard>
#include <filesystem>
#include <fstream>

#include "YKYJImportTestUtil.h"
#include "f_SysUtils.h"
#include "f_FrmImportConfig.h"
#include "f_FrmYKYJSelect.h"
#include "f_ImportDialogsLogic.h"
#include "ScratchPath.h"

namespace kv::test {
namespace {

class ImportDialogs : public YKYJImportFixture {};

template <class Dialog>
void OnShown(std::function<void(Dialog&)> act) {
    SetKitModalRunner([act](QDialog& d) {
        auto* dialog = dynamic_cast<Dialog*>(&d);
        EXPECT_NE(dialog, nullptr) << d.objectName().toStdString();
        if (dialog) act(*dialog);
        return d.result();
    });
}

TEST_F(ImportDialogs, TheOptionsOpenTheirWaysAndTitleTheConfirmButton) {
    struct Case {
        bool wages, lastMonth;
        TImportOption clicked;
        bool taken;
        TImportOption option;
        const char* confirm;
    } cases[] = {
        {true, false, ioExcel, true, ioExcel, "导入"},
        {true, false, ioPreMonth, false, ioExcel, "导入"},  // nothing to copy: the copy stays closed
        {true, true, ioPreMonth, true, ioPreMonth, "立即复制数据"},
        {true, false, ioZeroIncome, true, ioZeroIncome, "立即生成数据"},
        {false, true, ioPreMonth, false, ioExcel, "导入"},  // continuous labour copies nothing
        {false, false, ioZeroIncome, true, ioZeroIncome, "立即生成数据"},
    };
    for (const Case& c : cases) {
        manager_->PreMonthRows = c.lastMonth;
        TImportConfigLogic logic(c.wages, manager_.get());
        logic.Init("202403");
        EXPECT_EQ(logic.Option(), ioExcel) << "the template is chosen first";
        EXPECT_EQ(logic.TipShown(), c.wages && !c.lastMonth);
        EXPECT_EQ(logic.Caption(), manager_->GetCaption());
        EXPECT_EQ(logic.Choose(c.clicked), c.taken) << c.wages << c.lastMonth << c.clicked;
        EXPECT_EQ(logic.Option(), c.option);
        EXPECT_EQ(logic.ConfirmCaption(), c.confirm);
        EXPECT_EQ(logic.Month(), "202403");
    }
}

TEST_F(ImportDialogs, TheScopeIsConfirmedOnlyByTheTickAndHandedBack) {
    for (const auto& [preset, scope] : {std::pair{2, 2}, {1, 1}, {0, 1}, {7, 1}})
        EXPECT_EQ(TYKYJSelectLogic(preset).Scope(), scope) << preset;
    TYKYJSelectLogic logic(2);
    EXPECT_FALSE(logic.CanConfirm());
    logic.Tick(true);
    EXPECT_TRUE(logic.CanConfirm());
    logic.Tick(false);
    EXPECT_FALSE(logic.CanConfirm());

    int scope = 2, cover = 0;
    EXPECT_EQ(logic.Result(false, scope, cover), 2) << "cancelled";
    EXPECT_EQ(cover, 0);
    logic.Choose(1);
    EXPECT_EQ(logic.Result(true, scope, cover), 1);
    EXPECT_EQ(scope, 1);
    EXPECT_EQ(cover, 1);

    logic.Choose(0);
    EXPECT_FALSE(logic.Confirm());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请选择本次自动预填的人员范围。"});
    EXPECT_EQ(TYKYJSelectLogic::WarningText(),
              "本税款所属期已计税并据以发放工资的，请勿重新预填，避免因专项附加扣除信息变化导致重新计算的税款与此前代扣税款不一致。");
}

TEST_F(ImportDialogs, TheDuplicateListGoesOnOnlyWhenChosenAndNotClosed) {
    TYKYJCheckResLogic logic;
    EXPECT_FALSE(logic.Confirm()) << "no choice yet";
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请先选择处理方式后，再点击【确定】按钮。"});
    EXPECT_TRUE(logic.GoOn()) << "unanswered is not a cancel";
    logic.Choose(TYKYJCheckResLogic::chGoOn);
    EXPECT_TRUE(logic.Confirm());
    EXPECT_TRUE(logic.GoOn());
    logic.CloseByTitleBar();
    EXPECT_FALSE(logic.GoOn()) << "the title bar cancels even after 继续预填";

    kvhost::QueueUIAnswer("");
    EXPECT_FALSE(TYKYJCheckResLogic::SaveLines({"张三"}, "/tmp/a/b"));
    EXPECT_EQ(Shown("SaveFileDialog").back(), "保存||*.txt|*.txt|/tm") << "from the drive's root";
    kvhost::QueueUIAnswer("/nonexistent-folder/x.doc");
    EXPECT_FALSE(TYKYJCheckResLogic::SaveLines({"张三"}, "/tmp"));
    EXPECT_EQ(Shown("ShowInfo").back(), "保存失败");
}

TEST_F(ImportDialogs, PrefillScopeOpensAtTheCallersScopeAndConfirmsOnlyWhileTicked) {
    OnShown<Tfrm_YKYJSelect>([](Tfrm_YKYJSelect& d) {
        EXPECT_TRUE(d.rbfw2->isChecked());
        EXPECT_FALSE(d.btnEnter->isEnabled()) << "not before the tick";
        d.cbEnter->setChecked(true);
        EXPECT_TRUE(d.btnEnter->isEnabled());
        d.cbEnter->setChecked(false);
        EXPECT_FALSE(d.btnEnter->isEnabled()) << "unticking disables again";
        d.cbEnter->setChecked(true);
        d.btnEnter->click();
    });
    int scope = 2, cover = 0;
    std::string message = "old";
    EXPECT_EQ(ShowYKYJSelect(scope, cover, message), 1);
    EXPECT_EQ(scope, 2);
    EXPECT_EQ(cover, 1);
    EXPECT_EQ(message, "");

    OnShown<Tfrm_YKYJSelect>([](Tfrm_YKYJSelect& d) {
        EXPECT_TRUE(d.rbfw1->isChecked()) << "any other scope: all persons";
        d.btnCanle->click();
    });
    scope = 0, cover = 0;
    EXPECT_EQ(ShowYKYJSelect(scope, cover, message), 2);
    EXPECT_EQ(cover, 0);
}

TEST_F(ImportDialogs, DuplicateCollectionsGoOnOnlyWhenChosenAndConfirmed) {
    OnShown<Tfrm_YKYJCheckRes>([](Tfrm_YKYJCheckRes& d) {
        EXPECT_EQ(d.memoRes->toPlainText(), QStringLiteral("张三 2024年03月\n李四 2024年03月"));
        d.btnCanle->click();
        EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请先选择处理方式后，再点击【确定】按钮。"});
        d.rbJX->setChecked(true);
        d.btnCanle->click();
    });
    EXPECT_TRUE(ShowYKYJCheckRes({QStringLiteral("张三 2024年03月"), QStringLiteral("李四 2024年03月")}));

    OnShown<Tfrm_YKYJCheckRes>([](Tfrm_YKYJCheckRes& d) {
        d.rbJX->setChecked(true);
        d.CloseByTitleBar();
    });
    EXPECT_FALSE(ShowYKYJCheckRes({})) << "the title bar cancels even after 继续预填";

    const std::filesystem::path folder = std::filesystem::path(kvtest::ScratchPath("checkres"));
    std::filesystem::create_directories(folder);
    auto cleanup = qScopeGuard([&] { std::filesystem::remove_all(folder); });
    OnShown<Tfrm_YKYJCheckRes>([&](Tfrm_YKYJCheckRes& d) {
        kvhost::QueueUIAnswer((folder / "a.doc").string());
        d.btnSave->click();
        d.CloseByTitleBar();
    });
    ShowYKYJCheckRes({QStringLiteral("张三 2024年03月"), QStringLiteral("李四 2024年03月")});
    EXPECT_FALSE(std::filesystem::exists(folder / "a.doc"));
    std::ifstream in(folder / "a.txt", std::ios::binary);
    EXPECT_EQ(GbkToUtf8(std::string(std::istreambuf_iterator<char>(in), {})), "张三 2024年03月\r\n李四 2024年03月\r\n");
    EXPECT_EQ(Shown("ShowInfo").back(), "保存成功");

    const std::pair<const char*, const char*> names[] = {{"a.doc", "a.txt"}, {"a", "a.txt"}, {"/x/b.c/a", "/x/b.c/a.txt"},
                                                         {"a.txt", "a.txt"}};
    for (const auto& [in, out] : names) EXPECT_EQ(Tfrm_YKYJCheckRes::TxtFileName(in), out) << in;
}

TEST_F(ImportDialogs, WageOptionsWithoutLastMonthOfferTemplateAndZeroRows) {
    manager_->PreMonthRows = false;
    OnShown<TFrm_ImportConfig>([](TFrm_ImportConfig& d) {
        EXPECT_FALSE(d.RBtnLSYF->isEnabled());
        EXPECT_FALSE(d.lblWXTS->isHidden());
        EXPECT_EQ(d.lblWXTS->text(), QStringLiteral("暂无上月数据，无法复制"));
        EXPECT_TRUE(d.RBtnImport->isChecked());
        EXPECT_EQ(d.btnOk->text(), QStringLiteral("导入"));
        d.RBtn0GZ->click();
        EXPECT_EQ(d.btnOk->text(), QStringLiteral("立即生成数据"));
        EXPECT_EQ(d.btnOk->x() + d.btnOk->width() + 12, d.btnBtnClose->x()) << "12 pixels left of 取消";
        d.btnOk->click();
    });
    std::string month = "202403";
    int option = -1;
    EXPECT_EQ(ShowPromtImp(month, option, manager_.get()), 1);
    EXPECT_EQ(option, 3);
    EXPECT_EQ(month, "202403");

    manager_->PreMonthRows = true;
    OnShown<TFrm_ImportConfig>([](TFrm_ImportConfig& d) {
        EXPECT_TRUE(d.RBtnLSYF->isEnabled());
        EXPECT_TRUE(d.lblWXTS->isHidden());
        d.RBtnLSYF->click();
        EXPECT_EQ(d.btnOk->text(), QStringLiteral("立即复制数据"));
        d.btnBtnClose->click();
    });
    EXPECT_EQ(ShowPromtImp(month, option, manager_.get()), 0);
    EXPECT_EQ(option, 0) << "cancel leaves the option at 0";
}

TEST_F(ImportDialogs, LabourOptionsConfirmedUntouchedImportTheTemplate) {
    OnShown<TFrm_AccuLaborImportConfig>([](TFrm_AccuLaborImportConfig& d) {
        EXPECT_EQ(d.RBtn0GZ->text(), QStringLiteral("  生成零报酬记录，用户手工修改"));
        d.btnOk->click();
    });
    std::string month = "202403";
    int option = 0;
    EXPECT_EQ(ShowLaborPromtImp(month, option, manager_.get()), 1);
    EXPECT_EQ(option, 2);
}

TEST_F(ImportDialogs, ConfirmButtonGrowsWithItsCaption) {
    EXPECT_EQ(TFrm_AccuLaborImportConfig::ConfirmWidth(QStringLiteral("导入"), 14), 88) << "under 3 characters";
    EXPECT_EQ(TFrm_AccuLaborImportConfig::ConfirmWidth(QStringLiteral("立即生成数据"), 14), 6 * 14 + 24);
    EXPECT_EQ(TFrm_AccuLaborImportConfig::ConfirmWidth(QStringLiteral("立即生成数据"), -12), 6 * 12 + 24);
}

}  // namespace
}  // namespace kv::test
