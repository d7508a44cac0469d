// The host's file dialogs, offscreen: where they open (the folder last used
// for the kind of file, else the home folder) and that everything they
// show is Chinese, the type and date columns included.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "FileDialogs.h"
#include "QtUIService.h"
#include "ViewTestSupport.h"
#include "WindowedHost.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

TEST(FileKind, TheFiltersFirstTypeNamesTheKind) {
    for (const auto& [filter, kind] : std::vector<std::pair<std::string, std::string>>{
             {"Excel文件(*.xls;*.xlsx)|*.xlsx;*.XLS|所有文件|*.*", "xls,xlsx"},
             {"导出EXCEL文件（*.xlsx）|*.xlsx", "xlsx"},
             {"*.txt", "txt"},
             {"所有文件|*.*", "*"},
             {"", "*"}})
        EXPECT_EQ(kvhost::FileKindOf(filter), kind) << filter;
}

class FileDialogs : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        root_ = fs::path(install_->Root()) / ("dialogs-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "工资" / "子目录");
        fs::create_directories(root_ / "扣除");
        std::ofstream(root_ / "工资" / "一月.xlsx") << "x";
        std::error_code ec;
        fs::remove(fs::path(install_->Root()) / "UserData" / "FileDialogs.ini", ec);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(FileDialogs, EachKindStartsInItsLastFolderElseAtHome) {
    const std::string home = kvhost::HomeFolder();
    kvhost::TFileDialogFolders folders = kvhost::TFileDialogFolders::ForInstallation();
    EXPECT_EQ(folders.StartPath("xlsx", "缴款信息.xlsx"), (fs::path(home) / "缴款信息.xlsx").string());
    EXPECT_EQ(folders.StartFolder(""), home);
    folders.Remember("xlsx", (root_ / "工资" / "一月.xlsx").string());
    folders.Remember(kvhost::kFolderKind, (root_ / "扣除").string(), true);
    folders.Remember("txt", (root_ / "不存在" / "a.txt").string());
    struct TCase {
        const char* kind;
        std::string proposed, start;
    } cases[] = {
        {"xlsx", "缴款信息.xlsx", (root_ / "工资" / "缴款信息.xlsx").string()},
        {"xlsx", "", (root_ / "工资").string() + "/"},
        {"xlsx", (root_ / "扣除" / "b.xlsx").string(), (root_ / "扣除" / "b.xlsx").string()},
        {"xlsx", "/nowhere/c.xlsx", (root_ / "工资" / "c.xlsx").string()},
        {"xls,xlsx", "d.xls", (fs::path(home) / "d.xls").string()},
        {"txt", "e.txt", (fs::path(home) / "e.txt").string()},
    };
    // Kept in the installation: a later start finds them again.
    const kvhost::TFileDialogFolders later = kvhost::TFileDialogFolders::ForInstallation();
    for (const TCase& c : cases) EXPECT_EQ(later.StartPath(c.kind, c.proposed), c.start) << c.kind << " " << c.proposed;
    EXPECT_EQ(later.StartFolder(""), (root_ / "扣除").string());
    EXPECT_EQ(later.StartFolder((root_ / "工资").string()), (root_ / "工资").string());
    EXPECT_TRUE(fs::exists(fs::path(install_->Root()) / "UserData" / "FileDialogs.ini"));
}

// What the open dialog shows: every label, button, heading, the type and
// the date of a folder and a file; none of it English.
struct TShown {
    QString folder, texts;
    QString type[2], date[2];
    QDateTime modified[2];
};

TShown LookAtTheDialog(QFileDialog& dialog) {
    TShown shown;
    shown.folder = dialog.directory().absolutePath();
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (!view) return shown;
    view->setVisible(true);
    QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    for (int wait = 0; wait < 300 && model->rowCount(root) < 2; ++wait) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    for (int c = 0; c < model->columnCount(root); ++c) shown.texts += model->headerData(c, Qt::Horizontal).toString() + "|";
    for (int r = 0; r < model->rowCount(root); ++r) {
        const QString name = model->index(r, 0, root).data().toString();
        const int at = name == QStringLiteral("子目录") ? 0 : name == QStringLiteral("一月.xlsx") ? 1 : -1;
        if (at < 0) continue;
        shown.type[at] = model->index(r, 2, root).data().toString();
        shown.date[at] = model->index(r, 3, root).data().toString();
        shown.texts += model->index(r, 1, root).data().toString() + "|";
        shown.modified[at] = QFileInfo(dialog.directory().filePath(name)).lastModified();
    }
    for (QLabel* l : dialog.findChildren<QLabel*>())
        if (l->isVisibleTo(&dialog)) shown.texts += l->text() + "|";
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&dialog)) shown.texts += b->text() + "|" + b->toolTip() + "|";
    for (QComboBox* box : dialog.findChildren<QComboBox*>("fileTypeCombo"))
        for (int i = 0; i < box->count(); ++i) shown.texts += box->itemText(i) + "|";
    return shown;
}

