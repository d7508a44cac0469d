// The texts of the calculation detail dialogs made from a calculation
// record and a detail answer, and the accumulated labour remuneration's
// own row of the month, without a window.
#include "YKYJViewTestUtil.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_CalcItemAccumulateLWBC.h"
#include "f_CalcItemDetail.h"
#include "f_CodeDictIntf.h"

namespace kv::test {
namespace {

Currency C(double v) { return Currency::FromDouble(v); }

class CalcItemDetail : public YKYJViewFixture {
protected:
    IPtr<IYKYJCalcItem> Record(const std::string& sdxm) {
        IPtr<IYKYJCalcItem> r = YKYJTaxCalcManager()->NewCalcItem(sdxm);
        EXPECT_TRUE(r) << sdxm;
        return r;
    }
    static std::vector<TDetailAnswerRow> Answer(const std::string& json) {
        std::vector<TDetailAnswerRow> rows;
        EXPECT_TRUE(ReadDetailAnswer(json, rows)) << json;
        return rows;
    }
    static std::string Text(const TCalcItemDetail& d, const std::string& box) {
        const TDetailBox* b = d.Box(box);
        return b ? b->Text : "<no box " + box + ">";
    }
    IPtr<ISDXMCodeDict> dict_ = GetCodeDictService()->GetSDXMCodeDict();
    TDetailPerson person_{true, "张三", "居民身份证", "110101199001011234"};
    TDetailTexts texts_{"正常工资薪金", "", "0500", "0600"};
};

TEST_F(CalcItemDetail, AnswerValuesAreAmountsAndMissingOnesZero) {
    std::vector<TDetailAnswerRow> rows;
    EXPECT_FALSE(ReadDetailAnswer("not json", rows));
    EXPECT_FALSE(ReadDetailAnswer(R"({"SRE":"1"})", rows)) << "an object is no answer";
    ASSERT_TRUE(ReadDetailAnswer(R"([{"SRE":"1200.5","QT":"","FY":"abc"},{}])", rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Amount("SRE"), C(1200.5));
    EXPECT_EQ(rows[0].Amount("QT"), Currency());
    EXPECT_EQ(rows[0].Amount("FY"), Currency());
    EXPECT_EQ(rows[0].Amount("NJ"), Currency());
    EXPECT_EQ(TShowRecord(rows[1]).Values.size(), 20u);
}

TEST_F(CalcItemDetail, TheWageDialogShowsEveryAnswerRowInItsFourGrids) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0100());
    r->SetZXKC(C(3000));
    r->SetJCFY(C(15000));
    r->SetSL(C(3));
    r->SetYBTSE(C(-12.345));
    const auto answer = Answer(R"([{"SRE":"10000","LJSRE":"20000","ZNJYZCLJ":"3000","ZYKCDJZE":"50"},)"
                               R"({"SRE":"2000"},{"SRE":"1"}])");
    const TCalcItemDetail d = TCalcItemDetailLoader::Build(TCalcDetailKind::GZXJ, *r, answer, person_, texts_);
    EXPECT_EQ(d.Title, "工资薪金明细查看");
    EXPECT_EQ(Text(d, "XM"), "张三");
    EXPECT_EQ(Text(d, "ZZLX"), "居民身份证");
    EXPECT_EQ(Text(d, "ZXKC"), "3000.00");
    EXPECT_EQ(Text(d, "JCFY"), "15000.00");
    EXPECT_EQ(Text(d, "SL"), "3%");
    EXPECT_EQ(Text(d, "YBTSE"), "-12.35");
    EXPECT_EQ(d.Box("YNSSDE")->Caption, "累计应纳税所得额：");
    const std::pair<const char*, int> grids[] = {{"VSTMSSR", 76}, {"VSTZXKC", 116}, {"VSTZXFJKC", 116}, {"VSTQTKC", 116}};
    for (const auto& [name, extra] : grids) {
        const TDetailGrid* g = d.Grid(name);
        ASSERT_TRUE(g) << name;
        EXPECT_EQ(g->Rows.size(), 3u) << name;
        EXPECT_EQ(g->PanelHeight, 3 * kDetailRowHeight + extra) << name;
        EXPECT_EQ(g->Rows[0][0], "正常工资薪金") << name;
        EXPECT_EQ(g->Rows[0].size(), g->Captions.size()) << name;
    }
    EXPECT_EQ(d.Grid("VSTMSSR")->Rows[0][1], "10000.00");
    EXPECT_EQ(d.Grid("VSTMSSR")->Rows[0][2], "20000.00");
    EXPECT_EQ(d.Grid("VSTMSSR")->Rows[1][1], "2000.00");
    EXPECT_EQ(d.Grid("VSTZXFJKC")->Rows[0][1], "3000.00");
    EXPECT_EQ(d.Grid("VSTQTKC")->Rows[0][5], "50.00");
}

TEST_F(CalcItemDetail, AnUnknownPersonFillsNoBox) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0100());
    r->SetZXKC(C(3000));
    r->SetSL(C(10));
    const TCalcItemDetail d = TCalcItemDetailLoader::Build(TCalcDetailKind::GZXJ, *r, Answer(R"([{"SRE":"1"}])"),
                                                           TDetailPerson{}, texts_);
    EXPECT_EQ(Text(d, "XM"), "");
    EXPECT_EQ(Text(d, "ZXKC"), "0.00");
    EXPECT_EQ(Text(d, "SL"), "0%");
    EXPECT_TRUE(d.Grid("VSTMSSR")->Rows.empty());
    IPtr<IYKYJCalcItem> bonus = Record(dict_->GetDM0401());
    bonus->SetSRE(C(5));
    const TCalcItemDetail q = TCalcItemDetailLoader::Build(TCalcDetailKind::QT, *bonus, {}, TDetailPerson{}, texts_);
    EXPECT_EQ(Text(q, "SL"), "20%") << "the author's dialog starts at 20%";
    EXPECT_EQ(Text(q, "SRE"), "0.00");
}

