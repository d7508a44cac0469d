// The return form workbooks of one investor: the A form of the prepayment
// return and the B form of the annual return with their five schedules,
// filled into the installed templates and read back by openpyxl.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AnnualEnv.h"
#include "PrepaymentEnv.h"
#include "PythonPeer.h"
#include "f_ARU_SCJY_FormExport.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Every sheet's non-empty cells by address ("A1"), sheets in order.
const char* kReadCells = R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None: cells[c.coordinate] = c.value
    out.append(cells)
print(json.dumps(out, ensure_ascii=False, default=str))
)";

json ReadCells(const std::string& file) { return json::parse(kvtest::RunPython(kReadCells, {file})); }

std::string TemplateOf(scjy::TReturnForm form) {
    return GetGlobalSubAppInfo()->GetTemplatesPath() + scjy::FormTemplateName(form);
}

const char* kDeclared = "谨声明：本表是根据国家税收法律法规及相关规定填报的，是真实的、可靠的、完整的。";

// What both returns' tests share: a file in the scratch installation and
// the schedules hung on an investor.
template <class Base>
class FormExport : public Base {
protected:
    std::string File(const std::string& name = "form.xlsx") {
        return (fs::path(this->install_->Root()) / name).string();
    }
    template <class Item>
    static void AddPension(Item& item, int count) {
        for (int i = 0; i < count; ++i) {
            IPtr<ISYYLBXItem> r = SYYLBXManager()->NewSYYLBXItem();
            r->SetSYYLZHBH("ZH" + IntToStr(i + 1));
            r->SetSBKCYF_Q("2021-01");
            r->SetSBKCYF_Z("2021-03");
            r->SetBSJYM("JY" + IntToStr(i + 1));
            r->SetNDBF(Yuan("2400"));
            r->SetYDBF(Yuan("200"));
            r->SetBQKCJE(Yuan("600"));
            item.GetSYYLBXItems()->Add(r.get());
        }
    }
    template <class Item>
    static void AddReliefs(Item& item, const std::vector<const char*>& amounts) {
        for (const char* a : amounts) {
            IPtr<IJMSXItem> r = JMSXManager()->NewJMSXItem();
            r->SetJMSXDM("SXA031900068");
            r->SetJMXZDM("0005039902");
            r->SetJMSE(Yuan(a));
            item.GetJMSXItems()->Add(r.get());
        }
    }
    template <class Item>
    static void AddDonations(Item& item, int count) {
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = item.GetZYKCDJZZCSummaryItem();
        summary->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(item.GetNSRID()).get());
        for (int i = 0; i < count; ++i) {
            IPtr<IARU_ZYKCDJZZCItem> d = ARU_ScheduleManager()->NewDonation();
            d->SetSZDWMC("受赠单位" + IntToStr(i + 1));
            d->SetJZRQ("2021-02-01");
            d->SetJZJE(Yuan("1200.50"));
            d->SetKCJE(Yuan("300.00"));
            d->SetKCBL(2);
            d->SetSKSSQQ("2021-01-01");
            d->SetSKSSQZ("2021-03-31");
            summary->GetItems()->Add(d.get());
        }
        item.SetZYKCDGRJZZC(Yuan("1000"));
    }
};

class PrepaymentFormExport : public FormExport<PrepaymentTest> {
protected:
    void SetUp() override {
        FormExport<PrepaymentTest>::SetUp();
        install_->Hub()->GetKjywrInfo()->SetKJYWRMC("测试企业");
        install_->Hub()->GetKjywrInfo()->SetKJYWRBM("91110000MA0000001X");
    }
    json Export(IYJSBTZZItem* item) {
        const std::string file = File();
        EXPECT_EQ(manager_->ExportYJSBData(file, item, nullptr), 0) << Error();
        return ReadCells(file);
    }
};

