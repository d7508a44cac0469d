// The import option dialogs and the pre-fill questions opened offscreen and
// driven through the kit's modal runner.
#include <QScopeGuard>
#include <filesystem>
#include <fstream>

#include "YKYJImportTestUtil.h"
#include "f_SysUtils.h"
#include "f_FrmImportConfig.h"
#include "f_FrmYKYJSelect.h"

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

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv_checkres";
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
