// The declaration form workbook: the template opened, the header lines, the
// detail rows of the thirteen kinds one after another from worksheet row 9,
// rows inserted in one block per kind once the six prepared rows are used,
// the total row directly below the last detail row, and the workbook saved.
#include "f_ARU_YKYJ_GenerateReport.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <utility>
#include <vector>

#include "f_ARU_YKYJ_KindManagers.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kTraceName = "TARU_YKYJ_GenerateReport.";
constexpr const char* kSheetName = "个人所得税扣缴申报表";
constexpr const char* kRateFailed = "系统检测到您本次申报数据中存在税率非法的异常数据，请联系主管税务机关处理。";
constexpr const char* kQNJRateFailed =
    "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。";
constexpr int kFailure = 1000001;

// The sheet's layout: detail rows from row index 8, the last prepared one
// at 13, the total row below them at 14 at least.
constexpr int kFirstDetailRow = 8;
constexpr int kTotalRow = 14;
// The steps the progress counts: the thirteen detail steps and the total row.
constexpr int kProgressSteps = 14;

// The kinds' amount columns share a layout per group; early retirement is
// the simple layout with its other amount in QT.
enum TGroup { gGZXJ, gFGZXJ, gLWBC, gGQJL, gNJLQ, gSimple, gTQTX, gNTBC, gHZXM, kGroupCount };

// What a cell of the amount columns 7 to 30, 32, 37 and 38 shows, per group:
//   "0"        the number 0, added to no total
//   "-"        the text "-"
//   "A", "A-B-C", "A+B-C"  the column or the money sum of the columns,
//              added to the column's total
//   "!A"       the column, added to no total
//   "0+A"      the number 0, the column added to the total all the same
//   "[AG]"     the donation of a summary-declared item (cumulative for the
//              cumulative items)
//   "@A"       the month's basic deduction of the period where the
//              cumulative deduction A is taken, else 0; added to the total
struct TAmountColumn {
    int Col;
    std::array<const char*, kGroupCount> Rule;
};

// clang-format off
const TAmountColumn kAmountColumns[] = {
    // Col   GZXJ            FGZXJ        LWBC                  GQJL               NJLQ        simple        TQTX          NTBC       HZXM
    {7,  {"BQSRE",        "SRE",       "BQSRE",              "SRE",             "SRE",      "SRE",        "SRE",        "SRE",     "SRE"}},
    {8,  {"0",            "FY",        "BQFY",               "-",               "0",        "0",          "0",          "0",       "FY"}},
    {9,  {"BQMSSR",       "MSSD",      "BQMSSR",             "-",               "MSSD",     "MSSD",       "MSSD",       "MSSD",    "MSSD"}},
    {10, {"@JCFY",        "0",         "@JCFY",              "-",               "JCFY",     "JCFY",       "JCFY",       "JCFY",    "YJCFY"}},
    {11, {"JBYLAOBXF",    "0",         "0",                  "-",               "0",        "0",          "0",          "0",       "JBYLAOBXF"}},
    {12, {"JBYLBXF",      "0",         "0",                  "-",               "0",        "0",          "0",          "0",       "JBYLBXF"}},
    {13, {"SYBXF",        "0",         "0",                  "-",               "0",        "0",          "0",          "0",       "SYBXF"}},
    {14, {"ZFGJJ",        "0",         "0",                  "-",               "0",        "0",          "0",          "0",       "ZFGJJ"}},
    {15, {"NJ",           "NJ",        "NJ",                 "-",               "NJ",       "0+NJ",       "0+NJ",       "0",       "NJ"}},
    {16, {"SYJKBX",       "SYJKBX",    "SYJKBX",             "-",               "SYJKBX",   "0+SYJKBX",   "0+SYJKBX",   "0",       "SYJKBX"}},
    {17, {"SYYLBX",       "SYYLBX",    "SYYLBX",             "-",               "SYYLBX",   "0+SYYLBX",   "0+SYYLBX",   "0",       "SYYLBX"}},
    {18, {"0",            "0",         "0",                  "-",               "0",        "0",          "0",          "0",       "0"}},
    {19, {"0",            "YXKCDSF",   "YXKCDSF",            "-",               "0",        "0",          "0",          "0",       "YXKCDSF"}},
    {20, {"QTJE",         "QTJE",      "QTJE",               "-",               "QTJE",     "QTJE",       "QT",         "QTJE",    "QTJE"}},
    {21, {"LJSRE-LJMSSR", "-",         "LJSRE-LJMSSR-LJFY",  "SRE+LJSRE-MSSD",  "-",        "-",          "-",          "-",       "LJSRE-LJFY-MSSD"}},
    {22, {"JCFY",         "-",         "JCFY",               "0",               "-",        "-",          "-",          "!JCFY",   "LJJCFY"}},
    {23, {"ZXKC",         "-",         "0",                  "0",               "-",        "-",          "-",          "-",       "LJZXKC"}},
    {24, {"ZNJYZCLJ",     "-",         "0",                  "0",               "-",        "-",          "-",          "-",       "ZNJYZCLJ"}},
    {25, {"SYLRZCLJ",     "-",         "0",                  "0",               "-",        "-",          "-",          "-",       "SYLRZCLJ"}},
    {26, {"ZFDKLXZCLJ",   "-",         "0",                  "0",               "-",        "-",          "-",          "-",       "ZFDKLXZCLJ"}},
    {27, {"ZFZJZCLJ",     "-",         "0",                  "0",               "-",        "-",          "-",          "-",       "ZFZJZCLJ"}},
    {28, {"JXJYZCLJ",     "-",         "0",                  "0",               "-",        "-",          "-",          "-",       "JXJYZCLJ"}},
    {29, {"YYZHZCLJ",     "-",         "0",                  "0",               "-",        "-",          "-",          "-",       "YYZHZCLJ"}},
    {30, {"QTKC",         "-",         "QTKC",               "QT",              "-",        "-",          "-",          "!QTJE",   "LJQTKC"}},
    {32, {"ZYKCDJZELJ",   "ZYKCDJZE",  "ZYKCDJZELJ",         "ZYKCDJZELJ",      "ZYKCDJZE", "ZYKCDJZE",   "ZYKCDJZE",   "ZYKCDJZE", "[AG]"}},
    {37, {"LJJMSE",       "JMSE",      "LJJMSE",             "JMSE",            "JMSE",     "JMSE",       "JMSE",       "JMSE",    "JMSE"}},
    {38, {"LJYKJSE",      "YKJSE",     "LJYKJSE",            "YKJSE",           "YKJSE",    "YKJSE",      "YKJSE",      "YKJSE",   "YKJSE"}},
};
// clang-format on