TEST_F(CalcItemDetail, MembersTakeTheLastAnswerObjectAndTheirRecordValues) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0401());
    r->SetSRE(C(8000));
    r->SetFY(C(1600));
    r->SetQTKC(C(300));
    r->SetSL(C(0));
    const auto answer = Answer(R"([{"QT":"1","YXKCDSF":"2"},{"QT":"100","SYJKBX":"200","YXKCDSF":""}])");
    const TCalcItemDetail d = TCalcItemDetailLoader::Build(TCalcDetailKind::LWBC, *r, answer, person_, texts_);
    EXPECT_EQ(Text(d, "SRE"), "8000.00");
    EXPECT_EQ(Text(d, "FY"), "1600.00");
    EXPECT_EQ(Text(d, "QT"), "100.00");
    EXPECT_EQ(Text(d, "SYJKBX"), "200.00");
    EXPECT_EQ(Text(d, "YXKCDSF"), "0.00");
    EXPECT_EQ(Text(d, "QTKC"), "300.00");
    EXPECT_EQ(Text(d, "SL"), "0%");
    EXPECT_EQ(d.Box("YNSSDE")->Caption, "应纳税所得额：");
}

TEST_F(CalcItemDetail, TitlesFollowTheItem) {
    const TDetailTexts texts{"", "单位低价向职工售房", "0500", "0600"};
    const std::tuple<TCalcDetailKind, std::string, std::string> cases[] = {
        {TCalcDetailKind::QT, "0500", "稿酬所得明细查看"},
        {TCalcDetailKind::QT, "0600", "特许权使用费明细查看"},
        {TCalcDetailKind::YQFZRSR, "0113", "单位低价向职工售房明细查看"},
        {TCalcDetailKind::NTBC, "0107", "内退一次性补偿金所得明细查看"},
        {TCalcDetailKind::GQJL, "0109", "个人股权激励收入明细查看"},
    };
    for (const auto& [kind, code, title] : cases) EXPECT_EQ(TCalcItemDetailLoader::Title(kind, texts, code), title);
}

