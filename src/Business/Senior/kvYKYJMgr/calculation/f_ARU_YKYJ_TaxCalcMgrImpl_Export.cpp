// The export of the month's calculated results: the results of every income
// kind counted, read joined with their income rows page by page and written
// into the template's first sheet, one row per result row.
#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "f_ARU_YKYJ_TaxCalcMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
// How a kind's results are joined with its income rows: wages (the split
// results, kept without an income row), labour, author's remuneration and
// royalties (matched by row id), the separately taxed kinds, those without
// insurance deductions, the equity incentive, continuous labour.
enum TJoin { jW, jL, jS, jT, jE, jC, jCount };

// A result column and its source in each join; the sheet takes the columns
// from the third on, from sheet column 7.
struct TExportColumn {
    const char* Name;
    const char* From[jCount];
    enum { Money, Rate, Text } Kind = Money;
};

#define KV_SAME(x) {x, x, x, x, x, x}
constexpr const char* Z = "0.0";
const TExportColumn kColumns[] = {
    {"NSRID", KV_SAME("A.NSRID")},
    {"SDXM", KV_SAME("A.SDXM")},
    {"BQSRE", {"B.SRE", "B.SRE", "B.SRE", "B.SRE", "(B.SRE + B.LJSRE + 0.0)", "B.SRE"}},
    {"BQFY", {Z, "B.FY", Z, Z, Z, "B.FY"}},
    {"BQMSSR", KV_SAME("B.MSSD")},
    {"JBYLAOBXF", {"B.JBYLAOBXF", Z, Z, Z, Z, Z}},
    {"JBYLBXF", {"B.JBYLBXF", Z, Z, Z, Z, Z}},
    {"SYBXF", {"B.SYBXF", Z, Z, Z, Z, Z}},
    {"ZFGJJ", {"B.ZFGJJ", Z, Z, Z, Z, Z}},
    {"NJ", {"B.NJ", "B.NJ", "B.NJ", Z, Z, "B.NJ"}},
    {"SYJKBX", {"B.SYJKBX", "B.SYJKBX", "B.SYJKBX", Z, Z, "B.SYJKBX"}},
    {"SYYLBX", {"B.SYYLBX", "B.SYYLBX", "B.SYYLBX", Z, Z, "B.SYYLBX"}},
    {"QTJE", {"B.QTJE", "B.QTJE", "B.QTJE", "B.QT", Z, "B.QTJE"}},
    {"LJSRE", {"A.SRE", "B.SRE", "B.SRE", "B.SRE", "(B.SRE + B.LJSRE + 0.0)", "A.SRE"}},
    // The continuous-labour income table calls this amount MSSD.
    {"LJMSSR", {"A.MSSR", "B.MSSD", "B.MSSD", "B.MSSD", "B.MSSD", "MSSR"}},
    {"JCFY", {"A.JCFY", "A.JCFY", "A.JCFY", "A.JCFY", Z, "A.JCFY"}},
    {"ZXKC", {"A.ZXKC", Z, Z, Z, Z, Z}},
    {"ZNJYZCLJ", {"B.ZNJYZCLJ", Z, Z, Z, Z, Z}},
    {"JXJYZCLJ", {"B.JXJYZCLJ", Z, Z, Z, Z, Z}},
    {"ZFDKLXZCLJ", {"B.ZFDKLXZCLJ", Z, Z, Z, Z, Z}},
    {"ZFZJZCLJ", {"B.ZFZJZCLJ", Z, Z, Z, Z, Z}},
    {"SYLRZCLJ", {"B.SYLRZCLJ", Z, Z, Z, Z, Z}},
    {"YYZHZCLJ", {"B.YYZHZCLJ", Z, Z, Z, Z, Z}},
    {"QTKC", {"A.QTKC", "B.BQQTKCHJ", "B.BQQTKCHJ", "B.BQQTKCHJ", "B.QT", "A.QTKC"}},
    {"ZYKCDJZE", {"A.ZYKCDJZE", "A.ZYKCDJZE", "A.ZYKCDJZE", "A.ZYKCDJZE", "B.ZYKCDJZE", "A.ZYKCDJZE"}},
    {"YNSSDE", KV_SAME("A.YNSSDE")},
    {"SL", KV_SAME("A.SL"), TExportColumn::Rate},
    {"SSKCS", KV_SAME("A.SSKCS")},
    {"YNSE", KV_SAME("A.YNSE")},
    {"LJJMSE", {"A.JMSE", "B.JMSE", "B.JMSE", "B.JMSE", "B.JMSE", "A.JMSE"}},
    {"YINGKJSE", KV_SAME("A.YINGKJSE")},
    {"LJYKJSE", {"A.YKJSE", "B.YKJSE", "B.YKJSE", "B.YKJSE", "B.YKJSE", "A.YKJSE"}},
    {"YBTSE", KV_SAME("A.YBTSE")},
    {"BZ", KV_SAME("B.BZ"), TExportColumn::Text},
};
#undef KV_SAME
constexpr int kFirstValue = 2;   // the result column written first
constexpr int kFirstSheetCol = 7;

