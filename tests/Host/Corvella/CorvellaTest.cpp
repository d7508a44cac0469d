// The reader program on real workbooks: what it leaves in the work folder
// (record table pairs of at most fifty workbooks, the list of those it could
// not read), its progress events, its stop on an interrupt, the files it
// refuses to read, and the office suite of a repair run ended with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "PythonPeer.h"
#include "f_NamedEvent.h"
#include "f_OfficeSuite.h"
#include "f_ReaderExchange.h"
#include "f_RecordTable.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

class CorvellaRun : public ::testing::Test {
protected:
    void SetUp() override {
        work_ = fs::temp_directory_path() / ("kv_corvella_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work_);
        fs::create_directories(work_ / "a b");
    }
    void TearDown() override { fs::remove_all(work_); }

    // count workbooks named "孩 <n>.xlsx" whose front page names n.
    std::vector<std::string> Workbooks(int count) {
        kvtest::RunPython(R"(
import sys, openpyxl
for n in range(int(sys.argv[2])):
    wb = openpyxl.Workbook(); wb.active.title = "填报说明"
    ws = wb.create_sheet("首页"); ws["D1"] = "2024"; ws["J2"] = "ID%d" % n; ws["T3"] = "二十列"; ws["U3"] = "past"
    ws["A22"] = "row 21"
    wb.save("%s/孩 %d.xlsx" % (sys.argv[1], n))
)",
                          {(work_ / "a b").string(), std::to_string(count)});
        std::vector<std::string> paths;
        for (int n = 0; n < count; ++n) paths.push_back((work_ / "a b" / ("孩 " + std::to_string(n) + ".xlsx")).string());
        return paths;
    }

    std::string List(const std::vector<std::string>& paths) {
        const fs::path list = work_ / "Files1.txt";
        std::string error;
        EXPECT_TRUE(kv::SavePathList(list.string(), paths, error)) << error;
        return list.string();
    }

    // In a process group of its own, as the client starts it; in folder
    // when one is given.
    pid_t Start(const std::string& list, const char* mode = nullptr, const fs::path& folder = {}) {
        pid_t pid = 0;
        std::string program = KV_CORVELLA;
        char* argv[] = {program.data(), const_cast<char*>(list.c_str()), const_cast<char*>(mode), nullptr};
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, &attr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        return pid;
    }

