// The month's health insurance schedule: the persons of the income rows, the
// stored policies, their statements and the checks of a policy and a person.
#include "f_ARU_YKYJ_SYJKBXMgrImpl.h"

#include "f_KjywrInfoIntf.h"

namespace kv {
namespace {

constexpr const char* kIncomeSQL =
    "SELECT NSRID, SUM(SYJKBX) + 0.00 AS BXHJ FROM (SELECT NSRID, SYJKBX FROM ARU_YKYJ_FGZXJB  WHERE KJYWRID = %d AND "
    "SDYF = %q AND SYJKBX <> 0  UNION ALL SELECT NSRID, SYJKBX FROM ARU_YKYJ_GZXJB  WHERE KJYWRID = %d AND SDYF = %q "
    "AND SYJKBX <> 0  UNION ALL SELECT NSRID, SYJKBX FROM ARU_YKYJ_QNJMXB  WHERE KJYWRID = %d AND SDYF = %q AND "
    "SYJKBX <> 0  UNION ALL SELECT NSRID, SYJKBX FROM ARU_YKYJ_JCLDHTYCXBCB  WHERE KJYWRID = %d AND SDYF = %q AND "
    "SYJKBX <> 0  UNION ALL SELECT NSRID, SYJKBX FROM ARU_YKYJ_NJLQMXB  WHERE KJYWRID = %d AND SDYF = %q AND SYJKBX "
    "<> 0 ) GROUP BY NSRID ";

// "yyyy-mm-dd"; empty for an unfilled date.
std::string DateText(TDateTime d) { return IsUnsetDate(d) ? std::string() : IsoDate(d); }

TDateTime StoredDate(const TFieldColumn& column) {
    TDateTime d;
    const std::string text = column.Text();
    if (TryReadStoredDate(text, d)) return d;
    if (text.empty() || !GetBaseFuncs()->StrToDate(text, d)) return TDateTime();
    return d;
}

std::string FormDay(TDateTime d) { return FormatDateTime("yyyy年mm月dd日", d); }

// 200.00 as "200", 200.50 as "200.5".
std::string PlainAmount(Currency c) {
    std::string s = c.ToString(2);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

KV_PUBLISH(TARU_YKYJ_SYJKBXManager) {}

const TInsuranceTexts& TARU_YKYJ_SYJKBXManager::Texts() {
    static const TInsuranceTexts texts{
        "TARU_YKYJ_SYJKBXManager",
        "ARU_YKYJ_SYJKBXMXB",
        "查询商业健康保险明细数据失败。",
        "查询商业健康保险明细历史数据失败。",
        "删除商业健康保险明细数据失败。",
        "新增商业健康保险明细数据失败。",
        "批量修改商业健康保险保存时失败。",
        "初始化商业健康保险失败。",
        "查询商业健康保险明细表失败。",
        "===================================================\r\n商业健康保险数据校验失败，详细错误信息如下：\r\n"
        "===================================================\r\n",
        "商业健康保险税前扣除情况明细表_导出模板.xlsx",
        "zy/商业健康保险税前扣除情况明细表导入模板.xlsx",
        6};
    return texts;
}

int TARU_YKYJ_SYJKBXManager::Init(const std::string& sdyf, int, bool autoFill) { return DoInit(sdyf, autoFill); }

bool TARU_YKYJ_SYJKBXManager::LoadSummaries(const std::string& sdyf) {
    const int32_t a = GetGlobalAgentID();
    IPtr<IDBQuery> q;
    if (!Sql().Open(FormatSQL(kIncomeSQL, {a, sdyf, a, sdyf, a, sdyf, a, sdyf, a, sdyf}), "LoadSYJKBXSummarys",
                    "查询商业健康保险信息失败。", q))
        return false;
    FSummaries->Clear();
    ForEachDetailedPerson(*q, [&](IDBFields& f, INsrItem* person) {
        IPtr<TARU_YKYJ_SYJKBXSummaryItem> s = New<TARU_YKYJ_SYJKBXSummaryItem>();
        s->SetKJYWRID(a);
        s->SetNsr(person);
        s->SetBXHJ(FieldMoney(f, "BXHJ"));
        FSummaries->Add(static_cast<IARU_YKYJ_SYJKBXSummaryItem*>(s.get()));
    });
    return true;
}

TARU_YKYJ_SYJKBXManager::TStoredColumns::TStoredColumns(IDBFields& f)
    : SYSBM(f, "SYSBM"),
      SDYF(f, "SDYF"),
      QSRQ(f, "QSRQ"),
      ZZRQ(f, "ZZRQ"),
      NDBF(f, "NDBF"),
      YDBF(f, "YDBF"),
      BQKCJE(f, "BQKCJE"),
      BDSXRQ(f, "BDSXRQ"),
      LSID(f, "LSID"),
      BZ(f, "BZ"),
      SJLY(f, "SJLY"),
      KJYWRID(GetGlobalAgentID()) {}

IPtr<TARU_YKYJ_SYJKBXItem> TARU_YKYJ_SYJKBXManager::RowFromStore(const TStoredColumns& c, INsrItem* person) {
    IPtr<TARU_YKYJ_SYJKBXItem> row = New<TARU_YKYJ_SYJKBXItem>(TARU_YKYJ_SYJKBXItem::TFromStore());
    row->SetKJYWRID(c.KJYWRID);
    row->SetNsr(person);
    row->SetSYSBM(c.SYSBM.Text());
    row->SetSDYF(c.SDYF.Text());
    row->SetQSRQ(StoredDate(c.QSRQ));
    row->SetZZRQ(StoredDate(c.ZZRQ));
    row->SetNDBF(c.NDBF.Money());
    row->SetYDBF(c.YDBF.Money());
    row->SetBQKCJE(c.BQKCJE.Money());
    row->SetBDSXRQ(StoredDate(c.BDSXRQ));
    row->SetLSID(c.LSID.Text());
    row->SetBZ(c.BZ.Text());
    row->SetSJLY(c.SJLY.Int());
    return row;
}

void TARU_YKYJ_SYJKBXManager::MoveIntoMonth(IARU_YKYJ_SYJKBXItem& row, const std::string& sdyf) {
    if (sdyf != FMovedInto.Sdyf) {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        FMovedInto = {sdyf, funcs->MonthFirstDay(sdyf), funcs->MonthLastDay(sdyf)};
    }
    row.SetSDYF(sdyf);
    row.SetQSRQ(FMovedInto.First);
    row.SetZZRQ(FMovedInto.Last);
}

bool TARU_YKYJ_SYJKBXManager::DeleteRows(IARU_YKYJ_SYJKBXSummaryItem& summary, TScheduleStatements& statements,
                                         const char* method) {
    static constexpr const char* kDelete =
        "DELETE FROM ARU_YKYJ_SYJKBXMXB WHERE KJYWRID = %d AND NSRID  = %q AND SDYF = %q ";
    IPtr<INsrItem> person = summary.GetNsr();
    return statements.Run(kDelete,
                          {GetGlobalAgentID(), person ? person->GetNSRID() : std::string(), ClearedMonth(summary)},
                          method, Texts().DeleteFailed);
}

bool TARU_YKYJ_SYJKBXManager::InsertRow(IARU_YKYJ_SYJKBXItem& r, IARU_YKYJ_SYJKBXSummaryItem* summary,
                                        TScheduleStatements& statements, const char* method) {
    static constexpr const char* kInsert =
        "INSERT INTO ARU_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ,BZ, NDBF, YDBF, BQKCJE, BDSXRQ, SJLY, "
        "LSID) values(%d, %q, %q, %q, %q, %q, %q, %.2f, %.2f, %.2f, %q, %d, %q)";
    IPtr<INsrItem> person = r.GetNsr();
    if (!person) person = summary->GetNsr();
    return statements.Run(kInsert,
                          {GetGlobalAgentID(), r.GetSYSBM(), r.GetSDYF(), person ? person->GetNSRID() : std::string(),
                           DateText(r.GetQSRQ()), DateText(r.GetZZRQ()), r.GetBZ(), r.GetNDBF(), r.GetYDBF(),
                           r.GetBQKCJE(), DateText(r.GetBDSXRQ()), r.GetSJLY(), r.GetLSID()},
                          method, Texts().InsertFailed);
}

// ---- checks -------------------------------------------------------------------------------

bool TARU_YKYJ_SYJKBXManager::BeginCarryChecks() {
    IPtr<IDBQuery> q;
    if (!Sql().Open(FormatSQL("SELECT SYSBM, NSRID FROM ARU_YKYJ_SYJKBXMXB WHERE SDYF = %q AND KJYWRID=%d",
                              {FSdyf, GetGlobalAgentID()}),
                    "CheckFoundSYSBH", kDBOperationFailed, q))
        return false;
    FCodes = std::make_unique<std::unordered_map<std::string, std::string>>();
    for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next())
        FCodes->emplace(FieldText(*f, "SYSBM"), FieldText(*f, "NSRID"));
    FCodesMonth = FSdyf;
    return true;
}

std::string TARU_YKYJ_SYJKBXManager::OwnerOfCode(const std::string& sysbm, const std::string& sdyf, bool& failed) {
    failed = false;
    if (FCodes && sdyf == FCodesMonth) {
        auto it = FCodes->find(sysbm);
        return it == FCodes->end() ? std::string() : it->second;
    }
    IPtr<IDBQuery> q;
    if (!Sql().Open(FormatSQL("SELECT NSRID FROM ARU_YKYJ_SYJKBXMXB WHERE SYSBM = %q AND SDYF = %q AND KJYWRID=%d",
                              {sysbm, sdyf, GetGlobalAgentID()}),
                    "CheckFoundSYSBH", kDBOperationFailed, q)) {
        failed = true;
        return {};
    }
    return q->Eof() ? std::string() : FieldText(*q->GetFields(), "NSRID");
}

std::string TARU_YKYJ_SYJKBXManager::CheckFoundSYSBH(const std::string& nsrid, const std::string& sysbm,
                                                     const std::string& sdyf) {
    bool failed = false;
    const std::string other = OwnerOfCode(sysbm, sdyf, failed);
    if (failed) FError->SetError(1000002, kDBOperationFailed);
    if (other.empty() || other == nsrid) return {};
    IPtr<INsrItems> normal = GetTaxNsrManager()->GetNormalNsrItems();
    const int index = normal->IndexOfNSRID(other);
    return index < 0 ? std::string() : normal->GetNsrItem(index)->GetXM();
}

int TARU_YKYJ_SYJKBXManager::VerifyObject(IARU_YKYJ_SYJKBXItem* item, std::string& message, std::string& fieldName,
                                          bool checkSYSBM) {
    KV_TRACE("TARU_YKYJ_SYJKBXManager.VerifyObject");
    try {
        if (!item) return -1;
        if (item->Verify(fieldName, message, "") == -1) return -1;
        IPtr<INsrItem> person = item->GetNsr();
        if (checkSYSBM) {
            const std::string name =
                CheckFoundSYSBH(person ? person->GetNSRID() : std::string(), item->GetSYSBM(), item->GetSDYF());
            if (!name.empty()) {
                fieldName = "SYSBM";
                message = Format("税优识别码[%s]已经被姓名[%s]使用，不允许重复添加，请修改。", {item->GetSYSBM(), name});
                return -1;
            }
        }
        const Currency cap = GetZHCSCodeDict()->GetSYJKBXKCSX();
        if (item->GetBQKCJE() > cap) {
            fieldName = "BQKCJE";
            message = Format("姓名：%s  证件类型：%s  证件号码：%s 你填写的【商业健康保险费】超过上限[%s]元，请确认是否已正确填写？",
                             {item->GetXM(), DocumentTypeName(person.get()), item->GetZZHM(), PlainAmount(cap)});
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        message = e.what();
        return Failed("VerifyObject", e);
    }
}

int TARU_YKYJ_SYJKBXManager::VerifyObject(IARU_YKYJ_SYJKBXSummaryItem* summary, std::string& fieldName,
                                          bool checkSYSBM) {
    KV_TRACE("TARU_YKYJ_SYJKBXManager.VerifyObject");
    try {
        fieldName.clear();
        FError->Clear();
        const auto fail = [&](const std::string& field, const std::string& text) {
            fieldName = field;
            FError->SetError(1, text);
            return -1;
        };
        IPtr<IARU_YKYJ_SYJKBXItems> rows = summary ? summary->GetItems() : nullptr;
        if (!rows || rows->GetCount() == 0) return fail("", "商业健康保险附表未填写完整，请补充完整后再进行申报。");
        std::vector<std::string> seen;
        Currency total;
        for (int i = 0; i < rows->GetCount(); ++i) {
            IPtr<IARU_YKYJ_SYJKBXItem> row = rows->GetSYJKBXItem(i);
            if (!row) continue;
            if (!row->GetNsr()) row->SetNsr(summary->GetNsr().get());
            std::string message, field;
            if (VerifyObject(row.get(), message, field, checkSYSBM) == -1) return fail(field + IntToStr(i + 1), message);
            const std::string code = row->GetSYSBM();
            if (std::find(seen.begin(), seen.end(), code) != seen.end())
                return fail("SYSBM" + IntToStr(i + 1), Format("税优识别码【%s】已存在，不允许重复添加。", {code}));
            seen.push_back(code);
            total += row->GetBQKCJE();
        }
        if (total != summary->GetBXHJ())
            return fail("BQKCJE", "总商业健康保险费与商业健康保险附表中本期扣除总金额不一致，请修改。");
        const Currency cap = GetZHCSCodeDict()->GetSYJKBXKCSX();
        if (summary->GetBXHJ() > cap) {
            fieldName = "BQKCJE";
            FError->SetError(1, Format("当前月份商业保险之和超过%s，请注意。", {cap.ToString(2)}));
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("VerifyObject", e);
    }
}

// ---- workbooks ----------------------------------------------------------------------------

void TARU_YKYJ_SYJKBXManager::WriteListRow(IExcelCells& sheet, int row, IARU_YKYJ_SYJKBXItem& item) {
    sheet.SetCellText(3, row, item.GetSYSBM());
    sheet.SetCellText(4, row, DateText(item.GetBDSXRQ()));
    sheet.SetCellText(5, row, item.GetNDBF().ToString(2));
    sheet.SetCellText(6, row, item.GetYDBF().ToString(2));
    sheet.SetCellText(7, row, item.GetBQKCJE().ToString(2));
}

void TARU_YKYJ_SYJKBXManager::WriteFormHead(IExcelCells& sheet, IARU_YKYJ_SYJKBXItem& first) {
    const std::string period = FormDay(first.GetQSRQ()) + "至" + FormDay(first.GetZZRQ());
    sheet.SetCellText(0, 1, StringReplace(sheet.GetCellText(0, 1), "年    月    日至    年    月    日", period));
    if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) {
        sheet.SetCellText(2, 3, agent->GetKJYWRMC());
        sheet.SetCellText(6, 3, agent->GetSWDJZH());
    }
}

void TARU_YKYJ_SYJKBXManager::WriteFormRow(IExcelCells& sheet, int row, IARU_YKYJ_SYJKBXItem& item) {
    sheet.SetCellText(4, row, item.GetSYSBM());
    sheet.SetCellText(5, row, DateText(item.GetBDSXRQ()));
    sheet.SetCellCurrency(6, row, item.GetNDBF());
    sheet.SetCellCurrency(7, row, item.GetYDBF());
    sheet.SetCellCurrency(8, row, item.GetBQKCJE());
}

namespace {
void RegisterSYJKBX() { RegisterServiceClass(IARU_YKYJ_SYJKBXManager::IID, TARU_YKYJ_SYJKBXManager::ClassRef()); }
void UnregisterSYJKBX() { UnregisterServiceClass(IARU_YKYJ_SYJKBXManager::IID); }
const TServiceUnit g_syjkbxUnit(&RegisterSYJKBX, &UnregisterSYJKBX);
}  // namespace

}  // namespace kv
