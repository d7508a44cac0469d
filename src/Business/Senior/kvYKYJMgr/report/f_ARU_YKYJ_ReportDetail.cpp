// The main form's detail rows: one row per person and income item of the
// month from the calculation tables joined with the kinds' record tables,
// then the summary-declared items. Each written amount also goes into the
// total of the same name, so the totals are exactly the sums of the rows.
#include <array>

#include "f_ARU_YKYJ_ReportColumns.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"
#include "f_TaxMLRowTexts.h"
#include "f_BusinessIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

enum TGroup { gA, gB, gC, gD, gE1, gE2, gF1, gF2, gG, gH, kGroupCount };

constexpr const char* kJoinKeys =
    " A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM ";
constexpr const char* kWhere = " WHERE A.KJYWRID = %d AND A.SDYF = %q";

// The select list of each group; A is the calculation table, B the record
// table. Columns of both tables are always qualified.
const char* const kSelect[kGroupCount] = {
    // A wages
    "SELECT A.NSRID, A.SDXM, B.SRE AS BQSRE, A.SRE AS LJSRE, B.MSSD AS BQMSSR, A.MSSR AS LJMSSR, A.JCFY, "
    "B.JBYLAOBXF, B.JBYLBXF, B.SYBXF, B.ZFGJJ, B.BQZXKCHJ, A.ZXKC, B.NJ, B.SYJKBX, B.SYYLBX, B.QTJE, B.BQQTKCHJ, "
    "A.QTKC, B.ZNJYZC, B.DBYLZC, B.SYLRZC, B.ZFDKLXZC, B.ZFZJZC, B.BQZXFJKCHJ, A.ZXFJKC, A.YNSSDE, A.SL, A.SSKCS, "
    "A.YNSE, B.JMSE AS BQJMSE, A.JMSE AS LJJMSE, A.YINGKJSE, B.YKJSE AS BQYKJSE, A.YKJSE AS LJYKJSE, A.YBTSE, B.BZ, "
    "A.SBSJBZ, B.JCFY AS BQJCFY, B.JXJYZC, B.ZYKCDJZE, B.DBYLZCLJ, B.SYLRZCLJ, B.ZFDKLXZCLJ, B.ZFZJZCLJ, "
    "B.JXJYZCLJ, B.ZNJYZCLJ, B.ZXFJKCHJLJ, A.ZYKCDJZE AS ZYKCDJZELJ, B.YYZHZC, B.YYZHZCLJ FROM %s A LEFT JOIN %s B ON",
    // B non-wage items
    "SELECT A.NSRID, A.SDXM, B.SRE, B.MSSD, B.NJ, B.SYJKBX, B.SYYLBX, B.QTJE, B.BQQTKCHJ, A.YNSSDE, A.SL, A.SSKCS, "
    "A.YNSE, B.JMSE, A.YINGKJSE, B.YKJSE, A.YBTSE, B.BZ, B.FY, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ, B.YXKCDSF "
    "FROM %s A JOIN %s B ON A.WYID = B.WYID AND",
    // C annual bonus, termination compensation, leaders of state-owned enterprises
    "SELECT A.NSRID, A.SDXM, B.SRE, B.MSSD, B.NJ, B.SYJKBX, B.SYYLBX, B.QTJE, B.BQQTKCHJ, A.YNSSDE, A.SL, A.SSKCS, "
    "A.YNSE, B.JMSE, A.YINGKJSE, B.YKJSE, A.YBTSE, B.BZ, 0.00 AS FY, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ, A.JCFY "
    "FROM %s A JOIN %s B ON",
    // D annuity
    "SELECT A.NSRID, A.SDXM, B.SRE, B.MSSD, B.NJ, B.SYJKBX, B.SYYLBX, B.QTJE, B.BQQTKCHJ, A.YNSSDE, A.SL, A.SSKCS, "
    "A.YNSE, B.JMSE, A.YINGKJSE, B.YKJSE, A.YBTSE, B.BZ, 0.00 AS FY, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ, A.JCFY, "
    "B.SFYCXLQ, B.LQFS, B.LQYY, B.YWSJFE, B.QBJFE FROM %s A JOIN %s B ON",
    // E1 early retirement
    "SELECT A.NSRID, A.SDXM, B.SRE, B.MSSD, 0 AS NJ, 0 AS SYJKBX, 0 AS SYYLBX, B.QT, B.QT AS QT2, A.YNSSDE, A.SL, "
    "A.SSKCS, A.YNSE, B.JMSE, A.YINGKJSE, B.YKJSE, A.YBTSE, B.BZ, 0.00 AS FY, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ, "
    "B.JCFY, B.YearNum FROM %s A JOIN %s B ON",
    // E2 equity incentive: the month's income with the income already counted in the year
    "SELECT A.NSRID, A.SDXM, (B.SRE + B.LJSRE + 0.00) AS SRE, B.MSSD, 0 AS NJ, 0 AS SYJKBX, 0 AS SYYLBX, B.QT, "
    "0 AS BQQTKCHJ, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, B.JMSE, A.YINGKJSE, B.YKJSE, A.YBTSE, B.BZ, 0.00 AS FY, "
    "B.ZYKCDJZE, B.ZYKCDJZE AS ZYKCDJZELJ, 0 AS JCFY FROM %s A JOIN %s B ON",
    // F1 low-price housing, tax-deferred pension income
    "SELECT A.NSRID, A.SDXM, B.SRE, B.MSSD, B.QTJE, B.BQQTKCHJ, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, B.JMSE, A.YINGKJSE, "
    "B.YKJSE, A.YBTSE, B.BZ, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ FROM %s A JOIN %s B ON",
    // F2 internal retirement
    "SELECT A.NSRID, A.SDXM, B.SRE, B.MSSD, B.QTJE, B.BQQTKCHJ, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, B.JMSE, A.YINGKJSE, "
    "B.YKJSE, A.YBTSE, B.BZ, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ, B.JCFY FROM %s A JOIN %s B ON",
    // G non-wage items with cumulative withholding
    "SELECT A.NSRID, A.SDXM, B.SRE AS BQSRE, A.SRE AS LJSRE, B.MSSD AS BQMSSR, A.MSSR AS LJMSSR, A.JCFY, B.NJ, "
    "B.SYJKBX, B.SYYLBX, B.QTJE, B.BQQTKCHJ, A.YNSSDE, A.SL, A.SSKCS, A.YNSE, B.JMSE AS BQJMSE, A.JMSE AS LJJMSE, "
    "A.YINGKJSE, B.YKJSE AS BQYKJSE, A.YKJSE AS LJYKJSE, A.YBTSE, B.BZ, B.JCFY AS BQJCFY, "
    "A.ZYKCDJZE AS ZYKCDJZELJ, B.ZYKCDJZE AS BQZYKCDJZE, B.FY AS BQFY, A.FY AS LJFY, A.QTKC, B.YXKCDSF "
    "FROM %s A LEFT JOIN %s B ON",
    // H summary-declared items
    "SELECT SDXM, SL, SRE, MSSD, JBYLAOBXF, JBYLBXF, SYBXF, ZFGJJ, BQZXKCHJ, ZNJYZC, DBYLZC, JXJYZC, SYLRZC, ZFDKLXZC, "
    "ZFZJZC, BQZXFJKCHJ, NJ, SYJKBX, SYYLBX, YJCFY, FY, LJSRE, LJFY, LJJCFY, LJZXKC, LJQTKC, LJZYKCDJZE, YNSSDE, "
    "SSKCS, YNSE, YBTSE, QTJE, BQQTKCHJ, KCJJCHJ, JMSE, YKJSE, GXBZ, BZ, ZYKCDJZE, ZNJYZCLJ, DBYLZCLJ, JXJYZCLJ, "
    "SYLRZCLJ, ZFDKLXZCLJ, ZFZJZCLJ, ZXFJKCHJLJ, YXKCDSF, (YNSE - JMSE) AS YINGKJSE, YYZHZCLJ FROM ARU_YKYJ_HZSJMXB "
    "WHERE KJYWRID = %d AND SDYF = %q AND SDXM IN (%s)",
};