// One income kind of the export.
struct TExportKind {
    std::string Code;
    const char* Results;
    std::string Income;
    TJoin Join;
    // The kind's items among the rows its result table shares, "" for all.
    std::vector<std::string> Items;
    // The basic deduction of a kind that takes another than its result's.
    const char* JCFY = nullptr;

    // "AND SDXM IN (…)" of the count, " AND A.SDXM IN (…)" of the detail.
    std::string ItemCondition(const char* column) const {
        if (Items.empty()) return {};
        if (Items.size() == 1) return FormatSQL(std::string(column) + " = %q", {Items[0]});
        std::string list;
        for (const std::string& i : Items) list += (list.empty() ? "" : ", ") + QuotedSQL(i);
        return std::string(column) + " IN (" + list + ")";
    }

    std::string CountSQL(int32_t agent, const std::string& sdyf) const {
        const std::string items = ItemCondition("SDXM");
        return FormatSQL("SELECT COUNT(KJYWRID) AS COUNT, %q AS SDXM FROM %s WHERE ", {Code, Results}) +
               FormatSQL("KJYWRID = %d AND SDYF = %q ", {agent, sdyf}) + (items.empty() ? "" : "AND " + items);
    }

    std::string DetailSQL(int32_t agent, const std::string& sdyf) const {
        std::string select;
        for (const TExportColumn& c : kColumns) {
            const char* from = JCFY && std::string(c.Name) == "JCFY" ? JCFY : c.From[Join];
            select += (select.empty() ? "" : ", ") + std::string(from) + " AS " + c.Name;
        }
        if (Join == jW)
            return "SELECT " + select +
                   FormatSQL(" FROM %s A LEFT JOIN %s B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = "
                             "B.NSRID AND  A.SDXM = B.SDXM  WHERE A.KJYWRID = %d AND A.SDYF = %q",
                             {Results, Income, agent, sdyf});
        std::string sql = "SELECT " + select +
                          FormatSQL(" FROM %s A, %s B WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.KJYWRID = B.KJYWRID "
                                    "AND A.SDYF =B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM",
                                    {Results, Income, agent, sdyf});
        if (Join == jL) sql += " AND A.WYID = B.WYID AND " + ItemCondition("A.SDXM");
        return sql;
    }
};

// Ends a started progress view and releases the workbook on every way out.
struct TExportGuard {
    IProgressView* View;
    IExcelService* Excel = nullptr;
    ~TExportGuard() {
        if (Excel) Excel->Close();
        View->Finish();
    }
};

// The person texts of a sheet row and the names of the income items.
class TRowTexts {
public:
    explicit TRowTexts(IPtr<INsrItems> staff) : staff_(std::move(staff)) {}
    IPtr<INsrItem> Person(const std::string& nsrid) {
        const int at = staff_->IndexOfNSRID(nsrid);
        return at < 0 ? nullptr : staff_->GetNsrItem(at);
    }
    const std::string& TypeName(const std::string& code) { return Cached(types_, code, &ZZLXName); }
    const std::string& ItemName(const std::string& code) { return Cached(items_, code, &SDXMName); }

private:
    using TNames = std::unordered_map<std::string, std::string>;
    static const std::string& Cached(TNames& names, const std::string& code, std::string (*name)(const std::string&)) {
        auto it = names.find(code);
        if (it == names.end()) it = names.emplace(code, name(code)).first;
        return it->second;
    }
    IPtr<INsrItems> staff_;
    TNames types_, items_;
};

void WriteValues(IExcelCells& sheet, int row, IDBFields& fields) {
    constexpr int count = int(sizeof(kColumns) / sizeof(kColumns[0]));
    for (int c = kFirstValue; c < count; ++c) {
        IPtr<IDBValue> v = fields.GetField(c);
        // A wage split result without an income row leaves the income's columns empty.
        if (!v || v->IsNull()) continue;
        const int col = c - kFirstValue + kFirstSheetCol;
        switch (kColumns[c].Kind) {
            case TExportColumn::Money: sheet.SetCellCurrency(col, row, v->AsCurrency()); break;
            // Stored as a percentage.
            case TExportColumn::Rate: sheet.SetCellNumber(col, row, v->AsCurrency().ToDouble() / 100.0); break;
            case TExportColumn::Text: sheet.SetCellText(col, row, v->GetAsString()); break;
        }
    }
}

}  // namespace