TEST_F(PrepaymentFormExport, FormSheetFromTheInvestorTheEnterpriseAndTheStaffRecord) {
    qy_->SetSBFS(3);
    qy_->SetYSSDL(Yuan("0.1"));
    qy_->SetSRZE(Yuan("100000.5"));
    qy_->SetYQNDKS(Yuan("12"));
    IPtr<IYJSBTZZItem> item = Investor(1, "50", "2023-01-01", "2023-03-31");
    item->GetHDXXTZZItem()->SetXM("");
    item->SetSL(Yuan("0.35"));
    const char* parts[] = {"TZZJCFY", "JBYLAOBXF", "JBYLBXF", "SYBXF", "ZFGJJ", "SYJKBX", "SYYLBX", "QTKC"};
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(item->TrySetPropAsTextByName(parts[i], IntToStr(1 << i) + ".25", nullptr));
    item->SetZYKCDGRJZZC(Yuan("66.6"));
    const json form = Export(item.get())[0];
    EXPECT_EQ(form["A2"], "税款所属期：2023年01月01日-2023年03月31日");
    EXPECT_EQ(form["B3"], "投资者1");  // the staff record's name for an empty assessed one
    EXPECT_EQ(form["A4"], "纳税人识别号：" + GetTaxNsrManager()->GetNsrItemByNsrid("T1")->GetNSRSBH() +
                              "                     金额单位：人民币元（列至角分）");
    EXPECT_EQ(form["C5"], "测试企业");
    EXPECT_EQ(form["F5"], "91110000MA0000001X");
    EXPECT_EQ(form["B6"], scjy::DeclarationMethodText(3));
    EXPECT_EQ(form["G9"], 100000.5);
    EXPECT_EQ(form["G12"], 12);
    EXPECT_EQ(form["G13"], 10);
    EXPECT_EQ(form["G14"], 50);
    EXPECT_EQ(form["G15"], 255 + 8 * 0.25);  // the eight fields
    EXPECT_EQ(form["G17"], 2 + 4 + 8 + 16 + 4 * 0.25);
    EXPECT_EQ(form["G22"], 32 + 64 + 128 + 3 * 0.25);
    EXPECT_EQ(form["G26"], 66.6);
    EXPECT_EQ(form["G28"], 35);
    EXPECT_EQ(form["G33"], 0);  // zero amounts are written too
}

TEST(ScjyFormTexts, DeclarationMethodByCode) {
    const std::string first =
        "■查账征收（据实预缴）     □查账征收（按上年应纳税所得额预缴）                □核定应税所得率征收       "
        "□核定应纳税所得额征收                        □税务机关认可的其他方式 ______ ";
    const std::string rate =
        "□查账征收（据实预缴）     □查账征收（按上年应纳税所得额预缴）                ■核定应税所得率征收       "
        "□核定应纳税所得额征收                        □税务机关认可的其他方式 ______ ";
    const std::string levy =
        "□查账征收（据实预缴）     □查账征收（按上年应纳税所得额预缴）                □核定应税所得率征收       "
        "□核定应纳税所得额征收                        ■税务机关认可的其他方式（征收率）";
    const std::string ratio =
        "□查账征收（据实预缴）     □查账征收（按上年应纳税所得额预缴）                □核定应税所得率征收       "
        "□核定应纳税所得额征收                        ■税务机关认可的其他方式（所得率）";
    for (int sbfs : {1, 0, 8, -1}) EXPECT_EQ(scjy::DeclarationMethodText(sbfs), first) << sbfs;
    for (int sbfs : {3, 4}) EXPECT_EQ(scjy::DeclarationMethodText(sbfs), rate) << sbfs;
    EXPECT_EQ(scjy::DeclarationMethodText(7), levy);
    EXPECT_EQ(scjy::DeclarationMethodText(5), ratio);
    EXPECT_NE(scjy::DeclarationMethodText(2).find("■查账征收（按上年"), std::string::npos);
    EXPECT_NE(scjy::DeclarationMethodText(6).find("■核定应纳税所得额征收"), std::string::npos);
    EXPECT_EQ(scjy::AmountText(Yuan("1200.50")), "1200.5");
    EXPECT_EQ(scjy::AmountText(Yuan("300.00")), "300");
}

