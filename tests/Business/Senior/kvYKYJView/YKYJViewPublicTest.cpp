// The value objects of the YKYJ grids, the error texts of a checked row and
// the colours of the declaration view's columns.
#include "YKYJViewTestUtil.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcPublicIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VstColumns.h"
#include "f_YKYJViewPublic.h"

namespace kv::test {
namespace {

TEST(YKYJViewPublic, FillStatesReadAsTheViewsShowThem) {
    const std::pair<int, const char*> cases[] = {{1, "未填写"}, {2, "已填写"}, {3, "待完善"},
                                                 {4, "无需填写"}, {0, "全部"},   {5, "全部"}};
    for (const auto& [state, text] : cases) {
        EXPECT_EQ(GetFillStateText(state), text) << state;
        EXPECT_EQ(GetScheduleFillStateText(state), text) << state;
    }
}

TEST(YKYJViewPublic, ErrorTextsLeaveHintsOutAndKeepTheirOrder) {
    EXPECT_EQ(FormatErrorMsg(""), "");
    EXPECT_EQ(FormatErrorMsg(R"([{"PropName":"SRE","ErrorMsg":"收入额偏高","Type":"Hint"}])"), "")
        << "hints alone show nothing";
    EXPECT_EQ(FormatErrorMsg(R"([{"PropName":"ZZHM","ErrorMsg":"证件号码错误","Type":"Error"},)"
                             R"({"PropName":"SRE","ErrorMsg":"收入额偏高","Type":"Hint"},)"
                             R"({"PropName":"XM","ErrorMsg":"姓名不能为空","Type":"Error"}])"),
              "证件号码错误\r\n姓名不能为空");
    EXPECT_EQ(FormatErrorMsg(R"([{"PropName":"ZZHM","ErrorMsg":"证件号码错误","Type":"Error"},{"Type":"Error"}])"),
              "证件号码错误")
        << "a broken element ends the list and keeps what came before";
    EXPECT_EQ(FormatErrorMsg("not json"), "");
}

TEST(YKYJViewPublic, DeclarationColoursFollowTheTexts) {
    const std::pair<const char*, TColor> states[] = {
        {"待申报", 0xA69D99},       {"申报成功", 0x7CC331},   {"申报成功,缴款状态不明", 0x7CC331},
        {" 申报成功", 0x333333},    {"已申报成功", 0x333333}, {"申报失败", 0x4155FC},
        {"申报处理中", 0xF2BB00},   {"作废处理中", 0xF2BB00}, {"更正处理中", 0xF2BB00},
        {"", 0x333333},
    };
    for (const auto& [text, colour] : states) EXPECT_EQ(DeclareStateColor(text), colour) << text;
    EXPECT_EQ(DeclareTypeColor("更正申报"), 0xF2BB00);
    EXPECT_EQ(DeclareTypeColor("正常申报"), 0x7CC331);
    EXPECT_EQ(DeclareTypeColor("作废申报"), 0x333333);
}

class YKYJValueObjects : public YKYJViewFixture {};

TEST_F(YKYJValueObjects, FootersTotalTheAmountsAndNameTheCountAndTheStaffColumn) {
    struct Case {
        const char* field;
        int kind;
        const char* tag;
        bool marks;
        uint8_t sum;
        const char* format;
    };
    const Case cases[] = {
        {"GH", 0, "", true, smCount, "合计"},
        {"XM", 0, "", false, smCount, "记录数：0"},
        {"SRE", 2, "", false, smSum, "#,##0.00;-#,##0.00"},
        {"BQZXKC.JBYLBXF", 3, "", true, smSum, "#,##0.00;-#,##0.00"},
        {"YBTSE", 2, "1", true, smSum, "#,##0.00;-#,##0.00"},
        {"YBTSE", 2, "0", true, smNone, ""},
        {"YBTSE", 2, "0", false, smSum, "#,##0.00;-#,##0.00"},
        {"SL", 2, "", true, smNone, ""},
        {"SSKCS", 2, "", true, smNone, ""},
        {"BQQTKC.JCFY", 3, "", false, smNone, ""},
        {"ZZHM", 0, "", true, smNone, ""},
        {"SDYF", 6, "", true, smNone, ""},
    };
    for (const Case& c : cases) {
        IPtr<IColumnInfo> info = CreateColumnInfo();
        info->SetFieldName(c.field);
        info->SetColumnType(c.kind);
        info->SetTag(c.tag);
        TVSTColumn column;
        column.FieldName = c.field;
        SetYKYJColumnFooter(info.get(), &column, c.marks);
        const TVSTFooterColumn* footer = column.GetFooterColumn();
        EXPECT_EQ(footer->SumType, c.sum) << c.field << " " << c.tag;
        EXPECT_EQ(footer->DisplayFormat, c.format) << c.field << " " << c.tag;
        if (c.sum == smSum) { EXPECT_EQ(footer->Alignment, vaRight) << c.field; }
    }
    TVSTColumn count;
    count.FieldName = "XM";
    SetYKYJColumnFooter(CreateColumnInfo().get(), &count, true);
    TVariant fifty;
    fifty.VType = TVariant::Type::Int;
    fifty.I = 50;
    EXPECT_EQ(count.GetFooterColumn()->FormatValue(fifty), "记录数：50");
}

TEST_F(YKYJValueObjects, ACalculationRecordShowsItsItemAndPersonTexts) {
    IPtr<IYKYJTaxCalcManager> calc = YKYJTaxCalcManager();
    ASSERT_TRUE(calc);
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    IPtr<IYKYJCalcItem> wages = calc->NewCalcItem(dict->GetDM0100());
    ASSERT_TRUE(wages);
    IPtr<IPropValueObject> cells = New<TTaxCalcItemValueObject>();
    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wageManager = GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
    ASSERT_TRUE(wageManager);
    EXPECT_EQ(cells->GetValue(wages.get(), "SDXM").S, "正常工资薪金所得")
        << "the wage group without a sub-item is named by the wage manager";
    EXPECT_EQ(cells->GetValue(wages.get(), "XM").S, wages->GetXM()) << "no person: the record's own name";
    EXPECT_EQ(cells->GetValue(wages.get(), "GH").S, "");
    IPtr<IYKYJCalcItem> labour = calc->NewCalcItem(dict->GetDM0401());
    ASSERT_TRUE(labour);
    EXPECT_EQ(cells->GetValue(labour.get(), "SDXM").S, dict->GetNameByCode(labour->GetSDXM()).Text())
        << labour->GetSDXM() << " " << labour->GetSDZM();
    EXPECT_NE(cells->GetValue(labour.get(), "SDXM").S, wageManager->GetCaption());
    EXPECT_EQ(cells->GetValue(nullptr, "SDXM").S, "") << "no record, an empty text";
}

}  // namespace
}  // namespace kv::test
