// The month's pension insurance schedule: the persons of the income rows
// with the income of the cap, the stored accounts, their statements and the
// checks of a person.
#include "f_ARU_YKYJ_SYYLBXMgrImpl.h"

#include "f_KjywrInfoIntf.h"

namespace kv {
namespace {

// Per person the pension total and income of the general labour
// remuneration ("0401") apart from the rest.
constexpr const char* kIncomeSQL =
    "SELECT NSRID, SUM(SYYLBX_GZXJ) + 0.00 AS SYYLBX_GZXJ,  SUM(SRE_GZXJ) + 0.00 AS SRE_GZXJ, SUM(SYYLBX_LWBC) + 0.00 "
    "AS SYYLBX_LWBC,  SUM(SRE_LWBC) + 0.00 AS SRE_LWBC FROM (SELECT NSRID, SYYLBX AS SYYLBX_GZXJ, SRE AS SRE_GZXJ,  "
    "0.0 AS SYYLBX_LWBC, 0.0 AS SRE_LWBC FROM ARU_YKYJ_FGZXJB  WHERE KJYWRID = %d AND SDYF = %q AND SYYLBX <> 0 AND "
    "SDXM <> %q  UNION ALL SELECT NSRID, 0.0 AS SYYLBX_GZXJ, 0.0 AS SRE_GZXJ,  SYYLBX AS SYYLBX_LWBC, SRE AS "
    "SRE_LWBC FROM ARU_YKYJ_FGZXJB  WHERE KJYWRID = %d AND SDYF = %q AND SYYLBX <> 0 AND SDXM = %q  UNION ALL SELECT "
    "NSRID, SYYLBX AS SYYLBX_GZXJ, SRE AS SRE_GZXJ,  0.0 AS SYYLBX_LWBC, 0.0 AS SRE_LWBC FROM ARU_YKYJ_GZXJB  WHERE "
    "KJYWRID = %d AND SDYF = %q AND SYYLBX <> 0  UNION ALL SELECT NSRID, SYYLBX AS SYYLBX_GZXJ, SRE AS SRE_GZXJ,  0.0 "
    "AS SYYLBX_LWBC, 0.0 AS SRE_LWBC FROM ARU_YKYJ_QNJMXB  WHERE KJYWRID = %d AND SDYF = %q AND SYYLBX <> 0  UNION "
    "ALL SELECT NSRID, SYYLBX AS SYYLBX_GZXJ, SRE AS SRE_GZXJ,  0.0 AS SYYLBX_LWBC, 0.0 AS SRE_LWBC FROM "
    "ARU_YKYJ_JCLDHTYCXBCB  WHERE KJYWRID = %d AND SDYF = %q AND SYYLBX <> 0  UNION ALL SELECT NSRID, SYYLBX AS "
    "SYYLBX_GZXJ, SRE AS SRE_GZXJ,  0.0 AS SYYLBX_LWBC, 0.0 AS SRE_LWBC FROM ARU_YKYJ_NJLQMXB  WHERE KJYWRID = %d AND "
    "SDYF = %q AND SYYLBX <> 0 ) GROUP BY NSRID ";

constexpr const char* kLabourItem = "0401";

const Currency kMonthlyCap = Currency(1000);

std::string StoredMonth(const std::string& month) { return StringReplace(month, "-", ""); }

}  // namespace

std::string HyphenMonth(const std::string& month) {
    if (month.size() != 6 || month.find('-') != std::string::npos) return month;
    return month.substr(0, 4) + "-" + month.substr(4, 2);
}

KV_PUBLISH(TARU_YKYJ_SYYLBXManager) {}

const TInsuranceTexts& TARU_YKYJ_SYYLBXManager::Texts() {
    static const TInsuranceTexts texts{
        "TARU_YKYJ_SYYLBXManager",
        "ARU_YKYJ_SYYLBXMXB",
        "查询税延养老保险明细数据失败。",
        "查询税延养老保险明细历史数据失败。",
        "删除税延养老保险明细数据失败。",
        "新增税延养老保险明细数据失败。",
        "批量修改税延养老保险保存时失败。",
        "初始化税延养老保险失败。",
        "查询税延养老险明细表失败。",
        "===================================================\r\n税延养老保险数据校验失败，详细错误信息如下：\r\n"
        "===================================================\r\n",
        "税延养老保险扣除情况明细表_导出模板.xlsx",
        "zy/税延型商业养老保险税前扣除明细表导入模板.xlsx",
        7};
    return texts;
}

bool TARU_YKYJ_SYYLBXManager::LoadSummaries(const std::string& sdyf) {
    const int32_t a = GetGlobalAgentID();
    const std::string& m = sdyf;
    IPtr<IDBQuery> q;
    if (!Sql().Open(FormatSQL(kIncomeSQL, {a, m, kLabourItem, a, m, kLabourItem, a, m, a, m, a, m, a, m}),
                    "LoadSYYLBXSummarys", "查询税延养老保险信息失败。", q))
        return false;
    FSummaries->Clear();
    ForEachDetailedPerson(*q, [&](IDBFields& f, INsrItem* person) {
        const Currency wages = FieldMoney(f, "SRE_GZXJ"), labour = FieldMoney(f, "SRE_LWBC");
        const Currency labourPension = FieldMoney(f, "SYYLBX_LWBC");
        IPtr<TARU_YKYJ_SYYLBXSummaryItem> s = New<TARU_YKYJ_SYYLBXSummaryItem>();
        s->SetKJYWRID(a);
        s->SetNsr(person);
        s->SetSDYF(sdyf);
        // The labour income counts only where no wage carries the pension with it.
        s->SetSRE(wages > Currency() && labourPension > Currency() ? wages : wages + labour);
        s->SetBXHJ(FieldMoney(f, "SYYLBX_GZXJ") + labourPension);
        FSummaries->Add(static_cast<IARU_YKYJ_SYYLBXSummaryItem*>(s.get()));
    });
    return true;
}

TARU_YKYJ_SYYLBXManager::TStoredColumns::TStoredColumns(IDBFields& f)
    : SDYF(f, "SDYF"),
      SYYLZHBH(f, "SYYLZHBH"),
      SBKCYF_Q(f, "SBKCYF_Q"),
      SBKCYF_Z(f, "SBKCYF_Z"),
      BSJYM(f, "BSJYM"),
      NDBF(f, "NDBF"),
      YDBF(f, "YDBF"),
      BQKCJE(f, "BQKCJE"),
      SJLY(f, "SJLY"),
      KJYWRID(GetGlobalAgentID()) {}

IPtr<TARU_YKYJ_SYYLBXItem> TARU_YKYJ_SYYLBXManager::RowFromStore(const TStoredColumns& c, INsrItem* person) {
    IPtr<TARU_YKYJ_SYYLBXItem> row = New<TARU_YKYJ_SYYLBXItem>();
    row->SetKJYWRID(c.KJYWRID);
    row->SetNsr(person);
    row->SetSDYF(c.SDYF.Text());
    row->SetSYYLZHBH(c.SYYLZHBH.Text());
    row->SetSBKCYF_Q(HyphenMonth(c.SBKCYF_Q.Text()));
    row->SetSBKCYF_Z(HyphenMonth(c.SBKCYF_Z.Text()));
    row->SetBSJYM(c.BSJYM.Text());
    row->SetNDBF(c.NDBF.Money());
    row->SetYDBF(c.YDBF.Money());
    row->SetBQKCJE(c.BQKCJE.Money());
    row->SetSJLY(c.SJLY.Int());
    return row;
}

void TARU_YKYJ_SYYLBXManager::MoveIntoMonth(IARU_YKYJ_SYYLBXItem& row, const std::string& sdyf) {
    row.SetSDYF(sdyf);
    row.SetSBKCYF_Q(HyphenMonth(sdyf));
    row.SetSBKCYF_Z(HyphenMonth(sdyf));
}

// The agent's own rows only: another agent's rows of the person and month stay.
bool TARU_YKYJ_SYYLBXManager::DeleteRows(IARU_YKYJ_SYYLBXSummaryItem& summary, TScheduleStatements& statements,
                                         const char* method) {
    static constexpr const char* kDelete =
        "DELETE FROM ARU_YKYJ_SYYLBXMXB WHERE KJYWRID = %d AND NSRID = %q AND SDYF = %q ";
    IPtr<INsrItem> person = summary.GetNsr();
    return statements.Run(kDelete,
                          {GetGlobalAgentID(), person ? person->GetNSRID() : std::string(), ClearedMonth(summary)},
                          method, Texts().DeleteFailed);
}

bool TARU_YKYJ_SYYLBXManager::InsertRow(IARU_YKYJ_SYYLBXItem& r, IARU_YKYJ_SYYLBXSummaryItem* summary,
                                        TScheduleStatements& statements, const char* method) {
    static constexpr const char* kInsert =
        "INSERT INTO ARU_YKYJ_SYYLBXMXB (KJYWRID, NSRID, SDYF, SYYLZHBH, SBKCYF_Q, SBKCYF_Z, BSJYM, NDBF, YDBF, "
        "BQKCJE, SJLY, LSID)  values(%d, %q, %q, %q, %q, %q, %q, %.2f, %.2f, %.2f, %d, %q)";
    IPtr<INsrItem> person = r.GetNsr();
    if (!person) person = summary->GetNsr();
    return statements.Run(kInsert,
                          {GetGlobalAgentID(), person ? person->GetNSRID() : std::string(), r.GetSDYF(),
                           r.GetSYYLZHBH(), StoredMonth(r.GetSBKCYF_Q()), StoredMonth(r.GetSBKCYF_Z()), r.GetBSJYM(),
                           r.GetNDBF(), r.GetYDBF(), r.GetBQKCJE(), r.GetSJLY(), std::string()},
                          method, Texts().InsertFailed);
}

// ---- checks -------------------------------------------------------------------------------

Currency TARU_YKYJ_SYYLBXManager::GetSyylbxSx(bool flat, Currency income, Currency monthlyPremiums, Currency) {
    try {
        if (flat) return kMonthlyCap;
        return Min(monthlyPremiums, Min(kMonthlyCap, MulDivRound2(income, 6, 100)));
    } catch (const std::exception& e) {
        Failed("GetSyylbxSx", e);
        return kMonthlyCap;
    }
}

std::string TARU_YKYJ_SYYLBXManager::CapWarning(IARU_YKYJ_SYYLBXSummaryItem& summary) {
    Currency monthly, annual;
    IPtr<IARU_YKYJ_SYYLBXItems> rows = summary.GetItems();
    for (int i = 0; i < rows->GetCount(); ++i)
        if (IPtr<IARU_YKYJ_SYYLBXItem> row = rows->GetSYYLBXItem(i)) {
            monthly += row->GetYDBF();
            annual += row->GetNDBF();
        }
    const Currency cap = GetSyylbxSx(false, summary.GetSRE(), monthly, annual);
    if (summary.GetBXHJ() <= cap) return {};
    IPtr<INsrItem> person = summary.GetNsr();
    return Format("【%s：%s】本月税延养老保险扣除上限为%s，您填写的值已超上限，请注意。",
                  {person ? person->GetXM() : std::string(), person ? person->GetZZHM() : std::string(),
                   cap.ToString(2)});
}

int TARU_YKYJ_SYYLBXManager::VerifyObject(IARU_YKYJ_SYYLBXSummaryItem* summary, std::string& fieldName,
                                          const std::string& source) {
    KV_TRACE("TARU_YKYJ_SYYLBXManager.VerifyObject");
    try {
        FError->Clear();
        const bool import = source == "False";
        const auto fail = [&](const std::string& field, const std::string& text) {
            fieldName = field;
            FError->SetError(1, text);
            return -1;
        };
        IPtr<IARU_YKYJ_SYYLBXItems> rows = summary ? summary->GetItems() : nullptr;
        if (!rows || rows->GetCount() == 0) return fail(fieldName, "税延养老保险附表未填写完整，请补充完整后再进行申报。");
        std::vector<std::string> seen;
        Currency total;
        for (int i = 0; i < rows->GetCount(); ++i) {
            IPtr<IARU_YKYJ_SYYLBXItem> row = rows->GetSYYLBXItem(i);
            if (!row) continue;
            const std::string mark = Format("【行%d】", {i + 1});
            std::string field, message;
            if (row->Verify(field, message, "") == -1) return fail(field, import ? message : mark + message);
            const std::string account = row->GetSYYLZHBH(), code = row->GetBSJYM();
            const std::string key = account + "+" + code;
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                return fail("SYYLZHBH+BSJYM",
                            import ? Format("税延养老账户编号/报税校验码【%s,%s】已重复，请合并后导入。", {account, code})
                                   : Format("【行%d】税延养老账户编号/报税校验码【%s,%s】已存在，请勿重复添加。",
                                            {i + 1, account, code}));
            seen.push_back(key);
            total += row->GetBQKCJE();
        }
        if (total != summary->GetBXHJ()) return fail(fieldName, "本期扣除金额之和与总税延养老保险费不一致，请检查。");
        const std::string warning = CapWarning(*summary);
        if (warning.empty()) return 0;
        FError->SetError(1, warning);
        return 1;
    } catch (const std::exception& e) {
        return Failed("VerifyObject", e);
    }
}

int TARU_YKYJ_SYYLBXManager::VerifySyylbxSx(IARU_YKYJ_SYYLBXSummaryItems* list, IProgressView*) {
    KV_TRACE("TARU_YKYJ_SYYLBXManager.VerifySyylbxSx");
    try {
        FError->Clear();
        std::string text;
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (IPtr<IARU_YKYJ_SYYLBXSummaryItem> s = list->GetSYYLBXSummaryItem(i))
                if (std::string w = CapWarning(*s); !w.empty()) text += w + "\r\n" + "\r\n";
        if (text.empty()) return 0;
        FError->SetErrorMsg(text);
        return -1;
    } catch (const std::exception& e) {
        return Failed("VerifySyylbxSx", e);
    }
}

// ---- workbooks ----------------------------------------------------------------------------

void TARU_YKYJ_SYYLBXManager::WriteListRow(IExcelCells& sheet, int row, IARU_YKYJ_SYYLBXItem& item) {
    sheet.SetCellText(3, row, item.GetSYYLZHBH());
    sheet.SetCellText(4, row, item.GetSBKCYF_Q());
    sheet.SetCellText(5, row, item.GetBSJYM());
    sheet.SetCellText(6, row, item.GetNDBF().ToString(2));
    sheet.SetCellText(7, row, item.GetYDBF().ToString(2));
    sheet.SetCellText(8, row, item.GetBQKCJE().ToString(2));
}

void TARU_YKYJ_SYYLBXManager::WriteFormHead(IExcelCells& sheet, IARU_YKYJ_SYYLBXItem& first) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string sdyf = first.GetSDYF();
    const std::string period = FormatDateTime("yyyy年mm月dd日", funcs->PeriodFirstDay(sdyf)) + "至" +
                               FormatDateTime("yyyy年mm月dd日", funcs->PeriodLastDay(sdyf));
    sheet.SetCellText(0, 1, StringReplace(sheet.GetCellText(0, 1), "年    月    日至    年    月    日", period));
    if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) {
        sheet.SetCellText(3, 4, agent->GetKJYWRMC());
        sheet.SetCellText(7, 4, agent->GetKJYWRBM());
    }
}

void TARU_YKYJ_SYYLBXManager::WriteFormRow(IExcelCells& sheet, int row, IARU_YKYJ_SYYLBXItem& item) {
    const std::string month = item.GetSBKCYF_Q();
    sheet.SetCellText(4, row, item.GetSYYLZHBH());
    sheet.SetCellText(5, row, month.size() >= 7 ? month.substr(0, 4) + "年" + month.substr(5, 2) + "月" : month);
    sheet.SetCellText(6, row, item.GetBSJYM());
    sheet.SetCellCurrency(7, row, item.GetNDBF());
    sheet.SetCellCurrency(8, row, item.GetYDBF());
    sheet.SetCellCurrency(9, row, item.GetBQKCJE());
}

namespace {
void RegisterSYYLBX() { RegisterServiceClass(IARU_YKYJ_SYYLBXManager::IID, TARU_YKYJ_SYYLBXManager::ClassRef()); }
void UnregisterSYYLBX() { UnregisterServiceClass(IARU_YKYJ_SYYLBXManager::IID); }
const TServiceUnit g_syylbxUnit(&RegisterSYYLBX, &UnregisterSYYLBX);
}  // namespace

}  // namespace kv