// The tax columns every row shows and adds to its total, beside the rate
// (as a fraction) and the quick deduction, which are written only.
const std::pair<int, const char*> kTaxColumns[] = {{33, "YNSSDE"}, {36, "YNSE"}, {39, "YBTSE"}};
constexpr int kRateCol = 34, kQuickDeductionCol = 35, kNoteCol = 40;

// The kinds' queries: the first %s is the calculation table (A), the second
// the kind's income table (B). Where both tables hold a column the income
// table's is read, as the TaxML detail rows do.
constexpr const char* kWageSQL =
    "SELECT A.NSRID, A.SDXM, B.SRE AS BQSRE, A.SRE AS LJSRE, B.MSSD AS BQMSSR, A.MSSR AS LJMSSR, A.JCFY, B.JBYLAOBXF, "
    "JBYLBXF, SYBXF,ZFGJJ, BQZXKCHJ, ZXKC, NJ, SYJKBX, SYYLBX, QTJE, BQQTKCHJ, QTKC, B.ZNJYZC,B.DBYLZC, B.SYLRZC, "
    "B.ZFDKLXZC, B.ZFZJZC, BQZXFJKCHJ, ZXFJKC, YNSSDE, SL, SSKCS,YNSE, B.JMSE AS BQJMSE, A.JMSE AS LJJMSE, YINGKJSE, "
    "B.YKJSE AS BQYKJSE, A.YKJSE AS LJYKJSE, YBTSE, BZ, SBSJBZ,B.JCFY AS BQJCFY, B.JXJYZC,B.ZYKCDJZE,B.DBYLZCLJ, "
    "B.SYLRZCLJ, B.ZFDKLXZCLJ, B.ZFZJZCLJ, B.JXJYZCLJ, B.ZNJYZCLJ, B.ZXFJKCHJLJ,A.ZYKCDJZE AS ZYKCDJZELJ, B.YYZHZCLJ "
    "FROM %s A LEFT JOIN %s B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND  A.SDXM = B.SDXM  "
    "WHERE A.KJYWRID = %d AND A.SDYF = %q";
constexpr const char* kFeeSQL =
    "SELECT A.NSRID, A.SDXM, B.SRE, MSSD, NJ, SYJKBX, SYYLBX, QTJE, BQQTKCHJ,YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, "
    "B.YKJSE, YBTSE, BZ,B.FY, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ, YXKCDSF FROM %s A, %s B WHERE A.KJYWRID = %d AND "
    "A.SDYF = %q AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM AND A.WYID = "
    "B.WYID";
