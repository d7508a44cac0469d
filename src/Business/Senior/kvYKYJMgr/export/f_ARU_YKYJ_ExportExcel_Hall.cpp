// The hall export as a whole: the work folder made afresh, the month's rows
// gathered from the twelve calculated kinds and the summary-declared items,
// the two workbook exporters run and their files copied to the chosen
// folder.
#include <algorithm>
#include <filesystem>
#include <string_view>

#include "f_ARU_YKYJ_ExportExcel.h"
#include "f_ARU_YKYJ_KindManagers.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoPerson = "导出申报表失败，明细数据中查询不到对应的人员信息。";
constexpr const char* kNothing = "没有可供导出的记录。";

// The twelve statements share eleven select lists (the low-price housing and
// the tax-deferred pension have the same); the columns of a list are read by
// name afterwards.
enum TStatement { sGZXJ, sQNJ, sNTBC, sJCLDHT, sGQJL, sTQTX, sNJLQ, sYQFZRSR, sPlain, sFGZXJ, sLWBC, kStatements };

// The result columns, in the order of kSelect.
enum TCol {
    cNSRID, cSDXM, cBQSRE, cLJSRE, cBQFY, cLJFY, cBQJCFY, cLJJCFY, cJBYLAOBXF, cJBYLBXF, cSYBXF, cZFGJJ, cLJZXKC,
    cZNJYZCLJ, cSYLRZCLJ, cZFDKLXZCLJ, cZFZJZCLJ, cJXJYZCLJ, cYYZHZCLJ, cNJ, cYXKCDSF, cQT, cBQMSSR, cSYJKBX, cSYYLBX,
    cLJQTKC, cLJMSSR, cBQZYKCDJZE, cLJZYKCDJZE, cBQYNSSDE, cLJYNSSDE, cSL, cSSKCS, cBQYNSE, cLJYNSE, cBQJMSE, cLJJMSE,
    cBQYKJSE, cLJYKJSE, cYINGKJSE, cYBTSE, cBZ, cYEARNUM, cSFYCXLQ, cYWSJFE, cQBJFE, cLQFS, cLQYY, kColCount
};

