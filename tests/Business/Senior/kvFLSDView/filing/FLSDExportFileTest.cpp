// The sending step's standard-form export over the managers of a scratch
// installation, on real files: the workbook it writes opens in openpyxl
// with the month's line; a target held open by another program (the lock
// file an office suite keeps beside it) is refused with its quoted path
// and kept as it was.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FLSDExportTestEnv.h"
#include "UI/HeadlessUI.h"
#include "QuietSendHost.h"
#include "f_FLSDSendLogic.h"
#include "f_FLSDViewServices.h"

namespace kv::test {
namespace {

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class FLSDExportFile : public FLSDExportTest {
protected:
    void SetUp() override {
        FLSDExportTest::SetUp();
        SetFLSDViewServices(nullptr);
        SetFLSDSendServices(nullptr);
        kvhost::ClearUIRecords();
        Rows(2, "P1", "0799");
        GetFLSDCategoryManager()->ReSet();
        logic_.FormShow();
        logic_.InitTimer();
    }
    void TearDown() override {
        GetFLSDCategoryManager()->ReSet();
        FLSDExportTest::TearDown();
    }
    // The standard form chosen as the file without its extension.
    void ExportTo(const fs::path& chosen, bool replace = true) {
        kvhost::ClearUIRecords();
        kvhost::QueueUIAnswer(chosen.string());
        if (fs::exists(fs::path(chosen.string() + ".xlsx"))) kvhost::QueueUIAnswer(replace ? "yes" : "no");
        logic_.ExportSelect(TFLSDSendLogic::kExportStandard);
    }
    static std::vector<std::string> Shown(const std::string& kind) {
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) texts.push_back(r.Text);
        return texts;
    }

    TQuietSendHost host_;
    TFLSDSendLogic logic_{host_};
};

TEST_F(FLSDExportFile, TheStandardFormOpensInOpenpyxlWithTheMonthsLines) {
    const fs::path chosen = folder_ / "分类所得标准表样";
    ExportTo(chosen);
    ASSERT_EQ(Shown("ShowInfo"), std::vector<std::string>{"导出申报表成功！"});
    const fs::path file = chosen.string() + ".xlsx";
    ASSERT_TRUE(fs::exists(file)) << "the extension is added";
    const json sheet = Read(file)["sheets"]["个人所得税扣缴申报表"];
    EXPECT_EQ(Cell(sheet, 2, 0), "扣缴义务人名称：宁波/分类有限公司");
    EXPECT_EQ(Cell(sheet, 8, 1), "张三");
    EXPECT_EQ(Cell(sheet, 9, 1), "张三");
    EXPECT_DOUBLE_EQ(Cell(sheet, 14, 7).get<double>(), 2000.0) << "the month's income in the totals";
}

TEST_F(FLSDExportFile, ATargetInUseIsRefusedWithItsQuotedPathAndKept) {
    const fs::path chosen = folder_ / "分类所得标准表样";
    const fs::path file = chosen.string() + ".xlsx";
    ExportTo(chosen);
    ASSERT_TRUE(fs::exists(file));
    const std::string before = Bytes(file);
    const fs::path lock = folder_ / (".~lock." + file.filename().string() + "#");
    std::ofstream(lock) << "张会计,host,/tmp,31.12.2026 10:00,file:///tmp;";

    ExportTo(chosen);
    EXPECT_EQ(Shown("ShowInfo"),
              std::vector<std::string>{"\"" + file.string() + "\"文件正在被使用，请先关闭该文件，再进行本操作。"});
    EXPECT_EQ(Bytes(file), before) << "the file in use is kept as it was";

    // Declining the replacement leaves the file too, and says nothing more.
    fs::remove(lock);
    ExportTo(chosen, false);
    EXPECT_TRUE(Shown("ShowInfo").empty());
    EXPECT_EQ(Bytes(file), before);
}

}  // namespace
}  // namespace kv::test