constexpr const char* kSeparateSQL =
    "SELECT A.NSRID, A.SDXM, SRE, MSSD, NJ, SYJKBX, SYYLBX, QTJE, BQQTKCHJ,YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, "
    "YKJSE, YBTSE, BZ,0.00 AS FY, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ, A.JCFY  FROM %s A, %s B WHERE A.KJYWRID = %d "
    "AND A.SDYF = %q AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM";
constexpr const char* kInternalRetirementSQL =
    "SELECT A.NSRID, A.SDXM, SRE, MSSD, 0.00 AS NJ,  0.00 AS SYJKBX, 0.00 AS SYYLBX, QTJE, BQQTKCHJ, YNSSDE,  SL, "
    "SSKCS, YNSE, JMSE, YINGKJSE,  YKJSE, YBTSE, BZ, 0.00 AS FY, B.ZYKCDJZE,  A.ZYKCDJZE AS ZYKCDJZELJ, B.JCFY AS "
    "JCFY  FROM %s A, %s B WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND "
    "A.NSRID = B.NSRID AND A.SDXM = B.SDXM";
constexpr const char* kNoDeductionSQL =
    "SELECT A.NSRID, A.SDXM, SRE, MSSD, 0.00 AS NJ,  0.00 AS SYJKBX, 0.00 AS SYYLBX, QTJE, BQQTKCHJ, YNSSDE,  SL, "
    "SSKCS, YNSE, JMSE, YINGKJSE,  YKJSE, YBTSE, BZ, 0.00 AS FY, B.ZYKCDJZE,  A.ZYKCDJZE AS ZYKCDJZELJ, 0.00 AS JCFY  "
    "FROM %s A, %s B WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID "
    "= B.NSRID AND A.SDXM = B.SDXM";
constexpr const char* kEarlyRetirementSQL =
    "SELECT A.NSRID, A.SDXM, SRE, MSSD,0 as NJ, 0 as SYJKBX, 0 as SYYLBX,QT,QT as QT2,YNSSDE, SL, SSKCS, YNSE, JMSE, "
    "YINGKJSE, YKJSE, YBTSE, BZ,0.00 AS FY, B.ZYKCDJZE, A.ZYKCDJZE AS ZYKCDJZELJ, B.JCFY  FROM %s A, %s B WHERE "
    "A.KJYWRID = %d AND A.SDYF = %q AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = "
    "B.SDXM";
constexpr const char* kEquitySQL =
    " SELECT A.NSRID, A.SDXM, B.SRE, B.LJSRE, B.MSSD, 0 as NJ, 0 as SYJKBX, 0 as SYYLBX, B.QT, 0 as BQQTKCHJ, "
    "A.YNSSDE, A.SL, A.SSKCS, A.YNSE, B.JMSE, A.YINGKJSE, B.YKJSE, A.YBTSE, B.BZ, 0.00 AS FY, B.ZYKCDJZE, B.ZYKCDJZE "
    "AS ZYKCDJZELJ, 0 as JCFY  FROM %s A, %s B  WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.KJYWRID = B.KJYWRID AND "
    "A.SDYF =  B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM";
constexpr const char* kContinuousLabourSQL =
    "SELECT A.NSRID, A.SDXM, B.SRE AS BQSRE, A.SRE AS LJSRE, B.MSSD AS BQMSSR, A.MSSR AS LJMSSR, A.JCFY, NJ, SYJKBX, "
    "SYYLBX, QTJE, BQQTKCHJ, YNSSDE, SL, SSKCS, YNSE, B.JMSE AS BQJMSE, A.JMSE AS LJJMSE, YINGKJSE, B.YKJSE AS "
    "BQYKJSE, A.YKJSE AS LJYKJSE, YBTSE, BZ, B.JCFY AS BQJCFY,A.ZYKCDJZE AS ZYKCDJZELJ, B.ZYKCDJZE AS BQZYKCDJZE, "
    "B.FY AS BQFY, A.FY AS LJFY, A.QTKC, B.YXKCDSF FROM %s A LEFT JOIN %s B ON A.KJYWRID = B.KJYWRID AND A.SDYF = "
    "B.SDYF AND A.NSRID = B.NSRID AND  A.SDXM = B.SDXM WHERE A.KJYWRID = %d AND A.SDYF = %q";