TEST_F(PrepaymentFormExport, EmptySchedulesLeaveTheTemplateSheets) {
    IPtr<IYJSBTZZItem> item = Investor(1);
    item->GetSSXDItem()->SetJMSE(Yuan("0"));
    item->GetSSXDItem()->SetSM("不写");
    const json book = Export(item.get());
    const json templ = ReadCells(TemplateOf(scjy::TReturnForm::A));
    ASSERT_EQ(book.size(), 6u);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(book[i], templ[i]) << "sheet " << i;
    item->GetSSXDItem()->SetJMSE(Yuan("-1"));
    EXPECT_EQ(Export(item.get())[4], templ[4]);
}

TEST_F(PrepaymentFormExport, PensionRowsFillTheAreaAndTheRowAfterItFollowsTheList) {
    struct TCase {
        int rows, last, after;  // spreadsheet rows
    };
    for (const TCase& c : {TCase{19, 29, 30}, TCase{1, 11, 12}, TCase{25, 35, 36}}) {
        IPtr<IYJSBTZZItem> item = Investor(1);
        AddPension(*item, c.rows);
        const json sheet = Export(item.get())[1];
        for (int r = 11; r <= c.last; ++r) {
            EXPECT_EQ(sheet["A" + IntToStr(r)], IntToStr(r - 10)) << c.rows;
            EXPECT_EQ(sheet["F" + IntToStr(r)], "ZH" + IntToStr(r - 10)) << c.rows;
        }
        EXPECT_EQ(sheet["B11"], "投资者1");
        EXPECT_EQ(sheet["I11"], "2021-01-2021-03");
        EXPECT_EQ(sheet["M11"], 600);
        EXPECT_EQ(sheet["A" + IntToStr(c.after)], kDeclared) << c.rows;
        EXPECT_FALSE(sheet.contains("A" + IntToStr(c.last + 2)) && sheet["A" + IntToStr(c.last + 2)] == kDeclared);
        manager_->GetYJSBTZZItems()->Clear();
    }
}

TEST_F(PrepaymentFormExport, EnterpriseTypeOptionByCode) {
    const std::string templD4 = ReadCells(TemplateOf(scjy::TReturnForm::A))[1]["D4"];
    struct TCase {
        int qylx;
        const char* cell;
        const char* text;
    };
    for (const TCase& c : {TCase{1, "D4", "□ 扣缴义务人                ■ 个体工商户和承包承租经营者"},
                           TCase{2, "D5", "■ 个人独资企业投资者        □ 合伙企业自然人合伙人       □ 其他"},
                           TCase{3, "D5", "□ 个人独资企业投资者        ■ 合伙企业自然人合伙人       □ 其他"},
                           TCase{0, "D5", "□ 个人独资企业投资者        □ 合伙企业自然人合伙人       ■ 其他"}}) {
        qy_->SetQYLX(c.qylx);
        IPtr<IYJSBTZZItem> item = Investor(1);
        AddPension(*item, 1);
        const json sheet = Export(item.get())[1];
        EXPECT_EQ(sheet[c.cell], c.text) << c.qylx;
        if (std::string(c.cell) == "D5") {
            EXPECT_EQ(sheet["D4"], templD4) << c.qylx;
        }
        manager_->GetYJSBTZZItems()->Clear();
    }
}

