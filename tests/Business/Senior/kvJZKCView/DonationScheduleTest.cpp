// The donation schedule's view logic over the host's schedules: the checks
// of a line, the month of the non-residents saved and read back apart from
// the comprehensive income's, a filed month only shown, a person's last
// line removed; the income items offered for each return kind; and a
// donation entered this way filed with the non-residents' return as its
// donation schedule (A061001059).
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>

#include "FJMDeclareTestEnv.h"
#include "TaxSimPackage.h"
#include "f_ARU_ScheduleIntf.h"
#include "ViewTestSupport.h"
#include "f_DonationScheduleLogic.h"
#include "f_FrmDonationSchedule.h"

namespace kv::test {
namespace {

TDonationLine Good() {
    TDonationLine l;
    l.SDXM = "0701";
    l.JZPZH = "ZJHSZ2024000301";
    l.SZDWMC = "中国红十字会总会";
    l.SZDWNSRSBH = "53100000500021676K";
    l.JZRQ = "2021-03-05";
    l.JZJE = Currency(300);
    l.KCJE = Currency(300);
    l.KCBL = 2;
    return l;
}

class DonationSchedule : public FJMFilingTest {
protected:
    std::string Params(const char* kind, const char* canModify = "1") {
        return std::string("SDYF=202103;MKLX=") + kind + ";CanModify=" + canModify + ";";
    }
    TDonationScheduleSummary Summary(int kind) {
        TDonationScheduleSummary s;
        EXPECT_EQ(ARU_ScheduleManager()->GetDonationSummary("202103", kind, s), 0);
        return s;
    }
};

TEST_F(DonationSchedule, ABadLineIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        std::function<void(TDonationLine&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"no item", [](TDonationLine& l) { l.SDXM = ""; }, "请选择有效的所得项目。"},
        {"unknown item", [](TDonationLine& l) { l.SDXM = "9999"; }, "请选择有效的所得项目。"},
        {"no voucher", [](TDonationLine& l) { l.JZPZH = "  "; }, "捐赠凭证号不能为空。"},
        {"no recipient", [](TDonationLine& l) { l.SZDWMC = ""; }, "受赠单位名称不能为空。"},
        {"no recipient number", [](TDonationLine& l) { l.SZDWNSRSBH = ""; }, "受赠单位纳税人识别号不能为空。"},
        {"no date", [](TDonationLine& l) { l.JZRQ = "2021-02-30"; }, "捐赠日期应为yyyy-mm-dd格式的有效日期。"},
        {"no amount", [](TDonationLine& l) { l.JZJE = Currency(); }, "捐赠金额应大于0。"},
        {"bad ratio", [](TDonationLine& l) { l.KCBL = 3; }, "扣除比例应为30%或100%。"},
        {"more deducted than given", [](TDonationLine& l) { l.KCJE = Currency(301); }, "实际扣除金额应大于0且不大于捐赠金额。"},
    };
    TDonationScheduleLogic logic;
    std::string error;
    ASSERT_TRUE(logic.Load(Params("3"), error)) << error;
    for (const Case& c : cases) {
        TDonationLine line = Good();
        c.spoil(line);
        EXPECT_FALSE(logic.AddLine("P1", line, error)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
    }
    EXPECT_FALSE(logic.AddLine("NOBODY", Good(), error));
    EXPECT_EQ(error, "请选择人员。");
    EXPECT_TRUE(logic.Rows().empty());
    EXPECT_FALSE(logic.Load("SDYF=2021;MKLX=3;", error));
}

TEST_F(DonationSchedule, TheNonResidentsMonthIsKeptApartAndReadBack) {
    TDonationScheduleLogic logic;
    std::string error;
    ASSERT_TRUE(logic.Load(Params("3"), error)) << error;
    ASSERT_TRUE(logic.AddLine("P1", Good(), error)) << error;
    TDonationLine second = Good();
    second.JZPZH = "NBCS2024000402";
    second.KCBL = 1;
    second.KCJE = Currency(90);
    ASSERT_TRUE(logic.AddLine("P1", second, error)) << error;
    ASSERT_TRUE(logic.Save(error)) << error;
    EXPECT_EQ(Summary(3).Count, 2);
    EXPECT_EQ(Summary(1).Count, 0) << "not the comprehensive income's";

    TDonationScheduleLogic again;
    ASSERT_TRUE(again.Load(Params("3"), error)) << error;
    ASSERT_EQ(again.Rows().size(), 2u);
    EXPECT_EQ(again.CellText(0, 0), "John Smith");
    EXPECT_EQ(again.CellText(1, 3), "NBCS2024000402");
    EXPECT_EQ(again.CellText(1, 8), "30%");
    EXPECT_EQ(again.CellText(1, 9), "90.00");

    // Both lines removed: the person's donations go at the save.
    ASSERT_TRUE(again.RemoveRow(1));
    ASSERT_TRUE(again.RemoveRow(0));
    ASSERT_TRUE(again.Save(error)) << error;
    EXPECT_EQ(Summary(3).Count, 0);
}

TEST_F(DonationSchedule, AFiledMonthIsOnlyShown) {
    TDonationScheduleLogic logic;
    std::string error;
    ASSERT_TRUE(logic.Load(Params("3", "0"), error)) << error;
    EXPECT_FALSE(logic.CanModify());
    EXPECT_FALSE(logic.AddLine("P1", Good(), error));
    EXPECT_EQ(error, "本月已申报，不能修改捐赠扣除明细。");
    EXPECT_FALSE(logic.Save(error));
    EXPECT_EQ(Summary(3).Count, 0);
}

// Opened from a return, the view offers that return's income items: the
// classified income's are its four kinds' items, not the wages.
TEST_F(DonationSchedule, EachReturnKindIsOfferedItsOwnIncomeItems) {
    struct TCase {
        const char* Kind;
        std::vector<std::string> Offered, NotOffered;
    } cases[] = {
        {"1", {"0101"}, {"0701", "1001"}},
        {"2", {"0701", "0704", "0799", "0801", "0899", "0904", "0905", "0999", "1001", "1008", "1099"}, {"0101", "0708", "0400"}},
        {"3", {"0101", "0400", "0905", "1001"}, {"0704"}},
    };
    EnsureViewApplication();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        TFrmDonationSchedule view(nullptr, Params(c.Kind));
        auto* items = view.findChild<QComboBox*>("cbbSDXM");
        ASSERT_TRUE(items);
        std::vector<std::string> offered;
        for (int i = 0; i < items->count(); ++i) offered.push_back(items->itemData(i).toString().toStdString());
        EXPECT_EQ(offered, TDonationScheduleLogic::IncomeItems(std::stoi(c.Kind)));
        for (const std::string& code : c.Offered)
            EXPECT_NE(std::find(offered.begin(), offered.end(), code), offered.end()) << code;
        for (const std::string& code : c.NotOffered)
            EXPECT_EQ(std::find(offered.begin(), offered.end(), code), offered.end()) << code;
    }
    // A classified-income line is kept with that return's month only.
    TDonationScheduleLogic logic;
    std::string error;
    ASSERT_TRUE(logic.Load(Params("2"), error)) << error;
    TDonationLine prize = Good();
    prize.SDXM = "1001";
    ASSERT_TRUE(logic.AddLine("P1", prize, error)) << error;
    ASSERT_TRUE(logic.Save(error)) << error;
    EXPECT_EQ(Summary(2).Count, 1);
    EXPECT_EQ(Summary(1).Count + Summary(3).Count, 0);
}

TEST_F(DonationSchedule, AnEnteredDonationIsFiledWithTheNonResidentsReturn) {
    AddRow({.Labour = false, .Nsrid = "P1", .Sdxm = "0701", .Sre = "5000", .Ynse = "1000", .Ybtse = "1000"});
    TDonationScheduleLogic logic;
    std::string error;
    ASSERT_TRUE(logic.Load(Params("3"), error)) << error;
    ASSERT_TRUE(logic.AddLine("P1", Good(), error)) << error;
    ASSERT_TRUE(logic.Save(error)) << error;
    IPtr<IARU_DeclareInfo> record = Record();
    ASSERT_EQ(manager_->Declare(record.get(), nullptr), 0) << Error();
    const std::vector<json> filings = Bodies("ND002");
    ASSERT_EQ(filings.size(), 1u);
    std::string zip;
    ASSERT_TRUE(taxsim::Base64Decode(filings[0]["ywbw"].get<std::string>(), zip));
    std::map<std::string, std::string> files;
    ASSERT_TRUE(taxsim::UnzipPackage(zip, files, error)) << error;
    ASSERT_TRUE(files.count("TaxMLBd_A061001059.xml")) << "the donation schedule beside the main document";
    EXPECT_NE(files["TaxMLBd_A061001059.xml"].find("ZJHSZ2024000301"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