// The summary-declared items of the enabled codes (the list of literals).
constexpr const char* kSummarySQL =
    "SELECT SDXM, SL, SRE, MSSD, JBYLAOBXF, JBYLBXF, SYBXF, ZFGJJ, BQZXKCHJ, ZNJYZC, DBYLZC, JXJYZC, SYLRZC, ZFDKLXZC, "
    "ZFZJZC, BQZXFJKCHJ, NJ, SYJKBX, SYYLBX, YJCFY, FY, LJSRE, LJFY, LJJCFY, LJZXKC, LJQTKC, LJZYKCDJZE, YNSSDE, "
    "SSKCS, YNSE, YBTSE, QTJE, BQQTKCHJ, KCJJCHJ, JMSE, YKJSE, GXBZ, BZ, ZYKCDJZE, ZNJYZCLJ, DBYLZCLJ, JXJYZCLJ, "
    "SYLRZCLJ, ZFDKLXZCLJ, ZFZJZCLJ, ZXFJKCHJLJ, YXKCDSF, YNSE - JMSE AS YINGKJSE, YYZHZCLJ FROM ARU_YKYJ_HZSJMXB "
    "WHERE KJYWRID = %d AND SDYF = %q AND SDXM IN (%s)";

using F = IARU_YKYJ_CategoryManager;

}  // namespace

// One step of the detail rows: the calculation table, the manager that
// names the income table, the query and the layout of the amount columns.
struct TFormKind {
    const char* Step;
    const char* CalcTable;  // none for the summary-declared items
    TKindManagerOf Manager;
    const char* SQL;
    TGroup Group;
    // Whether making room at the first prepared row inserts below it.
    bool BelowFirstRow;
    const char* RateText = kRateFailed;
};

namespace {

// clang-format off
const TFormKind kKinds[] = {
    {"DoExportGZXJ", "ARU_YKYJ_GZXJFCB", &KindManager<IARU_YKYJ_TaxItemManagerGZXJ, &F::GetTaxItemManagerGZXJ>, kWageSQL, gGZXJ, true},
    {"DoExportFGZXJ", "ARU_YKYJ_FGZXJJSB", &KindManager<IARU_YKYJ_TaxItemManagerLWBC, &F::GetTaxItemManagerLWBC>, kFeeSQL, gFGZXJ, true},
    {"DoExportQNJ", "ARU_YKYJ_QNJMXJSB", &KindManager<IARU_YKYJ_TaxItemManagerQNJ, &F::GetTaxItemManagerQNJ>, kSeparateSQL, gSimple, true, kQNJRateFailed},
    {"DoExportNTBC", "ARU_YKYJ_NTBCJSB", &KindManager<IARU_YKYJ_TaxItemManagerNTBC, &F::GetTaxItemManagerNTBC>, kInternalRetirementSQL, gNTBC, false},
    {"DoExportNJLQ", "ARU_YKYJ_NJLQJSB", &KindManager<IARU_YKYJ_TaxItemManagerNJLQ, &F::GetTaxItemManagerNJLQ>, kSeparateSQL, gNJLQ, true},
    {"DoExportJCLDHT", "ARU_YKYJ_JCLDHTYCXBCJSB", &KindManager<IARU_YKYJ_TaxItemManagerJCLDHTYCXBC, &F::GetTaxItemManagerJCLDHTYCXBC>, kSeparateSQL, gSimple, true},
    {"DoExportYQFZRSR", "ARU_YKYJ_YQFZRSRJSB", &KindManager<IARU_YKYJ_TaxItemManagerYQFZRSR, &F::GetTaxItemManagerYQFZRSR>, kSeparateSQL, gSimple, false},
    {"DoExportDWDJXZGSF", "ARU_YKYJ_DWDJXZGSFJSB", &KindManager<IARU_YKYJ_TaxItemManagerDWDJXZGSF, &F::GetTaxItemManagerDWDJXZGSF>, kNoDeductionSQL, gSimple, false},
    {"DoExportTQTX", "ARU_YKYJ_TQTXJSB", &KindManager<IARU_YKYJ_TaxItemManagerTQTX, &F::GetTaxItemManagerTQTX>, kEarlyRetirementSQL, gTQTX, true},
    {"DoExportGQJL", "ARU_YKYJ_GRGQJLSRJSB", &KindManager<IARU_YKYJ_TaxItemManagerGQJL, &F::GetTaxItemManagerGQJL>, kEquitySQL, gGQJL, true},
    {"DoExportSSDYXSYYLJ", "ARU_YKYJ_SSDYXSYYLJJSB", &KindManager<IARU_YKYJ_TaxItemManagerSSDYXSYYLJ, &F::GetTaxItemManagerSSDYXSYYLJ>, kNoDeductionSQL, gSimple, false},
    {"DoExportLWBC", "ARU_YKYJ_FGZXJLJJSB", &KindManager<IARU_YKYJ_TaxItemManagerLWBC, &F::GetTaxItemManagerLWBC>, kContinuousLabourSQL, gLWBC, true},
    {"DoExportHZXM", nullptr, nullptr, kSummarySQL, gHZXM, true},
};
// clang-format on

std::string TraceName(const std::string& operation) { return kTraceName + operation; }

// The rate SL (a percentage) as a fraction held to four decimals, halves to
// even, is zero: a rate of at most 0.005 either way.
bool IsZeroRate(Currency percent) {
    const int64_t raw = percent.Raw();  // ten-thousandths of a percent
    const int64_t quotient = raw / 100, rest = raw % 100;
    const int64_t rounded = (rest > 50 || rest < -50 || ((rest == 50 || rest == -50) && quotient % 2 != 0))
                                ? quotient + (raw > 0 ? 1 : -1)
                                : quotient;
    return rounded == 0;
}

// A cell of the amount columns compiled against the query's columns.
struct TCellSource {
    enum TKind { Zero, Dash, Value, Donation } Kind = Zero;
    int Col = 0;
    std::vector<std::pair<int, IPtr<IDBValue>>> Terms;  // sign and column of the value shown
    bool Totalled = true;                               // the value shown goes into the total
    IPtr<IDBValue> Counted;                             // added to the total though 0 is shown
    // "@A": the month's basic deduction where the cumulative A is taken.
    IPtr<IDBValue> Taken;
    Currency Monthly;