// Per result column the selected expression of each statement, "|" between
// the statements in the order of TStatement; one expression serves all, an
// empty one leaves the column out. A bare column name belongs to whichever
// table holds it; where both do, the income row's is meant (B.).
struct TSelect {
    const char* Name;
    const char* Exprs;
};
// clang-format off
const TSelect kSelect[kColCount] = {
    {"NSRID", "A.NSRID"},
    {"SDXM", "A.SDXM"},
    {"BQSRE", "B.SRE|SRE|SRE|SRE|(B.SRE + B.LJSRE + 0.00)|SRE|SRE|SRE|SRE|B.SRE|B.SRE"},
    {"LJSRE", "A.SRE|SRE|SRE|SRE|(B.SRE + B.LJSRE + 0.00)|SRE|SRE|SRE|SRE|B.SRE|B.SRE"},
    {"BQFY", "0|0|0|0|0|0|0|0|0|B.FY|B.FY"},
    {"LJFY", "0|0|0|0|0|0|0|0|0|B.FY|A.FY"},
    {"BQJCFY", "B.JCFY|B.JCFY|B.JCFY|B.JCFY|0|5000|B.JCFY|B.JCFY|0.00|0.00|B.JCFY"},
    {"LJJCFY", "A.JCFY|A.JCFY|B.JCFY|A.JCFY|0|B.JCFY|A.JCFY|A.JCFY|0.00|0.00|A.JCFY"},
    {"JBYLAOBXF", "B.JBYLAOBXF|0|0|0|0|0|0|0|0|0|0"},
    {"JBYLBXF", "JBYLBXF|0|0|0|0|0|0|0|0|0|0"},
    {"SYBXF", "SYBXF|0|0|0|0|0|0|0|0|0|0"},
    {"ZFGJJ", "ZFGJJ|0|0|0|0|0|0|0|0|0|0"},
    {"LJZXKC", "A.ZXKC|0|0|0|0|0|0|0|0|0|0"},
    {"ZNJYZCLJ", "B.ZNJYZCLJ|0|0|0|0|0|0|0|0|0|0"},
    {"SYLRZCLJ", "B.SYLRZCLJ|0|0|0|0|0|0|0|0|0|0"},
    {"ZFDKLXZCLJ", "B.ZFDKLXZCLJ|0|0|0|0|0|0|0|0|0|0"},
    {"ZFZJZCLJ", "B.ZFZJZCLJ|0|0|0|0|0|0|0|0|0|0"},
    {"JXJYZCLJ", "B.JXJYZCLJ|0|0|0|0|0|0|0|0|0|0"},
    {"YYZHZCLJ", "B.YYZHZCLJ|0|0|0|0|0|0|0|0|0|0"},
    {"NJ", "NJ|0|0|0|0|0|NJ|0|0|NJ|NJ"},
    {"YXKCDSF", "0|0|0|0|0|0|0|0|0|YXKCDSF|B.YXKCDSF"},
    {"QT", "QT|QT|QT|QT|QT|B.QT|QT|QT|QT|QT|(QT + ZYCB + 0.00)"},
    {"BQMSSR", "B.MSSD|MSSD|MSSD|MSSD|MSSD|MSSD|MSSD|MSSD|MSSD|MSSD|MSSD"},
    {"SYJKBX", "B.SYJKBX|0|0|0|0|0|SYJKBX|0|0|SYJKBX|SYJKBX"},
    {"SYYLBX", "B.SYYLBX|0|0|0|0|0|SYYLBX|0|0|SYYLBX|SYYLBX"},
    {"LJQTKC", "A.QTKC|BQQTKCHJ|BQQTKCHJ|BQQTKCHJ|0|BQQTKCHJ|BQQTKCHJ|BQQTKCHJ|BQQTKCHJ|BQQTKCHJ|QTKC"},
    {"LJMSSR", "A.MSSR|MSSD|MSSD|MSSD|MSSD|MSSD|MSSD|MSSD|MSSD|MSSD|MSSD"},
    {"BQZYKCDJZE", "B.ZYKCDJZE"},
    {"LJZYKCDJZE", "A.ZYKCDJZE|B.ZYKCDJZE|A.ZYKCDJZE|A.ZYKCDJZE|B.ZYKCDJZE|A.ZYKCDJZE|A.ZYKCDJZE|A.ZYKCDJZE|A.ZYKCDJZE|A.ZYKCDJZE|A.ZYKCDJZE"},
    {"BQYNSSDE", "A.YNSSDE|A.YNSSDE|A.YNSSDE|YNSSDE|YNSSDE|YNSSDE|YNSSDE|YNSSDE|YNSSDE|YNSSDE|YNSSDE"},
    {"LJYNSSDE", "A.YNSSDE|A.YNSSDE|A.YNSSDE|YNSSDE|YNSSDE|YNSSDE|YNSSDE|YNSSDE|YNSSDE|YNSSDE|YNSSDE"},
    {"SL", "A.SL|A.SL|SL|SL|SL|SL|SL|SL|SL|SL|SL"},
    {"SSKCS", "A.SSKCS|A.SSKCS|SSKCS|SSKCS|SSKCS|SSKCS|SSKCS|SSKCS|SSKCS|SSKCS|SSKCS"},
    {"BQYNSE", "0|A.YNSE|A.YNSE|A.YNSE|A.YNSE|A.YNSE|A.YNSE|A.YNSE|A.YNSE|A.YNSE|A.YNSE"},
    {"LJYNSE", "A.YNSE"},
    {"BQJMSE", "B.JMSE|JMSE|JMSE|JMSE|JMSE|JMSE|JMSE|JMSE|JMSE|JMSE|B.JMSE"},
    {"LJJMSE", "A.JMSE|JMSE|JMSE|JMSE|JMSE|JMSE|JMSE|JMSE|JMSE|JMSE|A.JMSE"},
    {"BQYKJSE", "B.YKJSE|YKJSE|YKJSE|YKJSE|B.YKJSE|YKJSE|YKJSE|YKJSE|YKJSE|B.YKJSE|B.YKJSE"},
    {"LJYKJSE", "A.YKJSE|YKJSE|YKJSE|YKJSE|B.YKJSE|YKJSE|YKJSE|YKJSE|YKJSE|B.YKJSE|A.YKJSE"},
    {"YINGKJSE", "A.YINGKJSE"},
    {"YBTSE", "A.YBTSE|A.YBTSE|A.YBTSE|YBTSE|YBTSE|A.YBTSE|A.YBTSE|A.YBTSE|A.YBTSE|A.YBTSE|A.YBTSE"},
    {"BZ", "BZ"},
    {"YEARNUM", "|||||YEARNUM|||||"},
    {"SFYCXLQ", "||||||B.SFYCXLQ||||"},
    {"YWSJFE", "||||||B.YWSJFE||||"},
    {"QBJFE", "||||||B.QBJFE||||"},
    {"LQFS", "||||||LQFS||||"},
    {"LQYY", "||||||LQYY||||"},
};
// clang-format on

