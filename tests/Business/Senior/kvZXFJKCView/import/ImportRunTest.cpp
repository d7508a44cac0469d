// Whole runs of the batch import: the folder's workbooks through the real
// reader into the database, and scripted readers that stand for what a
// reader may do (take two list files in turn, hang, be stopped, fail to
// read), with what the run shows at its end; workbooks saved by
// LibreOffice, and its repair run through the real reader and suite.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "ImportTestSupport.h"
#include "OfficePeer.h"
#include "PythonPeer.h"
#include "ReaderCopy.h"
#include "f_ARU_ZXFJKC_Intf.h"
#include "f_UIIntf.h"
#include "f_ZXFJKC_ImportFiles.h"
#include "f_ZXFJKC_ImportLogic.h"
#include "f_ZXFJKC_ImportMgr.h"
#include "f_OfficeSuite.h"
#include "f_ZXFJKC_SheetImport.h"

extern char** environ;

namespace kv::test {
namespace {
namespace fs = std::filesystem;

class ImportRun : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        folder_ = fs::path(install_->Root()) / "clerk" / "a b";
        readers_ = fs::path(install_->Root()) / "readers";
        fs::create_directories(folder_);
        fs::create_directories(readers_);
        settings_.PollMs = 20;
        // The run asks for the office suite only before it offers the
        // repair: a stand-in, whatever this machine has installed.
        const char* office = std::getenv(kOfficeSuiteSetting);
        officeBefore_ = office ? std::optional<std::string>(office) : std::nullopt;
        const fs::path standIn = readers_ / "office";
        std::ofstream(standIn) << "#!/bin/sh\nexit 1\n";
        fs::permissions(standIn, fs::perms::owner_all);
        UseOffice(standIn.string());
    }
    void TearDown() override {
        if (officeBefore_) ::setenv(kOfficeSuiteSetting, officeBefore_->c_str(), 1);
        else ::unsetenv(kOfficeSuiteSetting);
        ImportFixture::TearDown();
    }

    static void UseOffice(const std::string& program) { ::setenv(kOfficeSuiteSetting, program.c_str(), 1); }

    // A reader that runs the shell script (the list file is $1).
    void ScriptedReader(const std::string& script) {
        const fs::path file = readers_ / "Corvella";
        std::ofstream(file) << "#!/bin/sh\nW=$(dirname \"$1\")\necho \"$@\" >> '" << (readers_ / "starts").string()
                            << "'\n" << script << "\n";
        fs::permissions(file, fs::perms::owner_all);
        settings_.ReaderFolder = readers_.string();
    }

    std::vector<std::string> Starts() {
        std::ifstream in(readers_ / "starts");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    // Runs the import until its end has been shown; false after a minute.
    bool Run(TZXFJKC_View_Manager& manager, const std::vector<std::string>& files, const std::string& params = "") {
        manager.SetSettings(settings_);
        manager.SetOnFinished([this] { ++finished_; });
        if (!manager.ImportExcelFilesByThread(files, params)) return false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (manager.Running() && std::chrono::steady_clock::now() < until) {
            manager.Jobs().RunMainJobs();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        manager.Jobs().RunMainJobs();
        return !manager.Running();
    }

    std::string Shown(const std::string& kind) {
        std::string all;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) all += r.Text + "\n";
        return all;
    }

    std::vector<std::string> Names(int count) {
        std::vector<std::string> files;
        for (int i = 0; i < count; ++i) files.push_back((folder_ / ("w" + std::to_string(i) + ".xlsx")).string());
        return files;
    }

    // Template workbooks of a rent each, one per (file, ID number).
    void RentWorkbooks(const std::vector<std::pair<fs::path, std::string>>& books) {
        IPtr<ICodeDictService> d = GetCodeDictService();
        std::vector<std::string> args = {std::string(std::getenv("KV_BUILD_DIR")) +
                                             "/data/Help/zy/专项附加扣除信息导入模版.xlsx",
                                         ResidentName(), NameOf(d->GetZFZJDKJECodeDict(), FirstCode(d->GetZFZJDKJECodeDict())),
                                         NameOf(d->GetCZFLXCodeDict(), FirstCode(d->GetCZFLXCodeDict()))};
        for (const auto& [file, zzhm] : books) args.insert(args.end(), {file.string(), zzhm});
        kvtest::RunPython(R"(
import sys, openpyxl
templ, idtype, city, lessor = sys.argv[1:5]
for file, zzhm in zip(sys.argv[5::2], sys.argv[6::2]):
    wb = openpyxl.load_workbook(templ)
    f = wb["首页"]; f["D1"] = "2024"; f["D2"] = idtype; f["J2"] = zzhm; f["D6"] = "无"
    r = wb["住房租金支出"]; r["C4"] = city; r["D4"] = lessor; r["E4"] = "房东"; r["J4"] = "2024-01"; r["K4"] = "2024-12"
    wb.save(file)
)",
                          args);
    }