TEST_F(CalcItemDetail, EarlyRetirementSpreadsOverWholeYears) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0401());
    const std::tuple<double, std::string, std::string> cases[] = {
        {180000, "3", "30000.00"}, {170000, "2", "45000.00"}, {0, "0", "--"}};
    for (const auto& [jcfy, years, average] : cases) {
        r->SetJCFY(C(jcfy));
        r->SetYNSSDE(C(90000));
        const TCalcItemDetail d = TCalcItemDetailLoader::Build(TCalcDetailKind::TQTX, *r,
                                                               Answer(R"([{"QT":"7"}])"), person_, texts_);
        EXPECT_EQ(Text(d, "YearNum"), years) << jcfy;
        EXPECT_EQ(d.Box("YearNum")->Suffix, "年");
        EXPECT_EQ(Text(d, "NJYNSSDE"), average) << jcfy;
        EXPECT_EQ(Text(d, "NJJCFY"), "60000.00");
        EXPECT_EQ(Text(d, "QT"), "7.00") << "the boxes after the division are filled";
        EXPECT_EQ(Text(d, "YNSSDE"), "90000.00");
        EXPECT_FALSE(d.Box("SL")->Enabled);
    }
}

TEST_F(CalcItemDetail, InternalRetirementApportionsTheIncomeOverItsMonths) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0401());
    r->SetSRE(C(100000));
    r->SetDYGZ(C(8000));
    const std::pair<const char*, const char*> cases[] = {{R"([{"FTYFS":"3","QT":"5"}])", "33333.33"},
                                                         {R"([{"FTYFS":"0","QT":"5"}])", "--"},
                                                         {R"([{"QT":"5"}])", "--"}};
    for (const auto& [json, apportioned] : cases) {
        const TCalcItemDetail d =
            TCalcItemDetailLoader::Build(TCalcDetailKind::NTBC, *r, Answer(json), person_, texts_);
        EXPECT_EQ(Text(d, "YFTSR"), apportioned) << json;
        EXPECT_EQ(Text(d, "DYGZ"), "8000.00") << json;
        EXPECT_EQ(Text(d, "QT"), "5.00") << json;
        EXPECT_TRUE(d.ExplainButton);
    }
    EXPECT_EQ(Text(TCalcItemDetailLoader::Build(TCalcDetailKind::NTBC, *r, Answer(R"([{"FTYFS":"3"}])"),
                                                person_, texts_),
                   "FTYFS"),
              "3");
}

TEST_F(CalcItemDetail, EquityIncentivesShowTheRecordAlone) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0401());
    r->SetSRE(C(50000));
    r->SetLJSRE(C(120000));
    r->SetKCXMHJ(C(10));
    const TCalcItemDetail d = TCalcItemDetailLoader::Build(TCalcDetailKind::GQJL, *r, {}, person_, texts_);
    EXPECT_EQ(Text(d, "SRE"), "50000.00");
    EXPECT_EQ(Text(d, "LJSRE"), "120000.00");
    EXPECT_EQ(Text(d, "KCXMHJ"), "10.00");
    EXPECT_FALSE(d.Box("SL")->Enabled);
}

// ---- the accumulated labour remuneration

class AccumulateLWBC : public CalcItemDetail {
protected:
    void SetUp() override {
        CalcItemDetail::SetUp();
        install_->Exec("DELETE FROM ARU_YKYJ_FGZXJB");
        record_ = Record(dict_->GetDM0402());
        record_->SetKJYWRID(kAgent);
        record_->SetSDYF("202103");
        record_->SetSDZM("0402");
    }
    void InsertRow(const std::string& wyid, const std::string& nsrid, double sre, double jcfy) {
        install_->Exec(FormatSQL("INSERT INTO ARU_YKYJ_FGZXJB (KJYWRID, SDYF, SDXM, NSRID, WYID, SRE, MSSD, FY, "
                                 "ZYCB, BQQTKCHJ, JCFY, JMSE) VALUES (%d, '202103', '0402', %q, %q, %f, 100, 2000, "
                                 "30, 40, %f, 5)",
                                 {kAgent, nsrid, wyid, sre, jcfy}));
    }
    IPtr<IYKYJCalcItem> record_;
};