enum TJoin { jLeft, jInner, jInnerWYID };
enum TAmend { aNone, aWages, aLabour };

constexpr const char* kLeftJoin =
    " FROM %s A LEFT JOIN %s B ON A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = "
    "B.SDXM WHERE A.KJYWRID = %d AND A.SDYF = %q";
constexpr const char* kInnerJoin =
    " FROM %s A, %s B WHERE A.KJYWRID = %d AND A.SDYF = %q AND A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND "
    "A.NSRID = B.NSRID AND A.SDXM = B.SDXM";

constexpr const char* kSummarySQL =
    " SELECT SDXM, SRE BQSRE, LJSRE, FY BQFY, LJFY, YJCFY BQJCFY, LJJCFY,   JBYLAOBXF, JBYLBXF, SYBXF, ZFGJJ, "
    "BQZXKCHJ, LJZXKC,  ZNJYZCLJ, JXJYZCLJ, SYLRZCLJ, ZFDKLXZCLJ, ZFZJZCLJ, YYZHZCLJ, BQZXFJKCHJ,  NJ, YXKCDSF, QT, "
    "SYJKBX, SYYLBX, LJQTKC, MSSD BQMSSR, BQQTKCHJ, MSSD LJMSSR,  ZYKCDJZE BQZYKCDJZE, LJZYKCDJZE, YNSSDE LJYNSSDE, "
    "SL, SSKCS,  YNSE LJYNSE, JMSE LJJMSE, (YNSE-JMSE+0.00) AS YINGKJSE, YKJSE BQYKJSE, YKJSE LJYKJSE, YBTSE, BZ  "
    "FROM ARU_YKYJ_HZSJMXB WHERE KJYWRID = %d AND SDYF = %q AND SDXM in (%s)";

using F = IARU_YKYJ_CategoryManager;

// The select list of a statement.
std::string SelectList(TStatement statement) {
    std::string list;
    for (const TSelect& s : kSelect) {
        const std::string_view all = s.Exprs;
        std::string_view expr = all;
        if (all.find('|') != std::string_view::npos) {
            size_t begin = 0;
            for (int i = 0; i < statement; ++i) begin = all.find('|', begin) + 1;
            expr = all.substr(begin, all.find('|', begin) - begin);
        }
        if (expr.empty()) continue;
        list += (list.empty() ? "SELECT " : ", ") + std::string(expr) + " AS " + s.Name;
    }
    return list;
}

Currency Money(IDBValue* v) { return v ? v->AsCurrency() : Currency(); }
std::string Text(IDBValue* v) { return v ? v->GetAsString() : std::string(); }

// The month the declaration manager works on.
std::string DeclareMonth() {
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    if (!facade) throw Exception("创建所得项目管理接口失败！");
    IPtr<IYKYJDeclareManager> declaration = facade->GetDeclareManager();
    if (!declaration) throw Exception("创建申报管理接口失败！");
    return declaration->GetSDYF();
}

int32_t AgentId() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent->GetKJYWRID();
}

}  // namespace

// The columns of an open query, looked up by name once.
struct TARU_YKYJ_ExportHallExcel::TColumns {
    IPtr<IDBValue> V[kColCount];
    explicit TColumns(IDBFields& fields) {
        for (int i = 0; i < kColCount; ++i) V[i] = fields.FieldByName(kSelect[i].Name);
    }
    Currency M(TCol c) const { return Money(V[c].get()); }
    std::string T(TCol c) const { return Text(V[c].get()); }
};