    // The run folders in the installation's temporary folder.
    std::vector<fs::path> RunFolders() {
        std::vector<fs::path> found;
        std::error_code ec;
        for (fs::directory_iterator it(fs::path(install_->Root()) / "temp", ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename().string().rfind("ZXFJKCImport-", 0) == 0) found.push_back(it->path());
        return found;
    }

    fs::path folder_, readers_;
    TImportSettings settings_;
    int finished_ = 0;
    std::optional<std::string> officeBefore_;
};

// The lines of the result's failed list: "[file]文件导入失败:reason".
std::vector<std::string> FailedLines(const std::string& result) {
    std::vector<std::string> lines;
    std::istringstream in(result);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find("]文件导入失败:") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

TEST_F(ImportRun, OnlyTheFoldersOwnWorkbooksAreListed) {
    for (const char* name : {"A.XLSX", "~$A.xlsx", "b.csv", "d.xls"}) std::ofstream(folder_ / name) << "x";
    fs::create_directories(folder_ / "c.xlsx");
    std::vector<std::string> files = ListExcelFiles(folder_.string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{(folder_ / "A.XLSX").string(), (folder_ / "d.xls").string()}));
    TZXFJKCImportLogic logic;
    fs::create_directories(folder_ / "empty");
    EXPECT_FALSE(logic.ImportFolder((folder_ / "empty").string(), nullptr));
    EXPECT_NE(Shown("ShowInfo").find("您选择的文件夹下没有Excel文件，请重新选择。"), std::string::npos);
}

TEST_F(ImportRun, TemplateWorkbooksThroughTheReaderEndInTheDatabaseAndOneResultText) {
    const std::string zzhm = Employee("N001", "张三");
    IPtr<ICodeDictService> d = GetCodeDictService();
    const std::string city = NameOf(d->GetZFZJDKJECodeDict(), FirstCode(d->GetZFZJDKJECodeDict()));
    const std::string lessor = NameOf(d->GetCZFLXCodeDict(), FirstCode(d->GetCZFLXCodeDict()));
    const std::string templ = std::string(std::getenv("KV_BUILD_DIR")) + "/data/Help/zy/专项附加扣除信息导入模版.xlsx";
    kvtest::RunPython(R"(
import sys, openpyxl
templ, folder, idtype, zzhm, city, lessor = sys.argv[1:7]
wb = openpyxl.load_workbook(templ)
f = wb["首页"]; f["D1"] = "2024"; f["D2"] = idtype; f["J2"] = zzhm; f["D6"] = "无"
r = wb["住房租金支出"]; r["C4"] = city; r["D4"] = lessor; r["E4"] = "房东"; r["J4"] = "2023-07"; r["K4"] = "2025-06"
wb.save(folder + "/孩 1.xlsx")
wb = openpyxl.load_workbook(templ); wb["首页"]["D1"] = "2023"; wb.save(folder + "/旧年.xlsx")
wb = openpyxl.load_workbook(templ); wb["首页"]["D1"] = "2024"; wb["首页"]["D2"] = idtype; wb["首页"]["J2"] = zzhm
wb.save(folder + "/空.xlsx")
open(folder + "/坏.xlsx", "w").write("not a workbook")
)",
                      {templ, folder_.string(), ResidentName(), zzhm, city, lessor});
    fs::create_directories(folder_.parent_path() / "Temp");
    std::ofstream(folder_.parent_path() / "Temp" / "keep.txt") << "the clerk's own";
    settings_.ReaderFolder = OwnReaderFolder(install_->Root());
    TZXFJKC_View_Manager manager;
    ASSERT_TRUE(Run(manager, ListExcelFiles(folder_.string())));
    const std::string result = manager.LastResult();
    EXPECT_NE(result.find("共读取[4]个Excel文件，其中[1]个文件导入成功，[2]个文件导入失败，[1]个文件无可导数据"),
              std::string::npos)
        << result;
    EXPECT_NE(result.find("坏.xlsx]文件导入失败:读取失败,请检查文件是否异常"), std::string::npos) << result;
    EXPECT_NE(result.find("旧年.xlsx]文件导入失败:扣除年度与系统当前选择的扣除年度不同。"), std::string::npos) << result;
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZFZJZCMXB"), 1);
    EXPECT_NE(Shown("ShowResultText").find(result), std::string::npos);
    EXPECT_EQ(finished_, 1);
    EXPECT_TRUE(fs::exists(folder_.parent_path() / "Temp" / "keep.txt")) << "the clerk's folder is only read";
    // The unreadable workbook is offered for repair.
    EXPECT_NE(Shown("AskYesNo").find("可能耗时1分钟，是否继续？"), std::string::npos);
}