    Currency Amount() const {
        if (Taken) return ColumnValue(Taken.get()) > Currency() ? Monthly : Currency();
        Currency sum;
        for (const auto& [sign, column] : Terms)
            sum += sign > 0 ? ColumnValue(column.get()) : -ColumnValue(column.get());
        return sum;
    }
    static Currency ColumnValue(IDBValue* v) { return v ? v->AsCurrency() : Currency(); }
};

IPtr<IDBValue> Column(IDBFields& fields, const std::string& name) {
    IPtr<IDBValue> v = fields.FieldByName(name);
    if (!v) throw Exception("查询结果中没有列" + name + "。");
    return v;
}

TCellSource CompileCell(int col, std::string rule, IDBFields& fields, Currency monthly) {
    TCellSource s;
    s.Col = col;
    if (rule == "0") return s;
    if (rule == "-") return s.Kind = TCellSource::Dash, s;
    if (rule == "[AG]") return s.Kind = TCellSource::Donation, s;
    if (rule[0] == '@') {
        s.Kind = TCellSource::Value;
        s.Taken = Column(fields, rule.substr(1));
        s.Monthly = monthly;
        return s;
    }
    if (rule.rfind("0+", 0) == 0) return s.Counted = Column(fields, rule.substr(2)), s;
    s.Kind = TCellSource::Value;
    if (rule[0] == '!') {
        s.Totalled = false;
        rule.erase(0, 1);
    }
    int sign = 1;
    size_t begin = 0;
    for (size_t i = 0; i <= rule.size(); ++i) {
        if (i < rule.size() && rule[i] != '+' && rule[i] != '-') continue;
        s.Terms.emplace_back(sign, Column(fields, rule.substr(begin, i - begin)));
        if (i < rule.size()) sign = rule[i] == '+' ? 1 : -1;
        begin = i + 1;
    }
    return s;
}

// The names of the codes of a dictionary, looked up once per code; the
// empty text for a code the dictionary does not hold.
class TNames {
public:
    explicit TNames(IPtr<IBaseCodeDict> dict) : dict_(std::move(dict)) {}
    const std::string& Of(const std::string& code) {
        auto it = names_.find(code);
        if (it == names_.end()) it = names_.emplace(code, dict_->GetNameByCode(code).Text()).first;
        return it->second;
    }

private:
    IPtr<IBaseCodeDict> dict_;
    std::unordered_map<std::string, std::string> names_;
};

// The items whose summary-declared donation is the cumulative one: wages,
// equity incentive and the continuous labour remunerations.
std::vector<std::string> CumulativeDonationItems() {
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    return {d->GetDM0101(), d->GetDM0109(), d->GetDM0402(), d->GetDM0403(), d->GetDM0489()};
}

// The progress view closed and the user interface let through on every
// way out of the form once the view was started.
struct TProgressClose {
    IProgressView& View;
    ~TProgressClose() {
        View.Finish();
        View.ProcessMessages();
    }
};

}  // namespace

