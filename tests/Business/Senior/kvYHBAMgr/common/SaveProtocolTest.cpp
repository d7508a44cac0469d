// The save-type markers and the saving of a list record by record with
// its report file.
#include <filesystem>
#include <set>
#include <vector>

#include "UI/HeadlessUI.h"
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBADeclareInfo.h"
#include "f_ARU_YHBA_SaveProtocol.h"

namespace kv::test {
namespace {

class YHBASaveProtocol : public YHBATest {
protected:
    IPtr<TARU_YHBA_DYBADeclareItems> Heads(int count) {
        IPtr<TARU_YHBA_DYBADeclareItems> heads = New<TARU_YHBA_DYBADeclareItems>();
        for (int i = 0; i < count; ++i) {
            IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem("DYBA01");
            head->SetWYID("H" + IntToStr(i + 1));
            heads->AddDeclareItem(head.get());
        }
        return heads;
    }
    // Saves the heads named in failing as failures.
    int Save(IItems* list, const std::string& marker, std::set<std::string> failing = {},
             IProgressView* progress = nullptr) {
        return SaveEachRecord(list, marker, progress, *error_, [&](IInterface* record) {
            IPtr<IARU_YHBA_DYBADeclareItem> head = Supports<IARU_YHBA_DYBADeclareItem>(record);
            saved_.push_back(head->GetWYID());
            return failing.count(head->GetWYID()) ? -1 : 0;
        }, "TARU_YHBA_DYBAManager.SaveObjects");
    }
    // The report file the error names, read back from the 8-bit code page.
    std::string Report() {
        EXPECT_EQ(error_->GetErrorCode(), 2);
        const std::string path = error_->GetErrorMsg();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        return GbkToUtf8(LoadStringFromFile(path));
    }

    IPtr<IErrorInfo> error_ = NewModuleErrorInfo();
    std::vector<std::string> saved_;
};

TEST_F(YHBASaveProtocol, MarkersAreWholeTextsWithTheirWords) {
    struct TCase {
        const char* Marker;
        TYHBASaveType Type;
        const char* Word;
    };
    const TCase cases[] = {{"SAVETYPE=INSERT;", TYHBASaveType::Insert, "新增"},
                           {"SAVETYPE=UPDATE;", TYHBASaveType::Update, "更新"},
                           {"SAVETYPE=DELETE;", TYHBASaveType::Delete, "删除"},
                           {"SAVETYPE=DELETE", TYHBASaveType::Other, ""},
                           {"savetype=insert;", TYHBASaveType::Other, ""},
                           {"SAVETYPE=INSERT;X=1;", TYHBASaveType::Other, ""},
                           {"", TYHBASaveType::Other, ""}};
    for (const TCase& c : cases) {
        EXPECT_EQ(ParseSaveType(c.Marker), c.Type) << c.Marker;
        EXPECT_STREQ(SaveTypeWord(ParseSaveType(c.Marker)), c.Word) << c.Marker;
    }
}

TEST_F(YHBASaveProtocol, AllSavedStillReportsThroughAFile) {
    kvhost::ClearUIRecords();
    IPtr<IProgressView> progress = GetGlobalUIService()->GetProgressView();
    EXPECT_EQ(Save(Heads(2).get(), kSaveTypeInsert, {}, progress.get()), 0);
    EXPECT_EQ(saved_, (std::vector<std::string>{"H1", "H2"}));
    EXPECT_EQ(Report(), "共处理2条记录，其中：新增成功2条。\r\n");
    std::vector<std::string> texts;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == "Progress.SetText") texts.push_back(r.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"正在新增[1/2]", "正在新增[2/2]"}));
}

TEST_F(YHBASaveProtocol, AFailureDoesNotStopTheOthersAndCountsInTheReport) {
    EXPECT_EQ(Save(Heads(3).get(), kSaveTypeUpdate, {"H2"}), 1);
    EXPECT_EQ(saved_.size(), 3u);
    EXPECT_EQ(Report(), "共处理3条记录，其中：更新成功2条。\r\n更新失败1条。\r\n");

    saved_.clear();
    EXPECT_EQ(Save(Heads(2).get(), kSaveTypeDelete, {"H1", "H2"}), -1);
    EXPECT_EQ(Report(), "共处理2条记录，其中：删除失败2条。\r\n");

    EXPECT_EQ(Save(Heads(1).get(), "SAVETYPE=OTHER;"), 0);
    EXPECT_EQ(Report(), "共处理1条记录，其中：成功1条。\r\n");
}

TEST_F(YHBASaveProtocol, NothingToSaveWritesNoFile) {
    EXPECT_EQ(Save(Heads(0).get(), kSaveTypeInsert), -1);
    EXPECT_EQ(error_->GetErrorCode(), 1);
    EXPECT_EQ(error_->GetErrorMsg(), "没有可处理的数据。");

    error_->SetError(0, "");
    EXPECT_EQ(Save(nullptr, kSaveTypeInsert), -1);
    EXPECT_EQ(error_->GetErrorCode(), 0);
}

TEST_F(YHBASaveProtocol, AnExceptionIsReportedWithTheMethod) {
    IPtr<TARU_YHBA_DYBADeclareItems> heads = Heads(2);
    const int result = SaveEachRecord(heads.get(), kSaveTypeInsert, nullptr, *error_,
                                      [](IInterface*) -> int { throw Exception("磁盘已满"); },
                                      "TARU_YHBA_DYBAManager.SaveObjects");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(error_->GetErrorCode(), 1000001);
    EXPECT_EQ(error_->GetErrorMsg(), "[TARU_YHBA_DYBAManager.SaveObjects]磁盘已满");
}

}  // namespace
}  // namespace kv::test