    int Finish(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    kv::TRecordTable Table(const std::string& name) {
        kv::TRecordTable t;
        std::string error;
        EXPECT_TRUE(t.Open((work_ / "Temp" / name).string(), error)) << name << ": " << error;
        return t;
    }

    std::string Slurp(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path work_;
};

TEST_F(CorvellaRun, CellsOfEachWorkbookArriveByWorkbookSheetAndRowWithTheUnreadableListed) {
    std::vector<std::string> paths = Workbooks(1);
    std::ofstream(work_ / "a b" / "坏.xlsx") << "not a workbook";
    paths.push_back((work_ / "a b" / "坏.xlsx").string());
    fs::copy_file(std::string(KV_EXCEL_FIXTURES) + "/cells.xls", work_ / "a b" / "旧.xls");
    paths.push_back((work_ / "a b" / "旧.xls").string());
    ASSERT_EQ(Finish(Start(List(paths))), 0);

    kv::TRecordTable books = Table("Files1_1.dae");
    ASSERT_EQ(books.Count(), 2u);
    const int name = books.FieldIndex("ExcelFileName"), count = books.FieldIndex("SheetCount");
    EXPECT_EQ(books.Text(1, name), paths[0]) << "the blank and the Chinese name arrive whole";
    EXPECT_EQ(books.Integer(1, count), 2);
    EXPECT_EQ(books.Text(1, books.FieldIndex("SheetName2")), "首页");
    EXPECT_EQ(books.Text(2, name), paths[2]);
    EXPECT_EQ(books.Text(2, books.FieldIndex("SheetName1")), "数据");

    kv::TRecordTable cells = Table("Files1_1.dat");
    std::map<std::tuple<int64_t, int64_t, int64_t>, size_t> at;
    const int e = cells.FieldIndex("ExcelID"), s = cells.FieldIndex("SheetID"), r = cells.FieldIndex("MyRowID");
    for (size_t id = 1; id <= cells.Count(); ++id)
        at[{cells.Integer(id, e), cells.Integer(id, s), cells.Integer(id, r)}] = id;
    ASSERT_TRUE(at.count({0, 1, 0}) && at.count({0, 1, 1}) && at.count({0, 1, 2}));
    EXPECT_EQ(cells.Text(at[{0, 1, 0}], cells.FieldIndex("Text4")), "2024");
    EXPECT_EQ(cells.Text(at[{0, 1, 1}], cells.FieldIndex("Text10")), "ID0");
    EXPECT_EQ(cells.Text(at[{0, 1, 2}], cells.FieldIndex("Text20")), "二十列");
    EXPECT_FALSE(at.count({0, 1, 21})) << "rows past 20 are not read";
    ASSERT_TRUE(at.count({1, 0, 1}));
    EXPECT_EQ(cells.Text(at[{1, 0, 1}], cells.FieldIndex("Text1")), "张三");

    EXPECT_EQ(Slurp(work_ / "Temp" / "Files1_1.daf"), kv::JoinPathList({paths[1]}));
    for (const auto& entry : fs::directory_iterator(work_ / "Temp"))
        EXPECT_NE(entry.path().extension(), ".part") << "nothing is left aside";
    kv::TNamedEvent progress("aru_event_ui", work_.string()), done("aru_event_finishAll", work_.string());
    EXPECT_EQ(progress.Sequence(), 3u);
    EXPECT_TRUE(done.IsSignalled());
    EXPECT_FALSE(fs::exists(work_ / "Files1.stp"));
}

TEST_F(CorvellaRun, FiftyWorkbooksMakeOnePairAndTheFiftyFirstTheNext) {
    ASSERT_EQ(Finish(Start(List(Workbooks(51)))), 0);
    EXPECT_EQ(Table("Files1_1.dae").Count(), 50u);
    EXPECT_EQ(Table("Files1_2.dae").Count(), 1u);
    EXPECT_TRUE(fs::exists(work_ / "Temp" / "Files1_2.dat"));
    EXPECT_FALSE(fs::exists(work_ / "Temp" / "Files1_1.daf"));
}

TEST_F(CorvellaRun, AnInterruptStopsTheReaderAndLeavesTheStopMarker) {
    const std::vector<std::string> one = Workbooks(1);
    const std::vector<std::string> many(3000, one[0]);
    kv::TNamedEvent progress("aru_event_ui", work_.string());
    const pid_t pid = Start(List(many));
    while (progress.Sequence() == 0) usleep(1000);
    kill(pid, SIGINT);
    EXPECT_EQ(Finish(pid), 0);
    EXPECT_TRUE(fs::exists(work_ / "Files1.stp"));
    EXPECT_LT(progress.Sequence(), 3000u);
    kv::TNamedEvent done("aru_event_finishAll", work_.string());
    EXPECT_FALSE(done.IsSignalled());
}

// Only the regular files the list names by their absolute paths are read:
// a name with a line break is one entry and names that very file; a
// relative path (here naming a workbook of the reader's working folder), a
// link, a FIFO (never waited on) and a folder fail; so does a workbook with
// a text that is no UTF-8, alone, while the pair of the others reads.
TEST_F(CorvellaRun, OnlyListedRegularFilesAreReadAndATextThatIsNoUtf8FailsItsWorkbookAlone) {
    const fs::path folder = work_ / "a b";
    const std::string good = Workbooks(1)[0];
    const std::string broken = (folder / "x\nelsewhere.xlsx").string();
    fs::copy_file(good, broken);
    fs::copy_file(good, folder / "elsewhere.xlsx");
    fs::create_symlink(good, folder / "链.xlsx");
    ASSERT_EQ(mkfifo((folder / "管道.xlsx").c_str(), 0600), 0);
    fs::create_directory(folder / "目录.xlsx");
    kvtest::WriteNonUtf8Workbook((folder / "坏字.xlsx").string());
    const std::vector<std::string> refused = {"elsewhere.xlsx", (folder / "链.xlsx").string(),
                                              (folder / "管道.xlsx").string(), (folder / "目录.xlsx").string(),
                                              (folder / "坏字.xlsx").string()};
    std::vector<std::string> paths = {good, broken};
    paths.insert(paths.end(), refused.begin(), refused.end());
    ASSERT_EQ(Finish(Start(List(paths), nullptr, folder)), 0);

    kv::TRecordTable books = Table("Files1_1.dae");
    ASSERT_EQ(books.Count(), 2u);
    const int name = books.FieldIndex("ExcelFileName");
    EXPECT_EQ(books.Text(1, name), good);
    EXPECT_EQ(books.Text(2, name), broken) << "the whole name, line break and all";
    Table("Files1_1.dat");
    EXPECT_EQ(Slurp(work_ / "Temp" / "Files1_1.daf"), kv::JoinPathList(refused));
}

// A process gone, or a zombie only its parent can reap.
bool Gone(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return true;
    const size_t close = stat.rfind(')');
    return close != std::string::npos && stat.size() > close + 2 && stat[close + 2] == 'Z';
}

// A repair run's office suite that hangs, after starting a child of its own
// and saving a copy, is ended with the reader: when the reader is asked to
// end (the suite's folder goes too) and when the reader's process group is
// killed outright.
TEST_F(CorvellaRun, AHungOfficeSuiteEndsWithTheReader) {
    const std::vector<std::string> paths = Workbooks(1);
    const fs::path suite = work_ / "soffice", pids = work_ / "suite.pids";
    std::ofstream(suite) << "#!/bin/sh\n"
                            "cp \"$8\" \"$7/\"\n"
                            "sleep 600 &\n"
                            "echo $$ $! > '" << pids.string() << ".part'\n"
                            "mv '" << pids.string() << ".part' '" << pids.string() << "'\n"
                            "wait\n";
    fs::permissions(suite, fs::perms::owner_all);
    const char* before = std::getenv(kv::kOfficeSuiteSetting);
    const std::string office = before ? before : "";
    ASSERT_EQ(setenv(kv::kOfficeSuiteSetting, suite.c_str(), 1), 0);
    for (const bool outright : {false, true}) {
        fs::remove(pids);
        const pid_t reader = Start(List(paths), "DealFail=1");
        while (!fs::exists(pids)) usleep(5000);
        std::ifstream in(pids);
        pid_t shell = 0, child = 0;
        ASSERT_TRUE(in >> shell >> child);
        bool copied = false;
        for (const auto& entry : fs::directory_iterator(work_))
            copied = copied || (entry.path().filename().string().rfind("office-", 0) == 0 &&
                                fs::exists(entry.path() / "out" / fs::path(paths[0]).filename()));
        EXPECT_TRUE(copied) << "the suite saved its copy in the reader's work folder";
        kill(outright ? -reader : reader, outright ? SIGKILL : SIGTERM);
        Finish(reader);
        for (int i = 0; i < 500 && !(Gone(shell) && Gone(child)); ++i) usleep(10000);
        EXPECT_TRUE(Gone(shell)) << outright;
        EXPECT_TRUE(Gone(child)) << outright;
        if (outright) continue;
        for (const auto& entry : fs::directory_iterator(work_))
            EXPECT_NE(entry.path().filename().string().rfind("office-", 0), 0u) << entry.path();
        EXPECT_FALSE(fs::exists(work_ / "Files1.stp")) << "an end leaves no stop marker";
    }
    if (before) setenv(kv::kOfficeSuiteSetting, office.c_str(), 1);
    else unsetenv(kv::kOfficeSuiteSetting);
}

TEST_F(CorvellaRun, AListThatCannotBeReadEndsTheReaderWithAFailure) {
    EXPECT_EQ(Finish(Start((work_ / "missing.txt").string())), 2);
}

}  // namespace