TEST_F(PrepaymentFormExport, ReliefsAndTheirTotalUnderTheList) {
    IPtr<IYJSBTZZItem> item = Investor(1);
    AddReliefs(*item, {"10.5", "20", "30.25"});
    const json sheet = Export(item.get())[3];
    for (int r = 4; r <= 6; ++r) EXPECT_EQ(sheet["A" + IntToStr(r)], IntToStr(r - 3));
    EXPECT_EQ(sheet["H4"], 10.5);
    EXPECT_EQ(sheet["H7"], 60.75);
    EXPECT_EQ(sheet["A7"], "合计");
    EXPECT_FALSE(sheet.contains("A8") && sheet["A8"] == "合计");
}

TEST_F(PrepaymentFormExport, DonationsInsertRowsPastTheFiveEntryRows) {
    for (int count : {5, 7}) {
        IPtr<IYJSBTZZItem> item = Investor(1, "100", "2021-01-01", "2021-03-31");
        AddDonations(*item, count);
        const json sheet = Export(item.get())[5];
        EXPECT_EQ(sheet["C2"], "2021年");
        EXPECT_EQ(sheet["C3"], "投资者1");
        const int last = 9 + count;
        for (int r = 10; r <= last; ++r) {
            EXPECT_EQ(sheet["D" + IntToStr(r)], "受赠单位" + IntToStr(r - 9)) << count;
            EXPECT_EQ(sheet["H" + IntToStr(r)], "1200.5");
            EXPECT_EQ(sheet["L" + IntToStr(r)], "300");
            EXPECT_EQ(sheet["K" + IntToStr(r)], "2021-01-01至2021-03-31");
        }
        EXPECT_EQ(sheet["A" + IntToStr(count == 5 ? 15 : 17)], "合计") << count;
        manager_->GetYJSBTZZItems()->Clear();
    }
}

TEST_F(PrepaymentFormExport, TreatyReliefReport) {
    IPtr<IYJSBTZZItem> item = Investor(1);
    ISSXDItem& t = *item->GetSSXDItem();
    t.SetJMSE(Yuan("88.8"));
    t.SetSRE(Yuan("1000"));
    t.SetSM("说明");
    t.SetJMG_MC("甲公司");
    t.SetLXDZ_XXDZ("某街1号");
    t.SetYZBM("100000");
    json sheet = Export(item.get())[4];
    const json templ = ReadCells(TemplateOf(scjy::TReturnForm::A))[4];
    EXPECT_EQ(sheet["E11"], 88.8);
    EXPECT_EQ(sheet["B11"], 1000);
    EXPECT_EQ(sheet["E12"], "说明");
    EXPECT_EQ(sheet["B5"], "甲公司");
    EXPECT_EQ(sheet["B6"], "某街1号;\r\n100000");
    EXPECT_EQ(sheet.value("E10", json()), templ.value("E10", json()));
    t.SetZCBH("BA01");
    sheet = Export(item.get())[4];
    EXPECT_EQ(sheet["E12"], "BA01;\r\n说明");
}

TEST_F(PrepaymentFormExport, RefusedExportsLeaveTheirReasonAndNoFile) {
    IPtr<IYJSBTZZItem> stranger = Investor(1);
    stranger->SetNSRID("NOBODY");
    const std::string file = File("refused.xlsx");
    EXPECT_EQ(manager_->ExportYJSBData(file, stranger.get(), nullptr), -1);
    EXPECT_EQ(Error(), "导出申报表失败，明细数据中查询不到对应的人员信息。");
    EXPECT_FALSE(fs::exists(file));

    const std::string templ = TemplateOf(scjy::TReturnForm::A);
    fs::rename(templ, templ + ".away");
    EXPECT_EQ(manager_->ExportYJSBData(file, Investor(2).get(), nullptr), -1);
    fs::rename(templ + ".away", templ);
    EXPECT_EQ(Error(), "[" + templ + "]模板文件没有找到。");
    EXPECT_FALSE(fs::exists(file));

    // A workbook open in an office program (its lock file beside it) is not
    // written over.
    std::ofstream(file) << "old";
    std::ofstream(File(".~lock.refused.xlsx#")) << "";
    EXPECT_EQ(manager_->ExportYJSBData(file, Investor(2).get(), nullptr), -1);
    EXPECT_EQ(Error(), "文件【" + file + "】正在使用中，请关闭后再执行当前操作。");
    EXPECT_EQ(fs::file_size(file), 3u);

    EXPECT_EQ(manager_->ExportYJSBData("", Investor(2).get(), nullptr), -1);
    EXPECT_EQ(manager_->ExportYJSBData(file, nullptr, nullptr), -1);
}