TEST_F(FileDialogs, TheSaveDialogOpensInTheKindsFolderAndShowsNoEnglish) {
    ASSERT_TRUE(kvhost::LoadQtChinese(*qApp));
    kvhost::TFileDialogFolders::ForInstallation().Remember("xlsx", (root_ / "工资" / "一月.xlsx").string());
    kvhost::TQtUIService ui;
    TShown shown;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown = LookAtTheDialog(*dialog);
            dialog->reject();
        }
    });
    std::string file = "缴款信息";
    EXPECT_FALSE(ui.SaveFileDialog(file, "税款缴纳明细", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"));
    EXPECT_EQ(shown.folder.toStdString(), (root_ / "工资").string());
    EXPECT_EQ(shown.type[0], QStringLiteral("文件夹"));
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(shown.date[i], chinese.toString(shown.modified[i], QLocale::ShortFormat)) << i;
        EXPECT_TRUE(shown.date[i].contains(QString::number(shown.modified[i].date().year()) + "/")) << i;
    }
    const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
    const QString all = shown.texts + shown.type[0] + shown.type[1] + shown.date[0] + shown.date[1];
    // The filter's own text, the workbooks' type (the product's name) and
    // the size's unit are the only Latin letters.
    QString rest = all;
    rest.remove(QStringLiteral("EXCEL")).remove(QStringLiteral("xlsx")).remove(QStringLiteral("Excel"));
    rest.remove(QRegularExpression(QStringLiteral("\\b[KMG]?B\\b")));
    EXPECT_FALSE(english.match(rest).hasMatch()) << english.match(rest).captured(0).toStdString() << "\n"
                                                 << all.toStdString();
}

TEST_F(FileDialogs, AChosenFileAndFolderAreRememberedForTheirKinds) {
    kvhost::TQtUIService ui;
    const auto choose = [](const fs::path& path) {
        QTimer::singleShot(0, [path] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                dialog->selectFile(QString::fromStdString(path.string()));
                static_cast<QDialog*>(dialog)->accept();
            }
        });
    };
    choose(root_ / "工资" / "一月.xlsx");
    std::string file;
    ASSERT_TRUE(ui.OpenFileDialog(file, "导入Excel文件", "导入文件（*.xlsx）|*.xlsx"));
    EXPECT_EQ(file, (root_ / "工资" / "一月.xlsx").string());
    choose(root_ / "扣除");
    std::string folder;
    ASSERT_TRUE(ui.ChooseFolder(folder, "选择文件夹", ""));
    EXPECT_EQ(folder, (root_ / "扣除").string());
    const kvhost::TFileDialogFolders folders = kvhost::TFileDialogFolders::ForInstallation();
    EXPECT_EQ(folders.LastFolder("xlsx"), (root_ / "工资").string());
    EXPECT_EQ(folders.LastFolder(kvhost::kFolderKind), (root_ / "扣除").string());
}

}  // namespace
}  // namespace kv::test
