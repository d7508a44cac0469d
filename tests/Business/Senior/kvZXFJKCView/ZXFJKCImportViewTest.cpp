// The list's "导入" button over the batch import: the folder chosen through
// the scripted UI, its template workbook read by the real reader, the run's
// steps carried by the view's messages, the records stored and the list
// reloaded at the end.
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "PythonPeer.h"
#include "import/ReaderCopy.h"
#include "ZXFJKCViewTestUtil.h"
#include "f_CodeDictIntf.h"
#include "f_FrmZXFJKCMgrView.h"
#include "f_ViewMessages.h"
#include "f_ZXFJKC_ImportLogic.h"
#include "f_ZXFJKC_ImportMgr.h"

namespace kv::test {
namespace {
namespace fs = std::filesystem;

// A resident ID number of the birth date ("yyyymmdd") with its check digit.
std::string ResidentNumber(const std::string& birth, const std::string& seq) {
    const std::string body = "110101" + birth + seq;
    static const int w[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (body[size_t(i)] - '0') * w[i];
    return body + "10X98765432"[sum % 11];
}

std::string FirstName(const IPtr<IBaseCodeDict>& dict) {
    std::string list = dict->GetCodeList();
    const size_t end = list.find_first_of(",;\r\n");
    return dict->GetNameByCode(end == std::string::npos ? list : list.substr(0, end)).Text();
}

class ZXFJKCImportView : public ZXFJKCViewFixture {
protected:
    TZXFJKCMgrHost Host() {
        TZXFJKCMgrHost h = TZXFJKCMgrHost::Default();
        h.IncomeMonth = [] { return std::string("202403"); };
        h.Edition = [] { return std::string("1"); };
        h.Today = [] { return EncodeDate(2024, 3, 18); };
        h.AnnualTips = [](const std::string&) { return false; };
        return h;
    }

    // Events until the condition holds; false after the time.
    static bool PumpUntil(const std::function<bool()>& done, int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            ProcessPostedEvents();
            QThread::msleep(10);
        }
        return true;
    }

    // An employee in the register and a folder of one template workbook
    // with the employee's 2024 rent; the import reads with the real reader.
    fs::path FolderOfOneWorkbook() {
        const std::string zzhm = ResidentNumber("19900101", "001");
        install_->Exec(FormatSQL("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM, RZZT, RZSGLX, NSRZT, XB) "
                                 "VALUES (%d, 'N001', 'G001', '张三', '201', %q, 2, 10, 0, 1)",
                                 {kAgent, zzhm}));
        IPtr<ICodeDictService> d = GetCodeDictService();
        const fs::path folder = fs::path(install_->Root()) / "clerk" / "导入 一";
        fs::create_directories(folder);
        const std::string templ = std::string(std::getenv("KV_BUILD_DIR")) + "/data/Help/zy/专项附加扣除信息导入模版.xlsx";
        kvtest::RunPython(R"(
import sys, openpyxl
templ, folder, idtype, zzhm, city, lessor = sys.argv[1:7]
wb = openpyxl.load_workbook(templ)
f = wb["首页"]; f["D1"] = "2024"; f["D2"] = idtype; f["J2"] = zzhm; f["D6"] = "无"
r = wb["住房租金支出"]; r["C4"] = city; r["D4"] = lessor; r["E4"] = "房东"; r["J4"] = "2024-01"; r["K4"] = "2024-12"
wb.save(folder + "/张三.xlsx")
)",
                          {templ, folder.string(), d->GetZZLXCodeDict()->GetNameByCode("201").Text(), zzhm,
                           FirstName(d->GetZFZJDKJECodeDict()), FirstName(d->GetCZFLXCodeDict())});

        TImportSettings settings;
        settings.ReaderFolder = OwnReaderFolder(install_->Root());
        settings.PollMs = 20;
        ImportManager().SetSettings(settings);
        return folder;
    }