// The person's stored lease and parent as their properties' texts.
std::string StoredDeductions(const std::string& zzhm) {
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    IPtr<INsrItem> nsr = staff->GetNsrItem(staff->IndexOfZZLXZZHM("201", zzhm));
    std::string out;
    const auto add = [&](IARU_ZXFJKC_KindManager& manager, std::initializer_list<const char*> head,
                         std::initializer_list<const char*> props) {
        IPtr<IARU_ZXFJKC_SBZB> zb;
        EXPECT_EQ(manager.LoadZB("2024", nsr.get(), 0, zb), 0);
        if (!zb) return;
        zb->LoadData();
        for (const char* p : head) out += zb->GetPropAsTextByName(p) + "|";
        for (int i = 0; i < zb->GetMXBItems()->GetCount(); ++i, out += "\n")
            for (const char* p : props) out += zb->GetMXBItems()->GetMXB(i)->GetPropAsTextByName(p) + "|";
    };
    add(*GetZXFJKCZFZJZCManager(), {}, {"GZCS", "CZFLX", "CZFMC", "FWXXDZ", "ZLRQQ", "ZLRQZ", "KCYXQQ", "KCYXQZ"});
    add(*GetZXFJKCSYLRManager(), {"NSRSF", "BNDYKCJE"},
        {"XM", "ZZLX", "ZZHM", "GJDQ", "YNSRGX", "CSRQ", "KCYXQQ", "KCYXQZ"});
    return out;
}

// A folder of hostile names and files, through the real reader: only its
// good workbooks import (a leading "-" is a name like any); each other file
// is one line of the result with its reason, its name shown on that line
// whatever it holds; nothing outside the folder is read, and the run leaves
// no folder behind.
TEST_F(ImportRun, AHostileFolderImportsOnlyItsGoodWorkbooksAndEveryOtherFileIsOneLine) {
    const std::string a = Employee("N001", "张三"), b = Employee("N002", "李四"), outsider = Employee("N003", "王五");
    const fs::path outside = folder_.parent_path() / "elsewhere.xlsx";
    RentWorkbooks({{folder_ / "张三.xlsx", a},
                   {folder_ / "-李四.xlsx", b},
                   {outside, outsider},
                   {folder_ / "x\nelsewhere.xlsx", outsider},
                   {folder_ / "y\r.xlsx", outsider},
                   {folder_ / "\xD5\xC5.xlsx", outsider}});
    fs::create_symlink(outside, folder_ / "链.xlsx");
    ASSERT_EQ(mkfifo((folder_ / "管道.xlsx").c_str(), 0600), 0);
    std::ofstream(folder_ / "假.xlsx") << "not a workbook";
    kvtest::WriteNonUtf8Workbook((folder_ / "坏字.xlsx").string());
    std::vector<std::string> files = ListExcelFiles(folder_.string());
    files.push_back((folder_ / ".." / "elsewhere.xlsx").string());
    ASSERT_EQ(files.size(), 10u) << "the FIFO and the link are listed, to be refused";
    settings_.ReaderFolder = OwnReaderFolder(install_->Root());
    kvhost::QueueUIAnswer("no");
    TZXFJKC_View_Manager manager;
    ASSERT_TRUE(Run(manager, files));

    const std::string result = manager.LastResult(), f = folder_.string();
    EXPECT_NE(result.find("共读取[10]个Excel文件，其中[2]个文件导入成功，[8]个文件导入失败"), std::string::npos) << result;
    std::vector<std::string> lines = FailedLines(result);
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> expected = {
        "[" + f + "/x\\nelsewhere.xlsx]文件导入失败:文件名含有换行符等控制字符，不能导入",
        "[" + f + "/y\\r.xlsx]文件导入失败:文件名含有换行符等控制字符，不能导入",
        "[" + f + "/\\xD5\\xC5.xlsx]文件导入失败:文件名不是UTF-8编码，不能导入",
        "[" + f + "/链.xlsx]文件导入失败:文件是快捷方式（符号链接），不能导入",
        "[" + f + "/管道.xlsx]文件导入失败:不是普通文件，不能导入",
        "[" + f + "/../elsewhere.xlsx]文件导入失败:文件不在所选文件夹中，不能导入",
        "[" + f + "/假.xlsx]文件导入失败:读取失败,请检查文件是否异常",
        "[" + f + "/坏字.xlsx]文件导入失败:读取失败,请检查文件是否异常",
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected) << result;
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZFZJZCMXB"), 2) << "the two good ones; nothing outside was read";
    EXPECT_NE(Shown("AskYesNo").find("是否继续？"), std::string::npos) << "the two unreadable offered for repair";
    EXPECT_TRUE(RunFolders().empty());
}

