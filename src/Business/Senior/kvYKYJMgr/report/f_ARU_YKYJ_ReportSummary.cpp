// The main form's cumulative summary rows: the year's amounts that the tax
// calculation stored, per person and income item of the month.
#include "f_ARU_YKYJ_ReportColumns.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"
#include "f_TaxMLRowTexts.h"
#include "f_BusinessIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kKeys = " A.KJYWRID = B.KJYWRID AND A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM ";
constexpr const char* kWhereAB = " WHERE A.KJYWRID = %d AND A.SDYF = %q";
constexpr const char* kWageItem = "0100";

// Every query gives NSRID, SDXM, SRE, MSSR, JCFY, ZXKC, QTKC, ZXFJKC,
// YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE, FY.
constexpr const char* kCalcColumns =
    "A.YNSSDE, A.SL, A.SSKCS, A.YNSE, B.JMSE, A.YINGKJSE, B.YKJSE, A.YBTSE";

std::string KindQuery(const char* sre, const char* jcfy, const char* qtkc, const char* zykcdjze) {
    return std::string("SELECT A.NSRID, A.SDXM, ") + sre + " AS SRE, B.MSSD AS MSSR, " + jcfy +
           " AS JCFY, 0.0 AS ZXKC, " + qtkc + " AS QTKC, 0.0 AS ZXFJKC, " + kCalcColumns + ", " + zykcdjze +
           " AS ZYKCDJZE, 0.0 AS FY FROM %s A JOIN %s B ON" + kKeys + kWhereAB;
}

std::string WageQuery() {
    return std::string(
               "SELECT NSRID, %q AS SDXM, SRE, MSSR, JCFY, ZXKC, QTKC, ZXFJKC, YNSSDE, SL, SSKCS, YNSE, JMSE, "
               "YINGKJSE, YKJSE, YBTSE, ZYKCDJZE, 0.0 AS FY FROM ARU_YKYJ_GZXJJSB WHERE KJYWRID = %d AND SDYF = %q "
               "UNION ALL SELECT A.NSRID, A.SDXM, B.SRE, B.MSSD, 0.0, 0.0, B.BQQTKCHJ, 0.0, ") +
           kCalcColumns +
           ", A.ZYKCDJZE, B.FY FROM ARU_YKYJ_FGZXJJSB A JOIN ARU_YKYJ_FGZXJB B ON A.WYID = B.WYID AND" + kKeys +
           kWhereAB + " UNION ALL SELECT A.NSRID, A.SDXM, B.SRE, B.MSSD, A.JCFY, 0.0, B.BQQTKCHJ, 0.0, " +
           kCalcColumns + ", A.ZYKCDJZE, 0.0 FROM ARU_YKYJ_QNJMXJSB A JOIN ARU_YKYJ_QNJMXB B ON" + kKeys + kWhereAB;
}

enum class TQuery { Wage, KindA, KindB, Equity, EarlyRetirement, Cumulative };

struct TBlock {
    TQuery Query;
    const char* CalcTable;
    const char* RecordTable;
    bool Mapped;  // the code rule: mapped, else the row's own code
};

const TBlock kBlocks[] = {
    {TQuery::Wage, nullptr, nullptr, true},
    {TQuery::KindA, "ARU_YKYJ_NJLQJSB", "ARU_YKYJ_NJLQMXB", true},
    {TQuery::KindA, "ARU_YKYJ_JCLDHTYCXBCJSB", "ARU_YKYJ_JCLDHTYCXBCB", true},
    {TQuery::KindA, "ARU_YKYJ_YQFZRSRJSB", "ARU_YKYJ_YQFZRSRMXB", true},
    {TQuery::KindA, "ARU_YKYJ_DWDJXZGSFJSB", "ARU_YKYJ_DWDJXZGSFMXB", false},
    {TQuery::KindB, "ARU_YKYJ_NTBCJSB", "ARU_YKYJ_NTBCMXB", false},
    {TQuery::KindA, "ARU_YKYJ_SSDYXSYYLJJSB", "ARU_YKYJ_SSDYXSYYLJMXB", false},
    {TQuery::Equity, "ARU_YKYJ_GRGQJLSRJSB", "ARU_YKYJ_GRGQJLSRMXB", true},
    {TQuery::EarlyRetirement, "ARU_YKYJ_TQTXJSB", "ARU_YKYJ_TQTXMXB", true},
    {TQuery::Cumulative, "ARU_YKYJ_FGZXJLJJSB", nullptr, false},
};

std::vector<std::pair<const char*, const char*>> Rules(bool cumulative) {
    return {{"xh", "#"},
            {"nsrxm", "[P]"},
            {"sdxmdm", "[code]"},
            {"sdxmmc", "[name]"},
            {"ljsre", "SRE"},
            {"ljfy", cumulative ? "FY" : "FY*"},
            {"ljmssr", "MSSR"},
            {"ljjbjcfy", "JCFY"},
            {"ljzxkcHj", "ZXKC"},
            {"ljqtkcHj", "QTKC"},
            {"ljzxfjkcHj", "ZXFJKC"},
            {"ljzykcdjze", cumulative ? "ZYKCDJZE" : "ZYKCDJZE*"},
            {"ljynssde", "YNSSDE"},
            {"sl1", "RATE"},
            {"sskcs", "SSKCS"},
            {"ljynse", "YNSE"},
            {"ljjmse", "JMSE"},
            {"ljyingkjse", "YINGKJSE"},
            {"ljyiyujse", "YKJSE"},
            {"ybtse", "YBTSE"}};
}

}  // namespace