    // The "导入" menu's entry of the caption triggered as a click would.
    static bool ClickImportEntry(TfrmZXFJKCMgrView& view, const QString& caption) {
        QPushButton* button = view.findChild<QPushButton*>("btnImport");
        if (!button || !button->menu()) return false;
        emit button->menu()->aboutToShow();
        for (QAction* a : button->menu()->actions())
            if (a->text() == caption) {
                a->trigger();
                return true;
            }
        return false;
    }
};

TEST_F(ZXFJKCImportView, ImportEntryStoresTheFoldersWorkbookAndReloadsTheList) {
    const fs::path folder = FolderOfOneWorkbook();
    TfrmZXFJKCMgrView view(nullptr, Host());
    view.resize(1200, 700);
    view.show();
    ASSERT_TRUE(PumpUntil([&] { return view.Logic().Loads() == 1; }, 10));
    ASSERT_EQ(view.Logic().ImportEntries().size(), 2u);
    EXPECT_EQ(view.Logic().ImportEntries()[0].Caption, "导入文件");
    EXPECT_EQ(view.Logic().ImportEntries()[1].Caption, "模板下载");

    // The chooser closed: nothing starts, nothing is said.
    kvhost::ClearUIRecords();
    ASSERT_TRUE(ClickImportEntry(view, QStringLiteral("导入文件")));
    EXPECT_FALSE(ImportManager().Running());
    EXPECT_TRUE(kvhost::UIRecords().size() <= 1u) << "only the chooser's own record";

    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer(folder.string());
    ASSERT_TRUE(ClickImportEntry(view, QStringLiteral("导入文件")));
    ASSERT_TRUE(PumpUntil([] { return !ImportManager().Running(); }, 60)) << "the run never ended";
    ASSERT_TRUE(PumpUntil([&] { return view.Logic().Loads() == 2; }, 10)) << "the list was not reloaded";
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_ZXFJKC_ZFZJZCMXB"), "1");
    EXPECT_NE(ImportManager().LastResult().find("其中[1]个文件导入成功"), std::string::npos)
        << ImportManager().LastResult();
    ASSERT_EQ(view.Logic().PageRows().size(), 1u);
    EXPECT_EQ(view.Logic().CellText(view.Logic().PageRows()[0], "XM"), "张三");
    bool shown = false;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        shown = shown || (r.Kind == "ShowResultText" && r.Text.find("导入成功") != std::string::npos);
    EXPECT_TRUE(shown) << "the run's result is shown";
}

TEST_F(ZXFJKCImportView, ARunOutlivesTheListClosedDuringIt) {
    const fs::path folder = FolderOfOneWorkbook();
    {
        TfrmZXFJKCMgrView view(nullptr, Host());
        view.show();
        ASSERT_TRUE(PumpUntil([&] { return view.Logic().Loads() == 1; }, 10));
        kvhost::QueueUIAnswer(folder.string());
        ASSERT_TRUE(ClickImportEntry(view, QStringLiteral("导入文件")));
        ASSERT_TRUE(ImportManager().Running());
    }
    // Its steps for this thread no longer reach the list, yet the run ends
    // and stores the workbook.
    ASSERT_TRUE(PumpUntil([] { return !ImportManager().Running(); }, 60)) << "the run never ended";
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_ZXFJKC_ZFZJZCMXB"), "1");
    EXPECT_NE(ImportManager().LastResult().find("其中[1]个文件导入成功"), std::string::npos)
        << ImportManager().LastResult();
}

// "模板下载": the installation's template written where the clerk chose,
// ".xlsx" added to a bare name; a file open elsewhere or a template gone is
// refused with its reason and leaves the clerk's file as it was.
TEST_F(ZXFJKCImportView, TemplateDownloadCopiesTheInstallationsTemplate) {
    TfrmZXFJKCMgrView view(nullptr, Host());
    view.show();
    ASSERT_TRUE(PumpUntil([&] { return view.Logic().Loads() == 1; }, 10));
    const std::string templ = TZXFJKCImportLogic::TemplateFile();
    ASSERT_TRUE(fs::is_regular_file(templ)) << templ;
    const fs::path folder = fs::path(install_->Root()) / "clerk";
    fs::create_directories(folder);
    const auto infos = [] {
        std::vector<std::string> shown;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "ShowInfo") shown.push_back(r.Text);
        return shown;
    };

    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer((folder / "模版 一").string());
    ASSERT_TRUE(ClickImportEntry(view, QStringLiteral("模板下载")));
    EXPECT_EQ(infos(), std::vector<std::string>{"专项附加扣除信息导入模板下载成功！"});
    const fs::path written = folder / "模版 一.xlsx";
    ASSERT_TRUE(fs::exists(written));
    EXPECT_EQ(fs::file_size(written), fs::file_size(templ));
    bool offered = false;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        offered = offered || (r.Kind == "SaveFileDialog" && r.Text.find("专项附加扣除信息导入模版.xlsx") != std::string::npos);
    EXPECT_TRUE(offered) << "the save dialog proposes the template's name";

    // Open in the office suite: refused, the file untouched.
    std::ofstream(written) << "the clerk's";
    std::ofstream(folder / ".~lock.模版 一.xlsx#") << "lock";
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer(written.string());
    EXPECT_FALSE(TZXFJKCImportLogic().DownloadTemplate());
    EXPECT_EQ(infos(), std::vector<std::string>{"\"" + written.string() + "\"文件正在被使用，请先关闭该文件，再进行本操作。"});
    EXPECT_EQ(fs::file_size(written), std::string("the clerk's").size());

    // The template gone: no dialog, the reason shown.
    fs::rename(templ, templ + ".away");
    kvhost::ClearUIRecords();
    EXPECT_FALSE(TZXFJKCImportLogic().DownloadTemplate());
    fs::rename(templ + ".away", templ);
    EXPECT_EQ(infos(), std::vector<std::string>{"模板文件不存在！"});
}

}  // namespace
}  // namespace kv::test