// The files a run refuses or takes, and the copies it keeps for a repair:
// only workbooks, only regular files, within the cap.
TEST_F(ImportRun, OnlyARegularWorkbookWithinTheCapIsCopiedForTheRepair) {
    const fs::path copies = fs::path(install_->Root()) / "copies";
    const fs::path book = folder_ / "甲.xlsx", legacy = folder_ / "乙.xls", text = folder_ / "secret.txt",
                   big = folder_ / "大.xlsx", link = folder_ / "链.xlsx", fifo = folder_ / "管道.xlsx";
    std::ofstream(book, std::ios::binary) << std::string("PK\x03\x04rest", 8);
    std::ofstream(legacy, std::ios::binary) << std::string("\xD0\xCF\x11\xE0rest", 8);
    std::ofstream(text) << "ID numbers";
    std::ofstream(big, std::ios::binary) << std::string("PK\x03\x04", 4);
    fs::resize_file(big, kReaderWorkbookBytes + 1);
    fs::create_symlink(book, link);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& [file, copied] : std::vector<std::pair<fs::path, bool>>{
             {book, true}, {legacy, true}, {text, false}, {big, false}, {link, false}, {fifo, false}, {folder_ / "无.xlsx", false}}) {
        EXPECT_EQ(CopyWorkbook(file.string(), copies.string()), copied) << file;
        EXPECT_EQ(fs::exists(copies / file.filename()), copied) << file;
    }
    EXPECT_EQ(ShownFileName("/a/b\nc\t\x01\xFF好.xlsx"), "/a/b\\nc\\t\\x01\\xFF好.xlsx");
    EXPECT_EQ(RefusalOf((folder_ / "甲.xlsx").string(), folder_.string()), "");
    EXPECT_EQ(RefusalOf((folder_ / "无.xlsx").string(), folder_.string()), "") << "the reader fails it";
    EXPECT_NE(RefusalOf("甲.xlsx", folder_.string()), "") << "a relative path";
    EXPECT_NE(RefusalOf((folder_ / "." / "甲.xlsx").string(), folder_.string()), "");
}