bool TYKYJTaxCalcManager::ExportItems(IYKYJCalcItems*, const std::string& fileName, IProgressView* progress,
                                      const std::string& params) {
    KV_TRACE("TYKYJTaxCalcManager.ExportItems");
    try {
        if (fileName.empty()) {
            FLastError->SetError(1, "未指定保存的文件名。");
            LogError("TYKYJTaxCalcManager.ExportItems AFile为空。");
            return false;
        }
        const std::string target = XlsxFileName(fileName);
        std::error_code ec;
        if (std::filesystem::exists(target, ec) && GetBaseFuncs()->IsFileInUse(target)) {
            FLastError->SetError(1, Format("文件【%s】已打开，请关闭后重试。", {target}));
            LogError("TYKYJTaxCalcManager.ExportItems " + FLastError->GetErrorMsg());
            return false;
        }
        const std::string templ = GetGlobalSubAppInfo()->GetTemplatesPath() + GetTemplateFileName();
        if (!std::filesystem::is_regular_file(templ, ec)) {
            FLastError->SetError(1, Format("模板文件【%s】不存在，请联系主管税务机关。", {templ}));
            LogError("TYKYJTaxCalcManager.ExportItems " + FLastError->GetErrorMsg());
            return false;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoExportAllEx(target, view.get(), params);
    } catch (const std::exception& e) {
        Failed("TYKYJTaxCalcManager.ExportItems", e);
        return false;
    }
}

bool TYKYJTaxCalcManager::DoExportAllEx(const std::string& fileName, IProgressView* progress,
                                        const std::string& params) {
    KV_TRACE("TYKYJTaxCalcManager.DoExportAllEx");
    try {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string filter = funcs->GetParamValue(params, "SDXM");
        TExportGuard guard{progress};
        progress->Start("正在导出数据，请稍候...", 100, "进度");
        const std::string sdyf = CalcSDYF();
        const int32_t agent = CalcAgentID();
        IPtr<IARU_YKYJ_CategoryManager> f = GetYKYJCategoryManager();
        if (!f) throw Exception("创建所得项目管理接口失败！");
        const TCalcTables& t = Tables();
        IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
        const std::string fee = t.LWBC;
        const std::vector<TExportKind> kinds = {
            {d->GetDM0101(), "ARU_YKYJ_GZXJFCB", t.GZXJ, jW, {}},
            {d->GetDM0400(), "ARU_YKYJ_FGZXJJSB", fee, jL, {d->GetDM0401(), d->GetDM0499()}},
            {d->GetDM0500(), "ARU_YKYJ_FGZXJJSB", IncomeTable(f->GetTaxItemManagerGCSD(), "稿酬所得"), jL,
             {d->GetDM0500()}},
            {d->GetDM0600(), "ARU_YKYJ_FGZXJJSB", IncomeTable(f->GetTaxItemManagerTXQSYFSD(), "特许权使用费所得"), jL,
             {d->GetDM0600()}},
            {d->GetDM0103(), "ARU_YKYJ_QNJMXJSB", t.QNJ, jS, {}},
            {d->GetDM0110(), "ARU_YKYJ_NJLQJSB", t.NJLQ, jS, {}},
            {d->GetDM0108(), "ARU_YKYJ_JCLDHTYCXBCJSB", t.JCLDHTYCXBC, jS, {}},
            {d->GetDM0111(), "ARU_YKYJ_TQTXJSB", t.TQTX, jT, {}},
            {d->GetDM0109(), "ARU_YKYJ_GRGQJLSRJSB", t.GQJL, jE, {}},
            {d->GetDM0402(), "ARU_YKYJ_FGZXJLJJSB",
             IncomeTable(f->GetTaxItemManagerAccumulateLWBC(), "劳务报酬(保险营销员、证券经纪人、其他连续劳务)"), jC, {}},
            {d->GetDM0112(), "ARU_YKYJ_YQFZRSRJSB", t.YQFZRSR, jS, {}},
            {d->GetDM0113(), "ARU_YKYJ_DWDJXZGSFJSB", t.DWDJXZGSF, jT, {}, "0.0"},
            {d->GetDM0107(), "ARU_YKYJ_NTBCJSB", t.NTBC, jT, {}, "B.JCFY"},
            {d->GetDM0114(), "ARU_YKYJ_SSDYXSYYLJJSB", t.SSDYXSYYLJ, jT, {}, "0.0"},
        };

        // Counting.
        progress->BeginSubRange(std::rand() % 5, std::rand() % 10 + 20);
        std::string counting;
        for (const TExportKind& k : kinds) counting += (counting.empty() ? "" : " UNION ALL ") + k.CountSQL(agent, sdyf);
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(counting)) {
            FLastError->SetError(1, kDBOperationFailed);
            LogError(Format("TYKYJTaxCalcManager.DoExportAllEx 执行SQL：%s异常，原因：%s。", {counting, query->GetLastError()}));
            progress->EndSubRange();
            return false;
        }
        std::vector<std::pair<std::string, int64_t>> counts;
        int64_t total = 0;
        for (; !query->Eof(); query->Next()) {
            const int64_t n = query->GetFields()->GetField(0)->AsInt64();
            if (n == 0) continue;
            counts.emplace_back(query->GetFields()->GetField(1)->GetAsString(), n);
            total += n;
        }
        query->Close();
        progress->EndSubRange();
        if (total == 0) {
            FLastError->SetError(1, "本月无可导出数据。");
            return false;
        }
        if (!filter.empty()) {
            auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return SameText(c.first, filter); });
            if (it == counts.end()) {
                FLastError->SetError(1, "当前所得无可导出数据。");
                return false;
            }
            total = it->second;
        }

        IPtr<IExcelService> excel = GetExcelService();
        excel->Close();
        guard.Excel = excel.get();
        const std::string templ = GetGlobalSubAppInfo()->GetTemplatesPath() + GetTemplateFileName();
        if (!excel->Open(templ)) {
            FLastError->SetError(1, Format("读取模板文件[%s]出错！", {templ}));
            LogError("TYKYJTaxCalcManager.DoExportAllEx " + FLastError->GetErrorMsg());
            return false;
        }
        IPtr<IExcelWorkbook> book = excel->GetWorkbook();
        IPtr<IExcelCells> sheet = book->GetCells();
        const std::string first = IsoDate(funcs->MonthFirstDay(sdyf)), last = IsoDate(funcs->MonthLastDay(sdyf));
        TRowTexts texts(GetTaxNsrManager()->GetNsrItems());
        int row = 0;
        for (const auto& [code, count] : counts) {
            if (!filter.empty() && !SameText(code, filter)) continue;
            auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const TExportKind& k) { return SameText(k.Code, code); });
            if (kind == kinds.end()) continue;
            // The kind's rows in one statement: an offset would make every page
            // read again all the rows before it.
            const std::string detail = kind->DetailSQL(agent, sdyf);
            if (!query->OpenSQL(detail)) {
                FLastError->SetError(1, kDBOperationFailed);
                LogError(Format("TYKYJTaxCalcManager.DoExportAllEx 执行SQL【%s】异常，原因：%s。",
                                {detail, query->GetLastError()}));
                return false;
            }
            IPtr<IDBFields> fields = query->GetFields();
            for (; !query->Eof(); query->Next()) {
                const std::string nsrid = fields->GetField(0)->GetAsString();
                IPtr<INsrItem> nsr = texts.Person(nsrid);
                if (!nsr) {
                    FLastError->SetError(1, "导出文件失败，明细数据中查询不到对应的人员信息。");
                    LogError(Format("TYKYJTaxCalcManager.DoExportAllEx 纳税人ID【%s】无对应的人员信息。", {nsrid}));
                    return false;
                }
                ++row;
                sheet->SetCellText(0, row, nsr->GetGH());
                sheet->SetCellText(1, row, nsr->GetXM());
                sheet->SetCellText(2, row, texts.TypeName(nsr->GetZZLX()));
                sheet->SetCellText(3, row, nsr->GetZZHM());
                sheet->SetCellText(4, row, first);
                sheet->SetCellText(5, row, last);
                sheet->SetCellText(6, row, texts.ItemName(fields->GetField(1)->GetAsString()));
                WriteValues(*sheet, row, *fields);
                const int position = int(int64_t(row) * 100 / (total + 1));
                if (position != progress->GetPosition()) {
                    progress->SetPosition(position);
                    progress->ProcessMessages();
                }
            }
        }
        query->Close();
        for (int c = 0; c <= 36; ++c) book->AutoFitColumn(c);
        if (!excel->SaveAs(fileName)) {
            FLastError->SetError(1, Format("写文件失败，失败原因：%s", {excel->GetLastErrorText()}));
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Failed("TYKYJTaxCalcManager.DoExportAllEx", e);
        return false;
    }
}

}  // namespace kv