TARU_YKYJ_GenerateReport::TARU_YKYJ_GenerateReport() : FError(NewModuleErrorInfo()) {}

std::string TARU_YKYJ_GenerateReport::TemplateFile() {
    return GetGlobalSubAppInfo()->GetPath() + "Help/zy/XXXX年XX月_综合所得申报.xlsx";
}

int TARU_YKYJ_GenerateReport::Failed(const std::string& operation, const std::exception& e) {
    const std::string text = "[" + TraceName(operation) + "]" + e.what();
    LogError(text);
    FError->SetError(kFailure, text);
    return -1;
}

int TARU_YKYJ_GenerateReport::GenerateReport(IARU_DeclareInfo* declareInfo, const std::string& fileName,
                                             IProgressView* progress) {
    const std::string name = TraceName("GenerateReport");
    KV_TRACE(name);
    try {
        if (!declareInfo) {
            FError->SetError(1, "参数异常。");
            LogError(name + " ADeclareInfo = nil，提示：" + FError->GetErrorMsg());
            return -1;
        }
        IPtr<IYKYJDeclareInfo> record = Supports<IYKYJDeclareInfo>(declareInfo);
        if (!record) {
            FError->SetError(1, "参数异常。");
            LogError(name + " ADeclareInfo未实现预扣预缴申报信息类型。");
            return -1;
        }
        return DoGenerateReport(record.get(), fileName, ProgressViewOrDefault(progress).get());
    } catch (const std::exception& e) {
        return Failed("GenerateReport", e);
    }
}

int TARU_YKYJ_GenerateReport::DoGenerateReport(IYKYJDeclareInfo* record, const std::string& fileName,
                                               IProgressView* progress) {
    const std::string name = TraceName("DoGenerateReport");
    KV_TRACE(name);
    try {
        FRecord = record;
        IPtr<IExcelService> excel = GetGlobalExcelService();
        if (!excel) throw Exception("创建Excel管理组件接口失败！");
        excel->Close();
        const std::string templ = TemplateFile();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(templ, ec)) {
            FError->SetError(1, Format("[%s]模板文件没有找到。", {templ}));
            return -1;
        }
        if (!excel->Open(templ)) {
            const std::string reason = excel->GetLastErrorText();
            FError->SetError(1, reason.empty() ? "读取文件出错。" : reason);
            return -1;
        }
        IPtr<IExcelWorkbook> book = excel->GetWorkbook();
        IPtr<IExcelCells> sheet;
        for (int i = 0; i < book->GetSheetCount() && !sheet; ++i) {
            IPtr<IExcelCells> s = book->GetSheet(i);
            if (s && s->GetName() == kSheetName) sheet = s;
        }
        if (!sheet) {
            FError->SetError(1, Format("Excel文件中[%s]工作表不存在。", {kSheetName}));
            return -1;
        }
        progress->Start("", kProgressSteps, "进度");
        TProgressClose close{*progress};
        int row = kFirstDetailRow;
        progress->SetPosition(0);
        progress->ProcessMessages();
        if (DoExportMisc(*sheet) != 0) return -1;
        for (const TFormKind& kind : kKinds)
            if (DoExportKind(kind, *sheet, row, *progress) != 0) return -1;
        if (DoExportHJXM(*sheet, row, *progress) != 0) return -1;
        if (!excel->SaveAs(fileName)) {
            FError->SetErrorFmt(1, "写文件失败，失败原因：%s", {excel->GetLastErrorText()});
            return -1;
        }
        excel->Close();
        progress->SetPosition(progress->GetMax());
        progress->ProcessMessages();
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoGenerateReport", e);
    }
}

int TARU_YKYJ_GenerateReport::DoExportMisc(IExcelCells& sheet) {
    const std::string name = TraceName("DoExportMisc");
    KV_TRACE(name);
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string sdyf = FRecord->GetSDYF();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        sheet.SetCellText(0, 1,
                          "税款所属期：" + FormatDateTime("yyyy年mm月dd日", funcs->MonthFirstDay(sdyf)) + "至" +
                              FormatDateTime("yyyy年mm月dd日", funcs->MonthLastDay(sdyf)));
        sheet.SetCellText(0, 2, "扣缴义务人名称：" + agent->GetKJYWRMC());
        // The unit of the amounts stands at the right end of the merged line.
        sheet.SetCellText(0, 3,
                          "扣缴义务人纳税人识别号（统一社会信用代码）：" + agent->GetKJYWRBM() +
                              std::string(89 * 3 + 51, ' ') + "\r\n金额单位：人民币元（列至角分）");
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportMisc", e);
    }
}