// A pair that names a workbook the run did not hand over (a reader gone
// wrong) imports nothing of it; the run's own workbook ends as unread.
TEST_F(ImportRun, AWorkbookTheRunDidNotHandOverIsNotImported) {
    const std::string zzhm = Employee("N001", "张三");
    const fs::path made = fs::path(install_->Root()) / "made";
    fs::create_directories(made);
    RentWorkbooks({{made / "外.xlsx", zzhm}});
    std::string error, list = (made / "Files1.txt").string(), program = OwnReaderFolder(install_->Root()) + "/Corvella";
    ASSERT_TRUE(SavePathList(list, {(made / "外.xlsx").string()}, error)) << error;
    char* argv[] = {program.data(), list.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(fs::exists(made / "Temp" / "Files1_1.dat"));
    ScriptedReader("cp '" + (made / "Temp").string() + "'/Files1_1.* \"$W/Temp/\"");
    std::ofstream(folder_ / "甲.xlsx") << "x";
    TZXFJKC_View_Manager manager;
    ASSERT_TRUE(Run(manager, {(folder_ / "甲.xlsx").string()}));
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZFZJZCMXB"), 0);
    EXPECT_NE(manager.LastResult().find("甲.xlsx]文件导入失败:文件读取失败"), std::string::npos) << manager.LastResult();
}

// However the reader ends (killed at once, killed halfway through a list
// it writes, killed after its failure list, hung and ended by the run), the
// run's folder goes when the run ends.
TEST_F(ImportRun, NoRunFolderRemainsWhateverEndTheReaderMeets) {
    std::vector<std::string> files = Names(2);
    for (const std::string& f : files) std::ofstream(f) << "x";
    settings_.ReaderWaitMs = 500;
    for (const auto& [script, unreadable] : std::vector<std::pair<const char*, bool>>{
             {"kill -9 $$", false},
             {"head -c 5 \"$1\" > \"$W/Temp/Files1_1.daf.part\"\nkill -9 $$", false},
             {"cp \"$1\" \"$W/Temp/Files1_1.daf\"\nkill -9 $$", true},
             {"exec sleep 30", false}}) {
        ScriptedReader(script);
        if (unreadable) kvhost::QueueUIAnswer("no");
        TZXFJKC_View_Manager manager;
        ASSERT_TRUE(Run(manager, files)) << script;
        EXPECT_EQ(manager.Tally().Processed, 2) << script;
        EXPECT_TRUE(RunFolders().empty()) << script;
    }
}

// A repair run whose office suite hangs (after saving its copy and starting
// a child of its own) is ended within the run's wait: no process of the
// suite and no copy remain, in the installation or the system's temporary
// folder.
TEST_F(ImportRun, ARepairRunWhoseOfficeSuiteHangsLeavesNoProcessAndNoCopy) {
    std::vector<std::string> files = Names(2);
    for (const std::string& f : files) std::ofstream(f, std::ios::binary) << std::string("PK\x03\x04", 4);
    const fs::path suite = readers_ / "soffice", pids = readers_ / "suite.pids";
    std::ofstream(suite) << "#!/bin/sh\ncp \"$8\" \"$7/\"\nsleep 600 &\necho $$ $! >> '" << pids.string() << "'\nwait\n";
    fs::permissions(suite, fs::perms::owner_all);
    UseOffice(suite.string());
    settings_.ReaderFolder = OwnReaderFolder(install_->Root());
    settings_.ReaderWaitMs = 500;
    settings_.RepairWorkbookSeconds = 1;
    TZXFJKC_View_Manager manager;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Run(manager, files, "DealFail=1"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_NE(manager.LastResult().find("共读取[2]个Excel文件，其中[2]个文件导入失败"), std::string::npos)
        << manager.LastResult();
    std::ifstream in(pids);
    std::vector<pid_t> suitePids;
    for (pid_t p; in >> p;) suitePids.push_back(p);
    ASSERT_FALSE(suitePids.empty()) << "the suite ran";
    for (pid_t p : suitePids) {
        std::string state;
        for (int i = 0; i < 300; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
            std::ifstream stat("/proc/" + std::to_string(p) + "/stat");
            if (!std::getline(stat, state) || state.substr(state.rfind(')') + 2, 1) == "Z") break;
        }
        EXPECT_TRUE(!fs::exists("/proc/" + std::to_string(p)) || state.substr(state.rfind(')') + 2, 1) == "Z") << p;
    }
    EXPECT_TRUE(RunFolders().empty());
    std::error_code ec;
    for (fs::recursive_directory_iterator it(install_->Root(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().parent_path() != folder_) {
            EXPECT_NE(it->path().filename(), "w0.xlsx") << it->path();
        }
}

TEST_F(ImportRun, AWorkbookOfTheExportsStandardStyleImportsBackToTheSameRecords) {
    const std::string zzhm = Employee("N001", "张三");
    TSheetImporter importer;
    importer.SetDeductionYear("2024");
    TMyExcel b = Book(zzhm);
    Rent(b, "2024-03", "2024-10");
    Parent(b, "1950-01-01");
    ASSERT_EQ(importer.ImportWorkbook(b).Outcome, TImportOutcome::Imported);
    std::string message;
    ASSERT_TRUE(importer.BatchSaveSheetData(message)) << message;
    const std::string before = StoredDeductions(zzhm);
    ASSERT_NE(before.find("2024-03-01"), std::string::npos) << before;

    IPtr<IARU_ZXFJKC_ZrrXXManager> persons = GetZXFJKCZrrXXManager();
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    IPtr<IARU_ZXFJKC_ZRRXXItem> person;
    ASSERT_EQ(persons->LoadItem("2024", staff->GetNsrItem(staff->IndexOfZZLXZZHM("201", zzhm)).get(), person), 0);
    IPtr<IExportInfo> info = CreateExportInfo();
    IPtr<IItems> list = persons->NewItems();
    list->Add(person.get());
    info->SetItems(list.get());
    info->SetFileType(1);
    const fs::path exported = folder_.parent_path() / "导出";
    fs::create_directories(exported);
    info->SetFileName(exported.string());
    ASSERT_EQ(persons->ExportItems(info.get(), nullptr, 0), 0) << persons->GetLastError()->GetErrorMsg();
    for (const char* table : {"ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFZJZCMXB", "ARU_ZXFJKC_SYLRZB", "ARU_ZXFJKC_SYLRMXB"})
        install_->Exec(std::string("DELETE FROM ") + table);

    settings_.ReaderFolder = OwnReaderFolder(install_->Root());
    TZXFJKC_View_Manager manager;
    ASSERT_TRUE(Run(manager, ListExcelFiles(exported.string())));
    EXPECT_NE(manager.LastResult().find("共读取[1]个Excel文件，其中[1]个文件导入成功"), std::string::npos)
        << manager.LastResult();
    EXPECT_EQ(StoredDeductions(zzhm), before);
}

TEST_F(ImportRun, ASaveTheDatabaseRefusesFailsTheDataFilesWorkbooksWithItsMessage) {
    const std::string a = Employee("N001", "张三"), b = Employee("N002", "李四");
    IPtr<ICodeDictService> d = GetCodeDictService();
    const std::string templ = std::string(std::getenv("KV_BUILD_DIR")) + "/data/Help/zy/专项附加扣除信息导入模版.xlsx";
    kvtest::RunPython(R"(
import sys, openpyxl
templ, folder, idtype, a, b, city, lessor = sys.argv[1:8]
for name, zzhm in (("甲", a), ("乙", b)):
    wb = openpyxl.load_workbook(templ)
    f = wb["首页"]; f["D1"] = "2024"; f["D2"] = idtype; f["J2"] = zzhm; f["D6"] = "无"
    r = wb["住房租金支出"]; r["C4"] = city; r["D4"] = lessor; r["E4"] = "房东"; r["J4"] = "2024-01"; r["K4"] = "2024-12"
    wb.save(folder + "/" + name + ".xlsx")
)",
                      {templ, folder_.string(), ResidentName(), a, b,
                       NameOf(d->GetZFZJDKJECodeDict(), FirstCode(d->GetZFZJDKJECodeDict())),
                       NameOf(d->GetCZFLXCodeDict(), FirstCode(d->GetCZFLXCodeDict()))});
    install_->Exec("CREATE TRIGGER refuse_rent BEFORE INSERT ON ARU_ZXFJKC_ZFZJZCMXB BEGIN SELECT RAISE(ABORT, '拒绝'); END");
    settings_.ReaderFolder = OwnReaderFolder(install_->Root());
    TZXFJKC_View_Manager manager;
    ASSERT_TRUE(Run(manager, ListExcelFiles(folder_.string())));
    const std::string result = manager.LastResult();
    EXPECT_NE(result.find("共读取[2]个Excel文件，其中[2]个文件导入失败"), std::string::npos) << result;
    EXPECT_NE(result.find("[" + (folder_ / "甲.xlsx").string() + "]文件导入失败:"), std::string::npos) << result;
    for (const char* table : {"ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFZJZCMXB", "ARU_ZXFJKC_ZRRXXB"})
        EXPECT_EQ(install_->Count(table), 0) << table;
}

TEST_F(ImportRun, AThousandAndOneWorkbooksGoToTheReaderAsTwoListsInTurn) {
    ScriptedReader("exit 0");
    TZXFJKC_View_Manager manager;
    const std::vector<std::string> files = Names(1001);
    ASSERT_TRUE(Run(manager, files));
    const std::vector<std::string> starts = Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts[0].find("Files1.txt"), std::string::npos);
    EXPECT_NE(starts[1].find("Files2.txt"), std::string::npos);
    // Nothing came back: each workbook still ends with one outcome.
    EXPECT_NE(manager.LastResult().find("共读取[1001]个Excel文件，其中[1001]个文件导入失败"), std::string::npos);
    EXPECT_EQ(manager.Tally().Processed, 1001);
}

TEST_F(ImportRun, AHungReaderIsEndedAndTheNextBatchRuns) {
    ScriptedReader("exec sleep 30");
    settings_.ReaderWaitMs = 1000;
    settings_.BatchSize = 1;
    TZXFJKC_View_Manager manager;
    ASSERT_TRUE(Run(manager, Names(2)));
    EXPECT_EQ(Starts().size(), 2u);
    EXPECT_NE(manager.LastResult().find("其中[2]个文件导入失败"), std::string::npos);
}

TEST_F(ImportRun, AStopMarkerEndsTheRunWithNoBatchAfterIt) {
    ScriptedReader("touch \"$W/Files1.stp\"\nsleep 1");
    settings_.BatchSize = 1;
    TZXFJKC_View_Manager manager;
    ASSERT_TRUE(Run(manager, Names(3)));
    EXPECT_EQ(Starts().size(), 1u);
    EXPECT_NE(manager.LastResult().find("共读取[3]个Excel文件\r\n用户终止操作"), std::string::npos) << manager.LastResult();
    EXPECT_EQ(Shown("AskYesNo"), "") << "no repair after a stop";
}

TEST_F(ImportRun, ClosingTheProgressDisplayStopsTheReaderOnceAndLeavesNoJob) {
    // The sleep goes with the reader, or it would hold the test's output open.
    ScriptedReader("trap 'kill $!; touch \"$W/Files1.stp\"; exit 0' INT\nsleep 30 & wait");
    // A client started in the background ignores interrupts; its reader
    // must still be stoppable by one.
    struct Ignored {
        void (*before)(int) = std::signal(SIGINT, SIG_IGN);
        ~Ignored() { std::signal(SIGINT, before); }
    } ignored;
    TZXFJKC_View_Manager manager;
    manager.SetSettings(settings_);
    manager.SetOnFinished([this] { ++finished_; });
    ASSERT_TRUE(manager.ImportExcelFilesByThread(Names(2), ""));
    while (Starts().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    GetUIService()->GetProgressView()->Cancel();
    for (int i = 0; i < 3000 && manager.Running(); ++i) {
        manager.Jobs().RunMainJobs();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(manager.Running());
    EXPECT_EQ(finished_, 1);
    EXPECT_TRUE(manager.Jobs().WaitIdle(1000));
    EXPECT_EQ(manager.Jobs().LongRunningCount(), 0);
    EXPECT_NE(manager.LastResult().find("用户终止操作"), std::string::npos);
}

TEST_F(ImportRun, UnreadableWorkbooksAreOfferedForRepairAndNoStartsNothing) {
    std::vector<std::string> files = Names(4);
    for (const std::string& f : files) std::ofstream(f) << "x";
    ScriptedReader("cp \"$1\" \"$W/Temp/Files1_1.daf\"");
    kvhost::QueueUIAnswer("no");
    TZXFJKC_View_Manager manager;
    ASSERT_TRUE(Run(manager, files));
    EXPECT_NE(Shown("AskYesNo").find("您导入的文件存在部分读取失败的，程序将自动尝试修复，\r\n可能耗时1分钟，是否继续？"),
              std::string::npos)
        << Shown("AskYesNo");
    EXPECT_EQ(Starts().size(), 1u);
    EXPECT_FALSE(manager.Running());
    EXPECT_EQ(manager.Tally().Unreadable, 4);
}

TEST_F(ImportRun, WithoutAnOfficeSuiteTheRepairIsNotOfferedAndTheClerkIsToldWhy) {
    std::vector<std::string> files = Names(2);
    for (const std::string& f : files) std::ofstream(f) << "x";
    ScriptedReader("cp \"$1\" \"$W/Temp/Files1_1.daf\"");
    for (const std::string& office : {(readers_ / "missing").string(), folder_.string()}) {
        SCOPED_TRACE(office);
        kvhost::ClearUIRecords();
        UseOffice(office);
        TZXFJKC_View_Manager manager;
        ASSERT_TRUE(Run(manager, files));
        EXPECT_EQ(Shown("AskYesNo"), "");
        EXPECT_NE(Shown("ShowInfo").find("本机没有安装办公软件（LibreOffice），无法自动修复；"
                                         "请用Excel或LibreOffice打开这些文件，另存为.xlsx格式后重新导入。"),
                  std::string::npos)
            << Shown("ShowInfo");
        EXPECT_EQ(manager.Tally().Unreadable, 2);
        EXPECT_FALSE(manager.Running());
    }
    EXPECT_EQ(Starts().size(), 2u) << "no repair run";
}

// The template filled by openpyxl for three people, each workbook saved by
// LibreOffice: as .xlsx and as .xls it imports in the run; as OpenDocument
// under an .xlsx name the reader refuses it plainly, and the repair run
// that the clerk accepts has the suite save it again and imports it.
TEST_F(ImportRun, WorkbooksSavedByLibreOfficeImportAndItsOpenDocumentIsRepairedByIt) {
    KV_SKIP_WITHOUT_OFFICE();
    const std::vector<std::string> people = {Employee("N001", "张三"), Employee("N002", "李四"), Employee("N003", "王五")};
    IPtr<ICodeDictService> d = GetCodeDictService();
    const std::string templ = std::string(std::getenv("KV_BUILD_DIR")) + "/data/Help/zy/专项附加扣除信息导入模版.xlsx";
    const fs::path filled = fs::path(install_->Root()) / "filled";
    fs::create_directories(filled);
    kvtest::RunPython(R"(
import sys, openpyxl
templ, folder, idtype, city, lessor = sys.argv[1:6]
for name, zzhm in zip(("甲", "乙", "丙"), sys.argv[6:9]):
    wb = openpyxl.load_workbook(templ)
    f = wb["首页"]; f["D1"] = "2024"; f["D2"] = idtype; f["J2"] = zzhm; f["D6"] = "无"
    r = wb["住房租金支出"]; r["C4"] = city; r["D4"] = lessor; r["E4"] = "房东"; r["J4"] = "2024-01"; r["K4"] = "2024-12"
    wb.save(folder + "/" + name + ".xlsx")
)",
                      {templ, filled.string(), ResidentName(), NameOf(d->GetZFZJDKJECodeDict(), FirstCode(d->GetZFZJDKJECodeDict())),
                       NameOf(d->GetCZFLXCodeDict(), FirstCode(d->GetCZFLXCodeDict())), people[0], people[1], people[2]});
    const fs::path saved = fs::path(install_->Root()) / "saved";
    ASSERT_TRUE(kvtest::OfficeConvert({(filled / "甲.xlsx").string()}, "xlsx", folder_.string()));
    ASSERT_TRUE(kvtest::OfficeConvert({(filled / "乙.xlsx").string()}, "xls", folder_.string()));
    ASSERT_TRUE(kvtest::OfficeConvert({(filled / "丙.xlsx").string()}, "ods", saved.string()));
    fs::rename(saved / "丙.ods", folder_ / "丙.xlsx");

    UseOffice(kvtest::kOfficeProgram);
    for (const char* answer : {"2", "yes", "2"}) kvhost::QueueUIAnswer(answer);  // 确定, repair, 确定
    settings_.ReaderFolder = OwnReaderFolder(install_->Root());
    TZXFJKC_View_Manager manager;
    ASSERT_TRUE(Run(manager, ListExcelFiles(folder_.string())));
    const std::string first = Shown("ShowResultText");
    EXPECT_NE(first.find("共读取[3]个Excel文件，其中[2]个文件导入成功，[1]个文件导入失败"), std::string::npos) << first;
    EXPECT_NE(first.find("丙.xlsx]文件导入失败:读取失败,请检查文件是否异常"), std::string::npos) << first;
    EXPECT_NE(Shown("AskYesNo").find("程序将自动尝试修复"), std::string::npos);
    EXPECT_NE(manager.LastResult().find("共读取[1]个Excel文件，其中[1]个文件导入成功"), std::string::npos)
        << "the repair run: " << manager.LastResult();
    EXPECT_EQ(install_->Count("ARU_ZXFJKC_ZFZJZCMXB"), 3);
    for (const std::string& zzhm : people)
        EXPECT_NE(StoredDeductions(zzhm).find("2024-01-01"), std::string::npos) << zzhm;
}

// A run's start ends the readers left by a run of this installation (a
// client killed mid-run), told apart by their list file in the
// installation's folder; the same program working for another installation
// runs on. Stand-ins that wait on their file stand for the readers.
TEST_F(ImportRun, OurLeftoverReaderIsEndedAtTheStartAndAnotherOneSurvives) {
    const fs::path reader = readers_ / "Corvella";
    fs::copy_file("/usr/bin/tail", reader);
    settings_.ReaderFolder = readers_.string();
    const fs::path ours = fs::path(install_->Root()) / "temp" / "ZXFJKCImport-left" / "Files1.txt";
    const fs::path theirs = fs::path(install_->Root()).parent_path().string() + "-other/Files1.txt";
    pid_t a = 0, b = 0;
    std::string program = reader.string(), oursText = ours.string(), theirsText = theirs.string();
    for (const auto& [file, pid] : {std::pair{&oursText, &a}, std::pair{&theirsText, &b}}) {
        fs::create_directories(fs::path(*file).parent_path());
        std::ofstream(*file) << "list";
        char* args[] = {program.data(), const_cast<char*>("-f"), file->data(), nullptr};
        ASSERT_EQ(posix_spawn(pid, args[0], nullptr, nullptr, args, environ), 0);
    }
    for (pid_t p : {a, b})
        while (fs::read_symlink("/proc/" + std::to_string(p) + "/exe").filename() != "Corvella") sched_yield();
    TZXFJKC_View_Manager manager;
    EXPECT_TRUE(Run(manager, Names(1)));
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 1000 && (ended = waitpid(a, &status, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        kill(a, SIGKILL);
        waitpid(a, &status, 0);
    }
    EXPECT_TRUE(ended == a && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(waitpid(b, &status, WNOHANG), 0) << "the same program for another installation";
    kill(b, SIGKILL);
    waitpid(b, &status, 0);
    fs::remove_all(theirs.parent_path());
}

// A reader that dies (a crash of its own) leaves its workbooks unread: the
// result says the reader stopped, not that every workbook failed to read,
// and the run is offered again for them; taken, it reads them.
TEST_F(ImportRun, AReaderThatDiedIsToldAndTheRunOfferedAgain) {
    const std::string died = (readers_ / "died").string();
    ScriptedReader("if [ ! -e '" + died + "' ]; then touch '" + died + "'; kill -SEGV $$; fi\nexit 0");
    settings_.ReaderFolder = readers_.string();
    kvhost::QueueUIAnswer("2");  // the result text: 确定
    kvhost::QueueUIAnswer("yes");
    TZXFJKC_View_Manager manager;
    ASSERT_TRUE(Run(manager, Names(2)));
    const std::string asked = Shown("AskYesNo");
    EXPECT_NE(asked.find("Excel读取程序意外终止，有2个文件未能读取，是否重新导入这些文件？"), std::string::npos) << asked;
    const std::string shown = Shown("ShowResultText");
    EXPECT_NE(shown.find("Excel读取程序意外终止，2个文件未能读取"), std::string::npos) << shown;
    // Taken: the run again over the two, its reader alive this time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (manager.Running() && std::chrono::steady_clock::now() < until) {
        manager.Jobs().RunMainJobs();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    manager.Jobs().RunMainJobs();
    EXPECT_EQ(Starts().size(), 2u) << "read again";
    EXPECT_EQ(manager.Tally().Total, 2);
}

TEST_F(ImportRun, AMissingReaderEndsTheRunWithItsText) {
    settings_.ReaderFolder = (fs::path(install_->Root()) / "nowhere").string();
    TZXFJKC_View_Manager manager;
    ASSERT_TRUE(Run(manager, Names(2)));
    EXPECT_NE(manager.LastResult().find("专项扣除导入组件丢失！"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