bool TReportFileGenerator::DoGenerateYKYJSDXMSummary(TTaxMLWriter& file) {
    return Guarded("DoGenerateYKYJSDXMSummary", [&] {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        const int agentId = agent->GetKJYWRID();
        const std::string sdyf = FRecord->GetSDYF();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        TRowTexts texts;
        file.Raw("<zhsdykyjbgbLjHzMxLb>");
        file.Flush();
        int seq = 0;
        for (const TBlock& b : kBlocks) {
            std::string sql;
            switch (b.Query) {
                case TQuery::Wage:
                    sql = FormatSQL(WageQuery(), {kWageItem, agentId, sdyf, agentId, sdyf, agentId, sdyf});
                    break;
                case TQuery::KindA:
                    sql = FormatSQL(KindQuery("B.SRE", "0.0", "B.BQQTKCHJ", "A.ZYKCDJZE"),
                                    {b.CalcTable, b.RecordTable, agentId, sdyf});
                    break;
                case TQuery::KindB:
                    sql = FormatSQL(KindQuery("B.SRE", "B.JCFY", "B.BQQTKCHJ", "A.ZYKCDJZE"),
                                    {b.CalcTable, b.RecordTable, agentId, sdyf});
                    break;
                case TQuery::Equity:
                    sql = FormatSQL(KindQuery("(B.SRE + B.LJSRE + 0.00)", "0.0", "B.QT", "B.ZYKCDJZE"),
                                    {b.CalcTable, b.RecordTable, agentId, sdyf});
                    break;
                case TQuery::EarlyRetirement:
                    sql = FormatSQL(KindQuery("B.SRE", "B.JCFY", "B.QT", "A.ZYKCDJZE"),
                                    {b.CalcTable, b.RecordTable, agentId, sdyf});
                    break;
                case TQuery::Cumulative:
                    sql = FormatSQL("SELECT NSRID, SDXM, SRE, FY, MSSR, JCFY, 0.0 AS ZXKC, QTKC, 0.0 AS ZXFJKC, YNSSDE, "
                                    "SL, SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE FROM %s "
                                    "WHERE KJYWRID = %d AND SDYF = %q",
                                    {b.CalcTable, agentId, sdyf});
                    break;
            }
            LogDebug("DoGenerateYKYJSDXMSummary SQL: " + sql);
            IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
            if (!q->OpenSQL(sql)) {
                Fail(1, kDBOperationFailed);
                LogErrorFmt("TReportFileGenerator.DoGenerateYKYJSDXMSummary 执行SQL【%s】异常，原因：%s。",
                            {sql, q->GetLastError()});
                return false;
            }
            IPtr<IDBFields> fields = q->GetFields();
            const std::vector<TElementSource> row =
                CompileRow(Rules(b.Query == TQuery::Cumulative), fields.get(), false);
            const int rateAt = IndexOfKind(row, TSourceKind::Rate);
            IPtr<IDBValue> nsrid = fields->FieldByName("NSRID"), sdxm = fields->FieldByName("SDXM");
            int inPage = 0;
            for (; !q->Eof(); q->Next()) {
                const std::string id = nsrid->GetAsString();
                const int at = staff->IndexOfNSRID(id);
                if (at < 0) {
                    Fail(1, "组织申报文件失败，明细数据中查询不到对应的人员信息。");
                    LogErrorFmt("TReportFileGenerator.DoGenerateYKYJSDXMSummary 纳税人ID【%s】无对应的人员信息。", {id});
                    return false;
                }
                IPtr<INsrItem> person = staff->GetNsrItem(at);
                ++seq;
                const std::string rateText = RateText(ColumnAmount(row[rateAt].Column.get()));
                if (rateText == "0") {
                    Fail(1, "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。");
                    LogErrorFmt("姓名：%s，证件类型：%s，证件号码：%s人员存在税率为：%s的异常数据。",
                                {person->GetXM(), person->GetZZLX(), person->GetZZHM(), rateText});
                    return false;
                }
                const std::string code = sdxm->GetAsString();
                file.Raw("<zhsdykyjbgbLjHzMx>");
                for (const TElementSource& s : row) {
                    if (s.Kind != TSourceKind::Special) {
                        WriteSource(file, s, seq, nullptr);
                    } else if (s.Arg == "[P]") {
                        texts.PersonBlock(file, person.get(), "nsrxm");
                    } else if (s.Arg == "[code]") {
                        std::string shown = code;
                        if (b.Mapped && code != kWageItem)
                            shown = code == "0400" ? std::string("0401") : texts.ItemFilingCode(code);
                        file.Element(s.Element, shown);
                    } else {
                        file.Escaped(s.Element, texts.ItemNameMarkup(code));
                    }
                }
                file.Raw("</zhsdykyjbgbLjHzMx>");
                if (++inPage == 1000) {
                    file.Flush();
                    inPage = 0;
                }
            }
            file.Flush();
        }
        file.Raw("</zhsdykyjbgbLjHzMxLb>");
        file.Flush();
        return true;
    });
}

}  // namespace kv