namespace {

// clang-format off
const struct {
    const char* Calc;
    TKindManagerOf Manager;
    const char* Income;
    TJoin Join;
    TStatement Statement;
    TAmend Amend;
} kQueries[] = {
    {"ARU_YKYJ_GZXJFCB", &KindManager<IARU_YKYJ_TaxItemManagerGZXJ, &F::GetTaxItemManagerGZXJ>, nullptr, jLeft, sGZXJ, aWages},
    {"ARU_YKYJ_QNJMXJSB", &KindManager<IARU_YKYJ_TaxItemManagerQNJ, &F::GetTaxItemManagerQNJ>, nullptr, jInner, sQNJ, aNone},
    {"ARU_YKYJ_NTBCJSB", nullptr, "ARU_YKYJ_NTBCMXB", jInner, sNTBC, aNone},
    {"ARU_YKYJ_JCLDHTYCXBCJSB", &KindManager<IARU_YKYJ_TaxItemManagerJCLDHTYCXBC, &F::GetTaxItemManagerJCLDHTYCXBC>, nullptr, jInner, sJCLDHT, aNone},
    {"ARU_YKYJ_GRGQJLSRJSB", &KindManager<IARU_YKYJ_TaxItemManagerGQJL, &F::GetTaxItemManagerGQJL>, nullptr, jInner, sGQJL, aNone},
    {"ARU_YKYJ_TQTXJSB", &KindManager<IARU_YKYJ_TaxItemManagerTQTX, &F::GetTaxItemManagerTQTX>, nullptr, jInner, sTQTX, aNone},
    {"ARU_YKYJ_NJLQJSB", &KindManager<IARU_YKYJ_TaxItemManagerNJLQ, &F::GetTaxItemManagerNJLQ>, nullptr, jInner, sNJLQ, aNone},
    {"ARU_YKYJ_YQFZRSRJSB", &KindManager<IARU_YKYJ_TaxItemManagerYQFZRSR, &F::GetTaxItemManagerYQFZRSR>, nullptr, jInner, sYQFZRSR, aNone},
    {"ARU_YKYJ_DWDJXZGSFJSB", &KindManager<IARU_YKYJ_TaxItemManagerDWDJXZGSF, &F::GetTaxItemManagerDWDJXZGSF>, nullptr, jInner, sPlain, aNone},
    {"ARU_YKYJ_FGZXJJSB", &KindManager<IARU_YKYJ_TaxItemManagerLWBC, &F::GetTaxItemManagerLWBC>, nullptr, jInnerWYID, sFGZXJ, aNone},
    {"ARU_YKYJ_FGZXJLJJSB", &KindManager<IARU_YKYJ_TaxItemManagerLWBC, &F::GetTaxItemManagerLWBC>, nullptr, jLeft, sLWBC, aLabour},
    {"ARU_YKYJ_SSDYXSYYLJJSB", &KindManager<IARU_YKYJ_TaxItemManagerSSDYXSYYLJ, &F::GetTaxItemManagerSSDYXSYYLJ>, nullptr, jInner, sPlain, aNone},
};
// clang-format on

}  // namespace

std::string TARU_YKYJ_ExportHallExcel::ZipName(const std::string& agentName, const std::string& sdyf) {
    return Format("%s_扣缴个人所得税申报表（适用于综合所得预扣预缴）_%s.zip",
                  {hall::FileNamePart(agentName), hall::FileNamePart(sdyf)});
}

std::string TARU_YKYJ_ExportHallExcel::SummaryName(const std::string& agentName, const std::string& sdyf) {
    return Format("%s_扣缴个人所得税申报表（适用于综合所得预扣预缴）汇总申报_%s.xlsx",
                  {hall::FileNamePart(agentName), hall::FileNamePart(sdyf)});
}

int TARU_YKYJ_ExportHallExcel::ExportExcel(IARU_DeclareInfo* declareInfo, const std::string& folder,
                                           const std::string& params, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_ExportHallExcel.ExportExcel");
    try {
        const std::string work = WorkFolder();
        std::error_code ec;
        if (fs::exists(work, ec) && !GetBaseFuncs()->RemoveFolder(work))
            throw Exception(Format("清理临时目录[%s]失败。", {work}));
        fs::create_directories(work + "detail", ec);
        fs::create_directories(work + "summary", ec);
        if (ec) throw Exception(Format("创建临时目录[%s]失败：%s", {work, ec.message()}));

        const int base = TARU_YKYJ_AbstractExportExcel::ExportExcel(declareInfo, folder, params, progress);
        if (base != 0) return base;
        if (Trim(folder).empty() || !fs::is_directory(folder, ec)) {
            FError->SetErrorFmt(1, "导出目录[%s]不存在，请重新选择。", {folder});
            return -1;
        }
        if (LoadDetailData() != 0 || LoadSummaryData() != 0) return -1;
        if (FDetailRows.empty() && FSummaryRows.empty()) {
            FError->SetError(1, kNothing);
            return -1;
        }

        const std::string target = folder.empty() || folder.back() == '/' ? folder : folder + "/";
        const std::string agentName = GetGlobalKjywrInfo()->GetKJYWRMC(), sdyf = DeclareMonth();
        bool ok = true;
        if (!FDetailRows.empty()) {
            TARU_YKYJ_ExportHallExcelDetail detail(FDetailRows);
            ok = Deliver(detail, target + ZipName(agentName, sdyf)) && ok;
        }
        // The summary workbook is delivered also when the detail failed.
        if (!FSummaryRows.empty()) {
            TARU_YKYJ_ExportHallExcelSummary summary(FSummaryRows);
            ok = Deliver(summary, target + SummaryName(agentName, sdyf)) && ok;
        }
        return ok ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_ExportHallExcel.ExportExcel", e);
    }
}