void TARU_YKYJ_GenerateReport::StepProgress(IProgressView& progress, bool first) {
    const int position = first ? 0 : progress.GetPosition() + 1;
    progress.SetPosition(position);
    progress.SetText(Format("正在导出[%d/%d]，请稍等", {position + 1, progress.GetMax()}));
    progress.ProcessMessages();
}

bool TARU_YKYJ_GenerateReport::MakeRoom(IExcelCells& sheet, int row, int count, bool belowFirstRow) {
    if (count + row <= kTotalRow) return true;
    int at = row, rows = count;
    if (row < kTotalRow) {
        rows = count + row - kTotalRow;
        if (row == kFirstDetailRow && belowFirstRow) at = kFirstDetailRow + 1;
    }
    // The new rows look like the detail rows around them, also when they go
    // in above the first prepared row.
    return sheet.InsertRowsLike(at, rows, std::max(at - 1, kFirstDetailRow));
}

std::string TARU_YKYJ_GenerateReport::KindSQL(const TFormKind& kind) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    const int32_t agentId = agent->GetKJYWRID();
    const std::string sdyf = FRecord->GetSDYF();
    if (kind.Group != gHZXM) {
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        if (!facade) throw Exception("创建所得项目管理接口失败！");
        IPtr<IARU_YKYJ_TaxItemManager> manager = kind.Manager(*facade);
        if (!manager) throw Exception(Format("调用%s管理类失败。", {kind.Step}));
        return FormatSQL(kind.SQL, {kind.CalcTable, manager->GetTableName(), agentId, sdyf});
    }
    std::string items;
    for (const std::string& line : SplitString(GetHZSBKTXXCodeDict()->GetCodeList(), '\n')) {
        const std::string code = Trim(line);
        if (!code.empty()) items += (items.empty() ? "" : ",") + QuotedSQL(code);
    }
    return items.empty() ? std::string() : FormatSQL(kind.SQL, {agentId, sdyf, items});
}