TEST_F(AccumulateLWBC, ThePeriodRowSplitsTheCumulativeFigures) {
    InsertRow("W1", "", 10000, 5000);
    record_->SetSRE(C(30000));
    record_->SetFY(C(6000));
    record_->SetMSSR(C(300));
    record_->SetJCFY(C(15000));
    record_->SetQTKC(C(120));
    record_->SetJMSE(C(15));
    TLWBCPeriodRow row;
    std::string error;
    ASSERT_EQ(TAccumulateLWBCLoader::ReadPeriodRow(*GetGlobalDBQuery(),
                                                   TAccumulateLWBCLoader::PeriodSQL("ARU_YKYJ_FGZXJB", *record_), row,
                                                   error),
              TPeriodRead::Read)
        << error;
    TCalcItemDetail d = TAccumulateLWBCLoader::Build(*record_, &row, TDetailPerson{});
    using Row = std::vector<std::string>;
    EXPECT_EQ(d.Grid("VSTMSSR")->Rows, (std::vector<Row>{{"10000.00", "2000.00", "100.00", "20000.00", "4000.00",
                                                          "200.00"}}));
    EXPECT_EQ(d.Grid("VSTQTKC")->Rows[0][2], "30.00");
    EXPECT_EQ(d.Grid("VSTOther")->Rows, (std::vector<Row>{{"本期", "5000.00", "40.00", "5.00"},
                                                          {"累计", "15000.00", "120.00", "15.00"}}));
    EXPECT_EQ(d.Grid("VSTOther")->PanelHeight, 2 * kDetailRowHeight + 116);
    EXPECT_EQ(Text(d, "XM"), "") << "no staff record: empty person";
    EXPECT_EQ(Text(d, "JMSE"), "15.00") << "the tax block is filled";
    row.JCFY = C(20000);
    d = TAccumulateLWBCLoader::Build(*record_, &row, TDetailPerson{});
    EXPECT_EQ(d.Grid("VSTOther")->Rows[0][1], "15000.00") << "the period never exceeds the cumulative fee";
}

TEST_F(AccumulateLWBC, NoOrSeveralRowsOrAFailureLeaveTheGridsEmpty) {
    TLWBCPeriodRow row;
    std::string error;
    const std::string sql = TAccumulateLWBCLoader::PeriodSQL("ARU_YKYJ_FGZXJB", *record_);
    EXPECT_EQ(TAccumulateLWBCLoader::ReadPeriodRow(*GetGlobalDBQuery(), sql, row, error), TPeriodRead::NotOne);
    InsertRow("W1", "", 1, 1);
    InsertRow("W2", "", 2, 2);
    EXPECT_EQ(TAccumulateLWBCLoader::ReadPeriodRow(*GetGlobalDBQuery(), sql, row, error), TPeriodRead::NotOne);
    EXPECT_EQ(TAccumulateLWBCLoader::ReadPeriodRow(*GetGlobalDBQuery(),
                                                   TAccumulateLWBCLoader::PeriodSQL("NO_SUCH_TABLE", *record_), row,
                                                   error),
              TPeriodRead::Failed);
    EXPECT_FALSE(error.empty());
    const TCalcItemDetail d = TAccumulateLWBCLoader::Build(*record_, nullptr, person_);
    EXPECT_EQ(d.Grid("VSTMSSR")->Rows, std::vector<std::vector<std::string>>{std::vector<std::string>(6)});
    EXPECT_EQ(d.Grid("VSTQTKC")->Rows.size(), 1u);
    EXPECT_TRUE(d.Grid("VSTOther")->Rows.empty());
    EXPECT_EQ(Text(d, "XM"), "张三");
}

}  // namespace
}  // namespace kv::test