bool TARU_YKYJ_ExportHallExcel::Deliver(TARU_YKYJ_AbstractExportExcel& exporter, const std::string& target) {
    if (exporter.ExportExcel(FDeclareInfo.get(), target, FParams, FProgress.get()) != 0) {
        FError->SetError(1, exporter.GetLastError()->GetErrorMsg());
        return false;
    }
    std::error_code ec;
    fs::copy_file(exporter.GetOutputPath(), target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        FError->SetErrorFmt(1, "写文件失败，失败原因：%s", {ec.message()});
        return false;
    }
    return true;
}

int TARU_YKYJ_ExportHallExcel::LoadDetailData() {
    KV_TRACE("TARU_YKYJ_ExportHallExcel.LoadDetailData");
    try {
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        if (!facade) throw Exception("创建所得项目管理接口失败！");
        IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
        const int32_t agentId = AgentId();
        const std::string sdyf = DeclareMonth();
        for (const auto& q : kQueries) {
            std::string income = q.Income ? q.Income : "";
            if (q.Manager) {
                IPtr<IARU_YKYJ_TaxItemManager> manager = q.Manager(*facade);
                if (!manager) throw Exception(Format("调用[%s]所得项目管理类失败。", {q.Calc}));
                income = manager->GetTableName();
            }
            if (q.Amend == aWages) LoadAmendData(items->GetDM0101());
            if (q.Amend == aLabour) LoadAmendData(items->GetDM0402());
            std::string fmt = SelectList(q.Statement) + (q.Join == jLeft ? kLeftJoin : kInnerJoin);
            if (q.Join == jInnerWYID) fmt += " AND A.WYID = B.WYID";
            if (DoLoadData(FormatSQL(fmt, {q.Calc, income, agentId, sdyf})) != 0) return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_ExportHallExcel.LoadDetailData", e);
    }
}

int TARU_YKYJ_ExportHallExcel::DoLoadData(const std::string& sql) {
    try {
        IPtr<IDBQuery> query = OpenQuery("TARU_YKYJ_ExportHallExcel.DoLoadData", sql);
        if (!query) return -1;
        struct TClose {
            IDBQuery& Query;
            ~TClose() { Query.Close(); }
        } close{*query};
        const TColumns columns(*query->GetFields());
        IPtr<INsrItems> staff = query->Eof() ? nullptr : GetTaxNsrManager()->GetNsrItems();
        const std::string detailFiling = GetSBFSCodeDict()->GetDetailFilingCode();
        for (; !query->Eof(); query->Next()) {
            const std::string nsrid = columns.T(cNSRID);
            const int at = staff ? staff->IndexOfNSRID(nsrid) : -1;
            if (at < 0) {
                FError->SetError(1, kNoPerson);
                LogErrorFmt("TARU_YKYJ_ExportHallExcelDetail.DoLoadData 纳税人ID【%s】无对应的人员信息。", {nsrid});
                return -1;
            }
            IPtr<INsrItem> person = staff->GetNsrItem(at);
            if (std::to_string(person->GetSBFS()) == detailFiling) {
                TARU_YKYJ_HallExcelDetailData& row = FDetailRows.emplace_back();
                row.Nsr = person;
                GetMXDataFromQuery(columns, row);
            } else {
                TARU_YKYJ_HallExcelSummaryHZData row;
                GetHZDataFromQuery(columns, true, row);
                AddSummaryRow(std::move(row));
            }
            FProgress->ProcessMessages();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_ExportHallExcel.DoLoadData", e);
    }
}

void TARU_YKYJ_ExportHallExcel::LoadAmendData(const std::string& sdxm) {
    try {
        FAmendMap.clear();
        if (FDeclareInfo->GetSBLX() != 1) return;
        IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
        std::string sql;
        if (sdxm == items->GetDM0101())
            sql = FormatSQL("SELECT NSRID, %q AS SDXM, JCFY FROM %s WHERE KJYWRID = %d AND SDYF = %q",
                            {sdxm, "ARU_YKYJ_GZXJJSBGB", FDeclareInfo->GetKJYWRID(), FDeclareInfo->GetSDYF()});
        else if (sdxm == items->GetDM0402())
            sql = FormatSQL("SELECT NSRID, SDXM, JCFY FROM %s WHERE KJYWRID = %d AND SDYF = %q",
                            {"ARU_YKYJ_FGZXJLJJSBBG", FDeclareInfo->GetKJYWRID(), FDeclareInfo->GetSDYF()});
        if (sql.empty()) return;
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogErrorFmt("TARU_YKYJ_ExportHallExcel.LoadAmendData 执行SQL：%s失败，原因：%s。", {sql, query->GetLastError()});
            return;
        }
        IPtr<IDBFields> fields = query->GetFields();
        IPtr<IDBValue> nsrid = fields->FieldByName("NSRID"), item = fields->FieldByName("SDXM"),
                       jcfy = fields->FieldByName("JCFY");
        for (; !query->Eof(); query->Next()) FAmendMap[nsrid->GetAsString() + item->GetAsString()] = jcfy->GetAsString();
        query->Close();
    } catch (const std::exception& e) {
        Failed("TARU_YKYJ_ExportHallExcel.LoadAmendData", e);
    }
}

void TARU_YKYJ_ExportHallExcel::GetMXDataFromQuery(const TColumns& c, TARU_YKYJ_HallExcelDetailData& d) {
    try {
        IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
        d.SDXM = c.T(cSDXM);
        d.BQSR = c.M(cBQSRE);
        d.BQFY = c.M(cBQFY);
        d.BQMSSR = c.M(cBQMSSR);
        d.BQJCFY = c.M(cBQJCFY);
        const bool cumulative = hall::IsCumulativeItem(d.SDXM);
        // A person who takes no basic deduction shows none.
        if (cumulative && d.Nsr && d.Nsr->GetSFKCJCFY() == 0) d.BQJCFY = Currency();
        if (d.SDXM == items->GetDM0111()) d.FTFS = c.T(cYEARNUM);
        if (d.SDXM == items->GetDM0110()) {
            d.SFYCXLQ = c.V[cSFYCXLQ] && c.V[cSFYCXLQ]->AsInteger() == 1 ? "是" : "否";
            d.LQFS = c.T(cLQFS);
            d.LQYY = c.T(cLQYY);
            d.YWSJFE = c.M(cYWSJFE);
            d.QBJFE = c.M(cQBJFE);
        }
        d.JBYLAOBXF = c.M(cJBYLAOBXF);
        d.JBYLBXF = c.M(cJBYLBXF);
        d.SYBXF = c.M(cSYBXF);
        d.ZFGJJ = c.M(cZFGJJ);
        d.ZNJY = c.M(cZNJYZCLJ);
        d.SYLR = c.M(cSYLRZCLJ);
        d.ZFDKLX = c.M(cZFDKLXZCLJ);
        d.ZFZJ = c.M(cZFZJZCLJ);
        d.JXJY = c.M(cJXJYZCLJ);
        d.YYZH = c.M(cYYZHZCLJ);
        d.NJ = c.M(cNJ);
        d.SYJKBX = c.M(cSYJKBX);
        d.SYYLBX = c.M(cSYYLBX);
        d.YXKCDSF = c.M(cYXKCDSF);
        d.QT = c.M(cQT);
        d.SumUp();
        d.BQZYKCDJZE = c.M(cBQZYKCDJZE);
        d.YNSSDE = c.M(cBQYNSSDE);
        d.SL = c.M(cSL);
        d.SSKCS = c.M(cSSKCS);
        d.YNSE = c.M(cBQYNSE);
        d.BQJMSE = c.M(cBQJMSE);
        d.BQYKJSE = c.M(cBQYKJSE);
        d.BZ = c.T(cBZ);
        if (cumulative) {
            d.SFCXJSLJJCFY = 1;
            if (FDeclareInfo->GetSBLX() == 1) {
                const auto filed = FAmendMap.find(c.T(cNSRID) + d.SDXM);
                Currency before;
                if (filed != FAmendMap.end() && !Currency::TryParse(filed->second, before)) before = Currency();
                if (filed != FAmendMap.end() && before == c.M(cLJJCFY)) d.SFCXJSLJJCFY = 2;
            }
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_ExportHallExcel.GetMXDataFromQuery]") + e.what());
    }
}

void TARU_YKYJ_ExportHallExcel::GetHZDataFromQuery(const TColumns& c, bool perPerson,
                                                   TARU_YKYJ_HallExcelSummaryHZData& r) {
    try {
        IPtr<ISDXMCodeDict> items = GetSDXMCodeDict();
        r.SDXM = c.T(cSDXM);
        r.BQSR = c.M(cBQSRE);
        r.LJSR = c.M(cLJSRE);
        r.BQFY = c.M(cBQFY);
        r.LJFY = c.M(cLJFY);
        r.YJCFY = c.M(cBQJCFY);
        r.LJJCFY = c.M(cLJJCFY);
        r.JBYLAOBXF = c.M(cJBYLAOBXF);
        r.JBYLBXF = c.M(cJBYLBXF);
        r.SYBXF = c.M(cSYBXF);
        r.ZFGJJ = c.M(cZFGJJ);
        r.BQZXKCHJ = r.JBYLAOBXF + r.JBYLBXF + r.SYBXF + r.ZFGJJ;
        r.LJZXKC = c.M(cLJZXKC);
        r.ZNJY = c.M(cZNJYZCLJ);
        r.SYLR = c.M(cSYLRZCLJ);
        r.ZFDKLX = c.M(cZFDKLXZCLJ);
        r.ZFZJ = c.M(cZFZJZCLJ);
        r.JXJY = c.M(cJXJYZCLJ);
        r.YYZH = c.M(cYYZHZCLJ);
        r.LJZXKCHJ = r.ZNJY + r.SYLR + r.ZFDKLX + r.ZFZJ + r.JXJY + r.YYZH;
        r.NJ = c.M(cNJ);
        r.YXKCDSF = c.M(cYXKCDSF);
        // Exempt income and both insurances count as other deductions.
        const Currency exemptAndInsurance = c.M(cBQMSSR) + c.M(cSYJKBX) + c.M(cSYYLBX);
        r.QT = c.M(cQT) + exemptAndInsurance;
        const bool annuity = perPerson && r.SDXM == items->GetDM0110();
        const bool inOneLump = annuity && c.V[cSFYCXLQ] && c.V[cSFYCXLQ]->AsInteger() == 1;
        Currency taxedShare;
        if (inOneLump) {
            taxedShare = c.M(cYWSJFE);
        } else if (annuity && c.M(cQBJFE) != Currency()) {
            // income × taxed contributions ÷ all contributions, to the unit.
            taxedShare = Currency::FromRaw(
                DivRoundHalfAway(__int128(c.M(cYWSJFE).Raw()) * r.BQSR.Raw(), c.M(cQBJFE).Raw()));
        }
        r.QT += taxedShare;
        r.BQQTKCHJ = r.NJ + r.YXKCDSF + r.QT;
        const bool cumulative = hall::IsCumulativeItem(r.SDXM);
        if (!perPerson)
            r.LJQTKC = c.M(cLJQTKC);
        else
            r.LJQTKC = cumulative ? c.M(cLJQTKC) + c.M(cLJMSSR) : r.BQQTKCHJ;
        r.BQZYKCDJZE = c.M(cBQZYKCDJZE);
        r.LJZYKCDJZE = c.M(cLJZYKCDJZE);
        r.SL = c.M(cSL);
        r.SSKCS = c.M(cSSKCS);
        r.LJYNSE = Max(Currency(), c.M(cLJYNSE) - c.M(cLJJMSE));
        r.LJYINGKJSE = c.M(cYINGKJSE);
        r.BQYKJSE = c.M(cBQYKJSE);
        r.LJYKJSE = c.M(cLJYKJSE);
        r.YBTSE = c.M(cYBTSE);
        r.BZ = c.T(cBZ);
        if (exemptAndInsurance > Currency()) r.BZ += ";\"免税收入\"、\"商业健康保险\"、\"税延养老保险\"计入其他扣除";
        if (annuity && taxedShare > Currency())
            r.BZ += inOneLump ? ";\"已完税缴费额\"计入\"其他扣除\"" : ";\"收入*（已完税缴费额/全部缴费额）\"计入\"其他扣除\"";
        // Summary-declared items that are not cumulative show the period's
        // amounts as the cumulative ones.
        if (!perPerson && !cumulative && r.SDXM != items->GetDM0109()) {
            r.LJSR = r.BQSR;
            r.LJFY = r.BQFY;
            r.LJZXKC = r.BQZXKCHJ;
            r.LJQTKC = r.BQQTKCHJ;
            r.LJZYKCDJZE = r.BQZYKCDJZE;
            if (r.SDXM != items->GetDM0111()) r.LJJCFY = r.YJCFY;
        }
        r.LJYNSSDE = r.LJSR - r.LJFY - r.LJJCFY - r.LJZXKC - r.LJZXKCHJ - r.LJQTKC - r.LJZYKCDJZE;
        if (perPerson) r.IsFS = c.M(cLJYNSE) - c.M(cLJJMSE) - c.M(cLJYKJSE) < Currency();
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_ExportHallExcel.GetHZDataFromQuery]") + e.what());
    }
}