TEST_F(PrepaymentFormExport, AnXlsNameIsWrittenAsXlsx) {
    const std::string file = File("form.xls");
    ASSERT_EQ(manager_->ExportYJSBData(file, Investor(1).get(), nullptr), 0) << Error();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadCells(File("form.xlsx"))[0]["B3"], "投资者1");
}

class AnnualFormExport : public FormExport<AnnualTest> {
protected:
    json Export(INDSBTZZItem* item) {
        const std::string file = File();
        EXPECT_EQ(manager_->ExportNDSBData(file, item, nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
        return ReadCells(file);
    }
};

TEST_F(AnnualFormExport, FormSheetHoldsTheSixtySevenFieldsInOrder) {
    const std::vector<std::string> enterprise = {
        "SRZE", "GZLXSR", "CBFYZE", "CBFYZE_YYCB", "CBFYZE_YYFY", "CBFYZE_GLFY", "CBFYZE_CWFY", "CBFYZE_SJ",
        "CBFYZE_SS", "CBFYZE_QTZC", "LRZE", "NSTZZJE", "NSTZZJE_CGGDBZDXMJEHJ", "NSTZZJE_ZGFLF", "NSTZZJE_ZGJYJF",
        "NSTZZJE_GHJF", "NSTZZJE_LXZC", "NSTZZJE_YWZDF", "NSTZZJE_GGFHYWXCF", "NSTZZJE_JYHGYSYJZ", "NSTZZJE_ZFGJJ",
        "NSTZZJE_SHBXF", "NSTZZJE_ZJFY", "NSTZZJE_WXZCTX", "NSTZZJE_ZCSS", "NSTZZJE_QT", "NSTZZJE_BYXKCDXMJEHJ",
        "NSTZZJE_GRSDSSK", "NSTZZJE_SSZNJ", "NSTZZJE_FJFKHBMSCWDSS", "NSTZZJE_BFHKCGDDJZZC", "NSTZZJE_ZZZC",
        "NSTZZJE_YYGRHJTDZC", "NSTZZJE_YQDSCJYSRWGDQTZC", "NSTZZJE_TZZGZXJZC", "NSTZZJE_GJSWZJGDBZKCDZC", "NSTZJSE",
        "NSTZHSD", "YQNDKS"};
    const std::vector<std::string> investor = {
        "FPBL", "YXKCDGRFYJQTKC", "TZZJCFY", "ZXKCHJ", "ZXKC_JBYLAOBXF", "ZXKC_JBYLBXF", "ZXKC_SYBXF", "ZXKC_ZFGJJ",
        "ZXFJKCHJ", "ZXFJKC_ZNJY", "ZXFJKC_JXJY", "ZXFJKC_DBYL", "ZXFJKC_ZFDKLX", "ZXFJKC_ZFZJ", "ZXFJKC_SYLR",
        "YFQDDQTKCHJ", "YFQDDQTKC_SYJKBX", "YFQDDQTKC_SYYLBX", "YFQDDQTKC_QT", "TZDK", "ZYKCDGRJZZC", "YNSSDE", "SL",
        "SSKCS", "YNSE", "JMSE", "YYJSE", "YBTSE"};
    IPtr<INDSBQYItem> qy = manager_->GetNDSBQYItem();
    qy->SetSKSSQQ("2023-01-01");
    qy->SetSKSSQZ("2023-12-31");
    IPtr<INDSBTZZItem> item = Investor(1);
    item->SetSKSSQQ("2023-01-01");
    item->SetSKSSQZ("2023-12-31");
    for (size_t i = 0; i < enterprise.size(); ++i)
        ASSERT_TRUE(qy->TrySetPropAsTextByName(enterprise[i], IntToStr(int(i) + 1) + ".5", nullptr)) << enterprise[i];
    for (size_t i = 0; i < investor.size(); ++i)
        ASSERT_TRUE(item->TrySetPropAsTextByName(investor[i], IntToStr(int(i) + 101), nullptr)) << investor[i];
    item->SetSL(Yuan("0.35"));
    item->SetSJYJ(Yuan("98765.43"));
    item->SetSJYuJ(Yuan("87654.32"));
    const json form = Export(item.get())[0];
    ASSERT_EQ(enterprise.size() + investor.size(), 67u);
    for (int row = 7; row <= 73; ++row) {
        const size_t i = size_t(row - 7);
        const double expected = i < enterprise.size() ? double(i + 1) + 0.5
                                : investor[i - enterprise.size()] == "SL" ? 35.0
                                                                         : double(i - enterprise.size() + 101);
        EXPECT_EQ(form["I" + IntToStr(row)], expected) << "I" << row;
    }
    EXPECT_EQ(form["I68"], 35);
    for (const auto& [cell, value] : form.items())
        EXPECT_TRUE(value != 98765.43 && value != 87654.32) << cell;
    EXPECT_EQ(form["A2"], "税款所属期：2023年01月01日-2023年12月31日");
    EXPECT_EQ(form["A3"], "纳税人姓名：投资者1");
}

TEST_F(AnnualFormExport, ReliefTotalInTheBFormsAmountColumn) {
    IPtr<INDSBTZZItem> item = Investor(1);
    AddReliefs(*item, {"1", "2", "3.5"});
    const json sheet = Export(item.get())[3];
    EXPECT_EQ(sheet["G4"], 1);
    EXPECT_EQ(sheet["G7"], 6.5);
    EXPECT_EQ(sheet["A7"], "合计");
}

TEST_F(AnnualFormExport, HealthInsuranceRowsWithTheAgentCodeInH4) {
    install_->Hub()->GetKjywrInfo()->SetKJYWRBM("91110000MA0000002Y");
    IPtr<INDSBTZZItem> item = Investor(1);
    for (const char* day : {"2023-02-01", "2023-03-15"}) {
        IPtr<ISYJKBXItem> r = SYJKBXManager()->NewSYJKBXItem();
        r->SetSYSBM("SY01");
        r->SetBDSXRQ(day);
        r->SetNDBF(Yuan("2400"));
        r->SetYDBF(Yuan("200"));
        r->SetJZBQKCJE(Yuan("2400"));
        item->GetSYJKBXItems()->Add(r.get());
    }
    const json sheet = Export(item.get())[2];
    EXPECT_EQ(sheet["H4"], "91110000MA0000002Y");
    EXPECT_EQ(sheet["A2"], "税款所属期：2022年01月01日-2022年12月31日                    金额单位：人民币元（列至角分）");
    EXPECT_EQ(sheet["I8"], "2023年02月01日");
    EXPECT_EQ(sheet["I9"], "2023年03月15日");
    EXPECT_EQ(sheet["C8"], "居民身份证");
    EXPECT_EQ(sheet["M9"], 2400);
    EXPECT_EQ(sheet["A10"], kDeclared);  // the area's unused rows are removed
}

TEST_F(AnnualFormExport, NoSchedulesLeaveTheTemplateSheets) {
    const json book = Export(Investor(1).get());
    const json templ = ReadCells(TemplateOf(scjy::TReturnForm::B));
    for (int i = 1; i < 6; ++i) EXPECT_EQ(book[i], templ[i]) << "sheet " << i;
}

}  // namespace
}  // namespace kv::test
