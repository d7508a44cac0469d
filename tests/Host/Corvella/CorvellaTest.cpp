// The reader program on real workbooks: what it leaves in the work folder
// (record table pairs of at most fifty workbooks, the list of those it could
// not read), its progress events and its stop on an interrupt.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "PythonPeer.h"
#include "f_NamedEvent.h"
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
        std::ofstream out(list);
        for (const std::string& p : paths) out << p << "\r\n";
        return list.string();
    }

    pid_t Start(const std::string& list) {
        pid_t pid = 0;
        std::string program = KV_CORVELLA;
        char* argv[] = {program.data(), const_cast<char*>(list.c_str()), nullptr};
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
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

    EXPECT_EQ(Slurp(work_ / "Temp" / "Files1_1.daf"), paths[1] + "\n");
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

TEST_F(CorvellaRun, AListThatCannotBeReadEndsTheReaderWithAFailure) {
    EXPECT_EQ(Finish(Start((work_ / "missing.txt").string())), 2);
}

}  // namespace