// The 70 elements of a detail row and their source per group (A to H).
struct TDetailElement {
    const char* Element;
    std::array<const char*, kGroupCount> Rule;
};

// clang-format off
const TDetailElement kDetail[] = {
    {"xh",         {"#", "#", "#", "#", "#", "#", "#", "#", "#", "#"}},
    {"sfmxsb",     {"=1", "=1", "=1", "=1", "=1", "=1", "=1", "=1", "=1", "=0"}},
    {"nsrxm",      {"[P]", "[P]", "[P]", "[P]", "[P]", "[P]", "[P]", "[P]", "[P]", "[P]"}},
    {"sdxmdm",     {"[3]", "[3]", "[3]", "[3]", "[3]", "[3]", "[3]", "[3]", "[3]", "[3]"}},
    {"sdxmmc",     {"[4]", "[4]", "[4]", "[4]", "[4]", "[4]", "[4]", "[4]", "[4]", "[4]"}},
    {"bqsre",      {"BQSRE*", "SRE", "SRE", "SRE", "SRE", "SRE", "SRE", "SRE", "BQSRE", "SRE"}},
    {"ljsre",      {"LJSRE", "SRE", "SRE", "SRE", "SRE", "SRE", "SRE", "SRE", "LJSRE", "LJSRE"}},
    {"bqfy",       {"=", "FY", "=", "=", "=", "=", "=", "=", "BQFY", "FY"}},
    {"bqmssr",     {"BQMSSR*", "MSSD", "MSSD", "MSSD", "MSSD", "MSSD", "MSSD", "MSSD", "BQMSSR", "MSSD"}},
    {"ljmssr",     {"LJMSSR", "MSSD", "MSSD", "MSSD", "MSSD", "MSSD", "MSSD", "MSSD", "LJMSSR", "MSSD"}},
    {"yjbjcfy",    {"[5]", "=0", "JCFY", "JCFY", "=0", "=0", "=0", "JCFY", "[5]", "[6]"}},
    {"ljjbjcfy",   {"JCFY", "=0", "=0", "=0", "=0", "=0", "=0", "JCFY", "JCFY", "LJJCFY"}},
    {"jbylbxf",    {"JBYLAOBXF*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "JBYLAOBXF"}},
    {"jbyilbxf",   {"JBYLBXF*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "JBYLBXF"}},
    {"sybxf",      {"SYBXF*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "SYBXF"}},
    {"zfgjj",      {"ZFGJJ*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "ZFGJJ"}},
    {"bqzxkcHj",   {"BQZXKCHJ*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "BQZXKCHJ"}},
    {"ljzxkcHj",   {"ZXKC", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "LJZXKC"}},
    {"nj",         {"NJ*", "NJ", "NJ", "NJ", "=0", "=0", "=0", "=0", "NJ", "NJ"}},
    {"syjkbx",     {"SYJKBX*", "SYJKBX", "SYJKBX", "SYJKBX", "=0", "=0", "=0", "=0", "SYJKBX", "SYJKBX"}},
    {"syylbx",     {"SYYLBX*", "SYYLBX", "SYYLBX", "SYYLBX", "=0", "=0", "=0", "=0", "SYYLBX", "SYYLBX"}},
    {"qtje",       {"QTJE*", "QTJE", "QTJE", "QTJE", "QT", "QT", "QTJE", "QTJE", "QTJE", "QTJE"}},
    {"bqqtkcHj",   {"BQQTKCHJ*", "BQQTKCHJ", "BQQTKCHJ", "BQQTKCHJ", "QT", "QT", "BQQTKCHJ", "BQQTKCHJ", "BQQTKCHJ", "BQQTKCHJ"}},
    {"ljqtkcHj",   {"QTKC", "BQQTKCHJ", "BQQTKCHJ", "BQQTKCHJ", "QT", "QT", "BQQTKCHJ", "BQQTKCHJ", "QTKC", "LJQTKC"}},
    {"znjyzc",     {"ZNJYZC*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0"}},
    {"sylrzc",     {"SYLRZC*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0"}},
    {"zfdklxzc",   {"ZFDKLXZC*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0"}},
    {"zfzjzc",     {"ZFZJZC*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0"}},
    {"jxjyzc",     {"JXJYZC*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0"}},
    {"bqzxfjkcHj", {"BQZXFJKCHJ*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0"}},
    {"ljznjyzc",   {"ZNJYZCLJ*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "ZNJYZCLJ"}},
    {"ljsylrzc",   {"SYLRZCLJ*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "SYLRZCLJ"}},
    {"ljzfdklxzc", {"ZFDKLXZCLJ*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "ZFDKLXZCLJ"}},
    {"ljzfzjzc",   {"ZFZJZCLJ*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "ZFZJZCLJ"}},
    {"ljjxjyzc",   {"JXJYZCLJ*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "JXJYZCLJ"}},
    {"ljzxfjkcHj", {"ZXFJKCHJLJ*", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "ZXFJKCHJLJ"}},
    {"bqzykcdjze", {"ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "ZYKCDJZE", "BQZYKCDJZE", "ZYKCDJZE"}},
    {"ljzykcdjze", {"ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZE", "ZYKCDJZELJ", "ZYKCDJZELJ", "ZYKCDJZELJ", "LJZYKCDJZE"}},
    {"ljynssde",   {"YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE", "YNSSDE"}},
    {"sl1",        {"RATE", "RATE", "RATE", "RATE", "RATE", "RATE", "RATE", "RATE", "RATE", "RATE"}},
    {"sskcs",      {"SSKCS", "SSKCS", "SSKCS", "SSKCS", "SSKCS", "SSKCS", "SSKCS", "SSKCS", "SSKCS", "SSKCS"}},
    {"ljynse",     {"YNSE", "YNSE", "YNSE", "YNSE", "YNSE", "YNSE", "YNSE", "YNSE", "YNSE", "YNSE"}},
    {"bqjmse",     {"BQJMSE*", "JMSE", "JMSE", "JMSE", "JMSE", "JMSE", "JMSE", "JMSE", "BQJMSE", "JMSE"}},
    {"ljjmse",     {"LJJMSE", "JMSE", "JMSE", "JMSE", "JMSE", "JMSE", "JMSE", "JMSE", "LJJMSE", "JMSE"}},
    {"ljyingkjse", {"YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "YINGKJSE", "[8]"}},
    {"bqyiyujse",  {"BQYKJSE*", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "BQYKJSE", "=0"}},
    {"ljyiyujse",  {"LJYKJSE*", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "YKJSE", "LJYKJSE", "YKJSE"}},
    {"ybtse",      {"YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE", "YBTSE"}},
    {"bz",         {"T:BZ", "T:BZ", "T:BZ", "T:BZ", "T:BZ", "T:BZ", "T:BZ", "T:BZ", "T:BZ", "T:BZ"}},
    {"bqsbsjbz",   {"[SBSJBZ]", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0"}},
    {"ljfy",       {"=0", "FY*", "=0", "=0", "=0", "=0", "=0", "=0", "LJFY", "LJFY"}},
    {"yxkcdsf",    {"=0", "YXKCDSF*", "=0", "=0", "=0", "=0", "=0", "=0", "YXKCDSF", "YXKCDSF"}},
    {"sfycxlq",    {"=", "=", "=", "I:SFYCXLQ", "=", "=", "=", "=", "=", "="}},
    {"sfycxlqmc",  {"=", "=", "=", "[9]", "=", "=", "=", "=", "=", "="}},
    {"lqfs",       {"=", "=", "=", "I:LQFS", "=", "=", "=", "=", "=", "="}},
    {"lqfsmc",     {"=", "=", "=", "[9]", "=", "=", "=", "=", "=", "="}},
    {"lqyy",       {"=", "=", "=", "I:LQYY", "=", "=", "=", "=", "=", "="}},
    {"lqyymc",     {"=", "=", "=", "[9]", "=", "=", "=", "=", "=", "="}},
    {"ywsjfe",     {"=", "=", "=", "YWSJFE", "=", "=", "=", "=", "=", "="}},
    {"qbjfe",      {"=", "=", "=", "QBJFE", "=", "=", "=", "=", "=", "="}},
    {"bltqtxsjnds",{"=", "=", "=", "=", "I:YearNum", "=", "=", "=", "=", "="}},
    {"yyezhzc",    {"YYZHZC", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0"}},
    {"ljyyezhzc",  {"YYZHZCLJ", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "=0", "YYZHZCLJ"}},
};
// clang-format on

// How sdxmdm is made from the row's own item code.
enum class TCodeRule { Filing, LabourFiling, Own };

struct TBlock {
    TGroup Group;
    const char* CalcTable;
    const char* RecordTable;
    TCodeRule Code;
};

const TBlock kBlocks[] = {
    {gA, "ARU_YKYJ_GZXJFCB", "ARU_YKYJ_GZXJB", TCodeRule::Filing},
    {gB, "ARU_YKYJ_FGZXJJSB", "ARU_YKYJ_FGZXJB", TCodeRule::LabourFiling},
    {gC, "ARU_YKYJ_QNJMXJSB", "ARU_YKYJ_QNJMXB", TCodeRule::Filing},
    {gD, "ARU_YKYJ_NJLQJSB", "ARU_YKYJ_NJLQMXB", TCodeRule::Filing},
    {gC, "ARU_YKYJ_JCLDHTYCXBCJSB", "ARU_YKYJ_JCLDHTYCXBCB", TCodeRule::Filing},
    {gE1, "ARU_YKYJ_TQTXJSB", "ARU_YKYJ_TQTXMXB", TCodeRule::Filing},
    {gE2, "ARU_YKYJ_GRGQJLSRJSB", "ARU_YKYJ_GRGQJLSRMXB", TCodeRule::Filing},
    {gC, "ARU_YKYJ_YQFZRSRJSB", "ARU_YKYJ_YQFZRSRMXB", TCodeRule::Filing},
    {gF1, "ARU_YKYJ_DWDJXZGSFJSB", "ARU_YKYJ_DWDJXZGSFMXB", TCodeRule::Filing},
    {gF2, "ARU_YKYJ_NTBCJSB", "ARU_YKYJ_NTBCMXB", TCodeRule::Filing},
    {gF1, "ARU_YKYJ_SSDYXSYYLJJSB", "ARU_YKYJ_SSDYXSYYLJMXB", TCodeRule::Filing},
    {gG, "ARU_YKYJ_FGZXJLJJSB", "ARU_YKYJ_FGZXJB", TCodeRule::Own},
    {gH, nullptr, nullptr, TCodeRule::Own},
};

constexpr const char* kEarlyRetirementItem = "0111";
constexpr int kPageRows = 1000;

}  // namespace

// Writes the rows of one block after another into the open main form.
class TDetailWriter {
public:
    TDetailWriter(TReportFileGenerator& g, TTaxMLWriter& file) : g_(g), file_(file) {}

    bool Run() {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        agentId_ = agent->GetKJYWRID();
        sdyf_ = g_.FRecord->GetSDYF();
        staff_ = GetTaxNsrManager()->GetNsrItems();
        file_.Raw("<zhsdykyjbgbLjMxLb>");
        file_.Flush();
        for (const TBlock& b : kBlocks)
            if (!Block(b)) return false;
        g_.FDetailRowCount = seq_;
        file_.Raw("</zhsdykyjbgbLjMxLb>");
        file_.Flush();
        return true;
    }

private:
    std::string Query(const TBlock& b) {
        if (b.Group != gH)
            return FormatSQL(std::string(kSelect[b.Group]) + kJoinKeys + kWhere,
                             {b.CalcTable, b.RecordTable, agentId_, sdyf_});
        std::string items;
        const std::string codes = GetHZSBKTXXCodeDict()->GetCodeList();
        for (const std::string& c : SplitString(codes, '\n')) {
            const std::string code = Trim(c);
            if (code.empty()) continue;
            if (!items.empty()) items += ",";
            items += QuotedSQL(code);
        }
        if (items.empty()) return {};
        return FormatSQL(kSelect[gH], {agentId_, sdyf_, items});
    }

    bool Block(const TBlock& b) {
        const std::string sql = Query(b);
        if (sql.empty()) return true;  // no summary-declared item is enabled
        IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
        LogDebug("DoGenerateYKYJSDXMDetail SQL: " + sql);
        if (!q->OpenSQL(sql)) {
            g_.Fail(1, kDBOperationFailed);
            LogErrorFmt("TReportFileGenerator.DoGenerateYKYJSDXMDetail 执行SQL【%s】异常，原因：%s。",
                        {sql, q->GetLastError()});
            return false;
        }
        std::vector<std::pair<const char*, const char*>> rules;
        for (const TDetailElement& e : kDetail) rules.push_back({e.Element, e.Rule[b.Group]});
        IPtr<IDBFields> fields = q->GetFields();
        std::vector<TElementSource> row = CompileRow(rules, fields.get(), true);
        const int rateAt = IndexOfKind(row, TSourceKind::Rate);
        IPtr<IDBValue> nsrid = b.Group == gH ? nullptr : fields->FieldByName("NSRID");
        IPtr<IDBValue> sdxm = fields->FieldByName("SDXM");
        IPtr<IDBValue> bqjcfy = fields->FieldByName("BQJCFY"), yjcfy = fields->FieldByName("YJCFY");
        IPtr<IDBValue> sbsjbz = fields->FieldByName("SBSJBZ");
        int inPage = 0;
        for (; !q->Eof(); q->Next()) {
            IPtr<INsrItem> person;
            if (nsrid) {
                const std::string id = nsrid->GetAsString();
                const int at = staff_->IndexOfNSRID(id);
                if (at < 0) {
                    g_.Fail(1, "组织申报文件失败，明细数据中查询不到对应的人员信息。");
                    LogErrorFmt("TReportFileGenerator.DoGenerateYKYJSDXMDetail 纳税人ID【%s】无对应的人员信息。", {id});
                    return false;
                }
                person = staff_->GetNsrItem(at);
            }
            ++seq_;
            const Currency rate = ColumnAmount(row[rateAt].Column.get());
            const std::string rateText = RateText(rate);
            if (rateText == "0") {
                g_.Fail(1, "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。");
                if (person)
                    LogErrorFmt("姓名：%s，证件类型：%s，证件号码：%s人员存在税率为：%s的异常数据。",
                                {person->GetXM(), person->GetZZLX(), person->GetZZHM(), rateText});
                else
                    LogErrorFmt("汇总申报数据中存在税率为：%s的异常数据。", {rateText});
                return false;
            }
            const std::string code = sdxm->GetAsString();
            file_.Raw("<zhsdykyjbgbLjMx>");
            for (const TElementSource& s : row) {
                if (s.Kind != TSourceKind::Special) {
                    WriteSource(file_, s, seq_, g_.FTotals.data());
                    continue;
                }
                const std::string& rule = s.Arg;
                if (rule == "[P]") {
                    texts_.PersonBlock(file_, person.get(), "nsrxm");
                } else if (rule == "[3]") {
                    file_.Element(s.Element, ItemCode(b.Code, code));
                } else if (rule == "[4]") {
                    file_.Escaped(s.Element, texts_.ItemNameMarkup(code));
                } else if (rule == "[5]") {
                    // the month's basic deduction only for persons who take it
                    const bool takes = person && person->GetSFKCJCFY() == 1;
                    const bool zeroIfNull = b.Group == gA;
                    Amount(s, !takes ? Currency() : ColumnAmount(bqjcfy.get()),
                           takes && !zeroIfNull && bqjcfy->IsNull());
                } else if (rule == "[6]") {
                    Amount(s, code == kEarlyRetirementItem ? Currency() : ColumnAmount(yjcfy.get()),
                           code != kEarlyRetirementItem && yjcfy->IsNull());
                } else if (rule == "[8]") {
                    const Currency v = ColumnAmount(fields->FieldByName("YINGKJSE").get());
                    Amount(s, v > Currency() ? v : Currency(), false);
                } else if (rule == "[9]") {
                    file_.Element(s.Element, AnnuityName(s.Element, fields.get()));
                } else if (rule == "[SBSJBZ]") {
                    file_.Element(s.Element, std::to_string(sbsjbz->AsInteger()));
                }
            }
            file_.Raw("</zhsdykyjbgbLjMx>");
            if (++inPage == kPageRows) {
                file_.Flush();
                inPage = 0;
            }
        }
        file_.Flush();
        return true;
    }

    void Amount(const TElementSource& s, Currency v, bool empty) { WriteAmount(file_, s, v, empty, g_.FTotals.data()); }

    std::string ItemCode(TCodeRule rule, const std::string& code) {
        switch (rule) {
            case TCodeRule::Own: return code;
            case TCodeRule::LabourFiling:
                if (code == "0400") return "0401";
                [[fallthrough]];
            case TCodeRule::Filing: return texts_.ItemFilingCode(code);
        }
        return code;
    }

    static std::string AnnuityName(const std::string& element, IDBFields* fields) {
        if (element == "sfycxlqmc") return fields->FieldByName("SFYCXLQ")->AsInteger() == 1 ? "是" : "否";
        if (element == "lqfsmc") return GetNJLQFSCodeDict()->GetNameByCode(fields->FieldByName("LQFS")->GetAsString()).Text();
        return GetNJLQYYCodeDict()->GetNameByCode(fields->FieldByName("LQYY")->GetAsString()).Text();
    }

    TReportFileGenerator& g_;
    TTaxMLWriter& file_;
    TRowTexts texts_;
    IPtr<INsrItems> staff_;
    int agentId_ = 0;
    std::string sdyf_;
    int seq_ = 0;
};

bool TReportFileGenerator::DoGenerateYKYJSDXMDetail(TTaxMLWriter& file) {
    return Guarded("DoGenerateYKYJSDXMDetail", [&] { return TDetailWriter(*this, file).Run(); });
}

}  // namespace kv