TARU_YKYJ_HallExcelSummaryHZData* TARU_YKYJ_ExportHallExcel::FindHZData(const TARU_YKYJ_HallExcelSummaryHZData& key) {
    for (auto& r : FSummaryRows)
        if (r.SDXM == key.SDXM && r.SL == key.SL && r.IsFS == key.IsFS) return &r;
    return nullptr;
}

void TARU_YKYJ_ExportHallExcel::AddSummaryRow(TARU_YKYJ_HallExcelSummaryHZData&& row) {
    if (TARU_YKYJ_HallExcelSummaryHZData* same = FindHZData(row))
        AddHZdata(*same, row);
    else
        FSummaryRows.push_back(std::move(row));
}

void TARU_YKYJ_ExportHallExcel::AddHZdata(TARU_YKYJ_HallExcelSummaryHZData& t, const TARU_YKYJ_HallExcelSummaryHZData& s) {
    using R = TARU_YKYJ_HallExcelSummaryHZData;
    // The first row's basic deduction of the period stays.
    static constexpr Currency R::*kSummed[] = {
        &R::BQSR, &R::LJSR, &R::BQFY, &R::LJFY, &R::LJJCFY, &R::JBYLAOBXF, &R::JBYLBXF, &R::SYBXF, &R::ZFGJJ,
        &R::BQZXKCHJ, &R::LJZXKC, &R::ZNJY, &R::SYLR, &R::ZFDKLX, &R::ZFZJ, &R::JXJY, &R::YYZH, &R::LJZXKCHJ, &R::NJ,
        &R::YXKCDSF, &R::QT, &R::BQQTKCHJ, &R::LJQTKC, &R::BQZYKCDJZE, &R::LJZYKCDJZE, &R::LJYNSE, &R::LJYINGKJSE,
        &R::BQYKJSE, &R::LJYKJSE, &R::YBTSE};
    for (Currency R::*m : kSummed) t.*m += s.*m;
    t.LJYNSSDE = Max(Currency(), t.LJSR - t.LJFY - t.LJJCFY - t.LJZXKC - t.LJZXKCHJ - t.LJQTKC - t.LJZYKCDJZE);
    t.BZ = "汇总申报";
}

int TARU_YKYJ_ExportHallExcel::LoadSummaryData() {
    KV_TRACE("TARU_YKYJ_ExportHallExcel.LoadSummaryData");
    try {
        std::string codes;
        for (const std::string& line : SplitString(GetHZSBKTXXCodeDict()->GetCodeList(), '\n')) {
            const std::string code = Trim(line);
            if (!code.empty()) codes += (codes.empty() ? "" : ",") + QuotedSQL(code);
        }
        if (codes.empty()) return 0;
        const std::string sql = FormatSQL(kSummarySQL, {AgentId(), DeclareMonth(), codes});
        IPtr<IDBQuery> query = OpenQuery("TARU_YKYJ_ExportHallExcel.LoadSummaryData", sql);
        if (!query) return -1;
        const TColumns columns(*query->GetFields());
        for (; !query->Eof(); query->Next()) {
            TARU_YKYJ_HallExcelSummaryHZData row;
            GetHZDataFromQuery(columns, false, row);
            AddSummaryRow(std::move(row));
            FProgress->ProcessMessages();
        }
        query->Close();
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_ExportHallExcel.LoadSummaryData", e);
    }
}

}  // namespace kv