int TARU_YKYJ_GenerateReport::DoExportKind(const TFormKind& kind, IExcelCells& sheet, int& row,
                                           IProgressView& progress) {
    const std::string name = TraceName(kind.Step);
    KV_TRACE(name);
    try {
        StepProgress(progress, &kind == &kKinds[0]);
        const std::string sql = KindSQL(kind);
        if (sql.empty()) return 0;  // no item is enabled for summary filing
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const auto openFailed = [&](const std::string& text) {
            FError->SetError(1, kDBOperationFailed);
            LogErrorFmt(name + " 执行SQL【%s】异常，原因：%s。", {text, query->GetLastError()});
            return -1;
        };
        const std::string counting = "SELECT COUNT(*) FROM (" + sql + ")";
        if (!query->OpenSQL(counting)) return openFailed(counting);
        const int count = query->Eof() ? 0 : query->GetFields()->GetField(0)->AsInteger();
        query->Close();
        if (!query->OpenSQL(sql)) return openFailed(sql);
        struct TClose {
            IDBQuery& Query;
            ~TClose() { Query.Close(); }
        } close{*query};
        if (!MakeRoom(sheet, row, count, kind.BelowFirstRow)) {
            FError->SetError(1, "申报表的行数超过了Excel工作表的最大行数，无法导出。");
            return -1;
        }

        IPtr<IDBFields> fields = query->GetFields();
        std::vector<TCellSource> cells;
        // The period's monthly basic deduction, from the statutory table.
        const Currency monthly = GetZHCSCodeDict()->GetYZSFYKCSBySDYF(FRecord->GetSDYF());
        for (const TAmountColumn& c : kAmountColumns)
            cells.push_back(CompileCell(c.Col, c.Rule[kind.Group], *fields, monthly));
        std::vector<std::pair<int, IPtr<IDBValue>>> taxes;
        for (const auto& [col, column] : kTaxColumns) taxes.emplace_back(col, Column(*fields, column));
        IPtr<IDBValue> sdxm = Column(*fields, "SDXM"), sl = Column(*fields, "SL"), sskcs = Column(*fields, "SSKCS");
        IPtr<IDBValue> bz = Column(*fields, "BZ");
        const bool summary = kind.Group == gHZXM;
        IPtr<IDBValue> nsrid = summary ? nullptr : Column(*fields, "NSRID");
        IPtr<IDBValue> cumulativeDonation = summary ? Column(*fields, "LJZYKCDJZE") : nullptr;
        IPtr<IDBValue> donation = summary ? Column(*fields, "ZYKCDJZE") : nullptr;
        const std::vector<std::string> cumulativeItems = summary ? CumulativeDonationItems() : std::vector<std::string>{};
        // The staff list is asked for only when there are persons to find.
        IPtr<INsrItems> staff = summary || count == 0 ? nullptr : GetTaxNsrManager()->GetNsrItems();
        TNames typeNames{IPtr<IBaseCodeDict>(GetZZLXCodeDict())};
        TNames itemNames{IPtr<IBaseCodeDict>(GetSDXMCodeDict())};

        for (; !query->Eof(); query->Next()) {
            IPtr<INsrItem> person;
            if (staff) {
                const std::string id = nsrid->GetAsString();
                const int at = staff->IndexOfNSRID(id);
                if (at < 0) {
                    FError->SetError(1, "导出申报表失败，明细数据中查询不到对应的人员信息。");
                    LogErrorFmt(name + " 纳税人ID【%s】无对应的人员信息。", {id});
                    return -1;
                }
                person = staff->GetNsrItem(at);
            }
            const Currency rate = sl->AsCurrency();
            if (IsZeroRate(rate)) {
                FError->SetError(1, kind.RateText);
                if (person)
                    LogErrorFmt("姓名：%s，证件类型：%s，证件号码：%s人员存在税率为：%s的异常数据。",
                                {person->GetXM(), person->GetZZLX(), person->GetZZHM(), sl->GetAsString()});
                else
                    LogErrorFmt("汇总申报数据中存在税率为：%s的异常数据。", {sl->GetAsString()});
                return -1;
            }
            const std::string item = sdxm->GetAsString();
            sheet.SetCellText(0, row, std::to_string(row - kFirstDetailRow + 1));
            sheet.SetCellText(1, row, person ? person->GetXM() : std::string("汇总申报"));
            sheet.SetCellText(2, row, person ? typeNames.Of(person->GetZZLX()) : std::string());
            sheet.SetCellText(3, row, person ? person->GetZZHM() : std::string());
            sheet.SetCellText(4, row, person ? person->GetNSRSBH() : std::string());
            sheet.SetCellText(5, row, "否");
            sheet.SetCellText(6, row, itemNames.Of(item));
            sheet.SetCellText(31, row, "100%");
            for (const TCellSource& c : cells) {
                switch (c.Kind) {
                    case TCellSource::Zero:
                        sheet.SetCellCurrency(c.Col, row, Currency());
                        if (c.Counted) FTotals[size_t(c.Col)] += c.Counted->AsCurrency();
                        break;
                    case TCellSource::Dash: sheet.SetCellText(c.Col, row, "-"); break;
                    case TCellSource::Value: {
                        const Currency v = c.Amount();
                        sheet.SetCellCurrency(c.Col, row, v);
                        if (c.Totalled) FTotals[size_t(c.Col)] += v;
                        break;
                    }
                    case TCellSource::Donation: {
                        const bool cumulative =
                            std::find(cumulativeItems.begin(), cumulativeItems.end(), item) != cumulativeItems.end();
                        const Currency v = (cumulative ? cumulativeDonation : donation)->AsCurrency();
                        sheet.SetCellCurrency(c.Col, row, v);
                        FTotals[size_t(c.Col)] += v;
                        break;
                    }
                }
            }
            for (const auto& [col, column] : taxes) {
                const Currency v = column->AsCurrency();
                sheet.SetCellCurrency(col, row, v);
                FTotals[size_t(col)] += v;
            }
            sheet.SetCellNumber(kRateCol, row, rate.ToDouble() / 100.0);
            sheet.SetCellCurrency(kQuickDeductionCol, row, sskcs->AsCurrency());
            sheet.SetCellText(kNoteCol, row, bz->GetAsString());
            ++row;
            progress.ProcessMessages();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed(kind.Step, e);
    }
}

int TARU_YKYJ_GenerateReport::DoExportHJXM(IExcelCells& sheet, int& row, IProgressView& progress) {
    const std::string name = TraceName("DoExportHJXM");
    KV_TRACE(name);
    try {
        StepProgress(progress, false);
        row = std::max(row, kTotalRow);
        for (int col = 7; col <= 39; ++col) {
            switch (col) {
                case 18: sheet.SetCellCurrency(col, row, Currency()); break;
                case 31:
                case kRateCol:
                case kQuickDeductionCol: sheet.SetCellText(col, row, "-"); break;
                default: sheet.SetCellCurrency(col, row, FTotals[size_t(col)]);
            }
        }
        sheet.SetCellText(kNoteCol, row, "-");
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoExportHJXM", e);
    }
}

}  // namespace kv
