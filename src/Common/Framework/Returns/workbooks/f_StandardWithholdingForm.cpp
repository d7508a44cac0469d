#include "f_StandardWithholdingForm.h"

#include <utility>

#include "f_BaseFuncsIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

void WriteStandardFormHead(IExcelCells& sheet, const std::string& sdyf) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    sheet.SetCellText(0, 1, "税款所属期：" + FormatDateTime("yyyy年mm月dd日", funcs->MonthFirstDay(sdyf)) +
                                FormatDateTime("至yyyy年mm月dd日", funcs->MonthLastDay(sdyf)));
    sheet.SetCellText(0, 2, "扣缴义务人名称：" + agent->GetKJYWRMC());
    sheet.SetCellText(0, 3, "扣缴义务人纳税人识别号（统一社会信用代码）：" + agent->GetKJYWRBM() + std::string(318, ' ') +
                                "\r\n金额单位：人民币元（列至角分）");
}

void WriteStandardFormTotals(IExcelCells& sheet, int row, const TStandardFormTotals& t) {
    const std::pair<int, Currency> cells[] = {
        {7, t.SR},        {8, t.FY},        {9, t.MSSR},   {10, t.JCFY},   {11, t.JBYLAOBXF}, {12, t.JBYLBXF},
        {13, t.SYBXF},    {14, t.ZFGJJ},    {15, t.NJ},    {16, t.SYJKBX}, {17, t.SYYLBX},    {18, t.CCYZ},
        {19, t.YXKCDSF},  {20, t.QT},       {21, t.LJSRE}, {22, t.LJJCFY}, {23, t.LJZXKC},    {24, t.ZNJY},
        {25, t.YYZH},     {26, t.SYLR},     {27, t.ZFDKLX}, {28, t.ZFZJ},  {29, t.JXJY},      {30, t.LJQTKC},
        {32, t.ZYKCDJZE}, {33, t.YNSSDE},   {36, t.YNSE},  {37, t.JMSE},   {38, t.YJSE},      {39, t.YBTSE}};
    for (const auto& [col, value] : cells) sheet.SetCellCurrency(col, row, value);
    for (int col : {31, 34, 35, 40}) sheet.SetCellText(col, row, "-");
}

}  // namespace kv
