// The stored reports: one row of ARU_PYCJ_SBB per report, unique by WYSBH,
// its persons in ARU_PYCJ_MXB tied by KJYWRID and WYSBH, each with its own
// integer ID.

#include "f_ARU_YHBA_PYCJManager.h"
#include "f_ARU_YHBA_PYCJRecords.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kHeads = "ARU_PYCJ_SBB";
constexpr const char* kRows = "ARU_PYCJ_MXB";
const std::string kRule(51, '=');

// Every column that is a published property of the record, NULL left out.
void ReadColumns(IBusinessObject& record, IDBFields& fields) {
    for (int i = 0; i < fields.Count(); ++i) {
        const std::string name = fields.FieldName(i);
        IPtr<IDBValue> value = fields.GetField(i);
        if (value && !value->IsNull() && record.HasProp(name)) record.SetPropAsTextByName(name, value->GetAsString());
    }
}

std::string RowInsert(IARU_YHBA_PYCJDetailItem& r) {
    return FormatSQL(
        "INSERT INTO %s(KJYWRID, WYSBH, NSRID, SBCS, ZW, PWJGHDQ, JWGZDWMC, JWGZDWDZ, PQQXQ, PQQXZ, JNWSR, JSQK, BZ) "
        "VALUES(%d, %q, %q, %d, %q,%q, %q, %q, %q, %q, %.2f, %q, %q)",
        {kRows, r.GetKJYWRID(), r.GetWYSBH(), r.GetNsr()->GetNSRID(), r.GetSBCS(), r.GetZW(), r.GetPWJGHDQ(),
         r.GetJWGZDWMC(), r.GetJWGZDWDZ(), IsoDate(r.GetPQQXQ()), IsoDate(r.GetPQQXZ()), r.GetJNWSR(), r.GetJSQK(),
         r.GetBZ()});
}

std::string HeadReplace(IARU_YHBA_PYCJBGBSBInfo& h, int persons) {
    return FormatSQL(
        "INSERT OR REPLACE INTO %s(KJYWRID, WYSBH, SBLX, YBLSH, BAXH, BABH, PCSSND, BARS, BASJ, SBZT, FKXX) "
        "VALUES(%d, %q, %d, %q, %q, %q, %q, %d, %q, %d, %q)",
        {kHeads, h.GetKJYWRID(), h.GetWYSBH(), h.GetSBLX(), h.GetYBLSH(), h.GetBAXH(), h.GetBABH(), h.GetPCSSND(),
         persons, PYCJFilingTime(h), h.GetSBZT(), h.GetFKXX()});
}

std::string ReportDelete(const char* table, IARU_YHBA_PYCJBGBSBInfo& h) {
    return FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND WYSBH = %q;", {table, h.GetKJYWRID(), h.GetWYSBH()});
}

}  // namespace

bool TARU_YHBA_PYCJBGBManager::Execute(const std::string& sql, const char* logFormat) {
    IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
    if (command->ExecuteSQL(sql)) return true;
    LogErrorFmt(logFormat, {sql, command->GetLastError()});
    FLastError->SetError(1, kDBOperationFailed);
    return false;
}

// ---- loading ------------------------------------------------------------------------------

int TARU_YHBA_PYCJBGBManager::LoadObjects(IPtr<IARU_YHBA_PYCJBGBSBInfos>& heads,
                                          IARU_YHBA_PYCJQueryCondition* condition, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.LoadObjects");
    try {
        FLastError->Clear();
        if (!heads) heads = NewSBInfos();
        heads->Clear();
        if (!condition) {
            FLastError->SetError(1, kPYCJBadParam);
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在加载数据，请稍候...", 100, "进度");
        const std::string sql =
            condition->GetWYSBH().empty()
                ? FormatSQL("SELECT * FROM %s WHERE KJYWRID = %d AND PCSSND = %q ORDER BY BASJ DESC",
                            {kHeads, GetGlobalAgentID(), condition->GetPCSSND()})
                : FormatSQL("SELECT * FROM %s WHERE KJYWRID = %d AND WYSBH = %q",
                            {kHeads, GetGlobalAgentID(), condition->GetWYSBH()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogErrorFmt("执行SQL:%s 异常，原因：%s", {sql, query->GetLastError()});
            FLastError->SetError(1, kDBOperationFailed);
            return -1;
        }
        std::vector<IPtr<IARU_YHBA_PYCJBGBSBInfo>> read;
        for (; !query->Eof(); query->Next()) {
            IPtr<IARU_YHBA_PYCJBGBSBInfo> head = New<TARU_YHBA_PYCJBGBSBInfo>();
            ReadColumns(*head, *query->GetFields());
            read.push_back(head);
        }
        query->Close();
        for (size_t n = 0; n < read.size(); ++n) {
            view->SetPosition(int((n + 1) * 100 / read.size()));
            view->ProcessMessages();
            IPtr<IARU_YHBA_PYCJDetailItems> rows = read[n]->GetDetails();
            if (condition->GetLoadDetails() && !LoadDetails(*read[n], rows)) {
                heads->Clear();
                return -1;
            }
            heads->AddSBInfo(read[n].get());
        }
        view->SetPosition(100);
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

bool TARU_YHBA_PYCJBGBManager::LoadDetails(IARU_YHBA_PYCJBGBSBInfo& head, IPtr<IARU_YHBA_PYCJDetailItems>& rows) {
    if (!rows) rows = NewDetailItems();
    rows->Clear();
    const std::string sql = FormatSQL("SELECT * FROM %s WHERE KJYWRID = %d AND WYSBH = %q",
                                      {kRows, head.GetKJYWRID(), head.GetWYSBH()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogErrorFmt("执行SQL：[%s]异常，原因：%s。", {sql, query->GetLastError()});
        FLastError->SetError(1, kDBOperationFailed);
        return false;
    }
    IPtr<INsrItems> staff = PYCJStaff();
    for (; !query->Eof(); query->Next()) {
        IPtr<IDBFields> fields = query->GetFields();
        IPtr<IARU_YHBA_PYCJDetailItem> row = New<TARU_YHBA_PYCJDetailItem>();
        ReadColumns(*row, *fields);
        // A person who left the register leaves the row without staff record.
        IPtr<IDBValue> nsrid = fields->FieldByName("NSRID");
        const int at = staff && nsrid && !nsrid->IsNull() ? staff->IndexOfNSRID(nsrid->GetAsString()) : -1;
        if (at >= 0) row->SetNsr(staff->GetNsrItem(at).get());
        rows->AddDetailItem(row.get());
    }
    query->Close();
    return true;
}

int TARU_YHBA_PYCJBGBManager::LoadObject(const std::string& wysbh, IPtr<IARU_YHBA_PYCJBGBSBInfo>& head,
                                         IProgressView*) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.LoadObject");
    try {
        FLastError->Clear();
        head = nullptr;
        const std::string sql = FormatSQL("SELECT * FROM %s WHERE WYSBH = %q", {kHeads, wysbh});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogErrorFmt("执行SQL:%s 异常，原因：%s", {sql, query->GetLastError()});
            FLastError->SetError(1, kDBOperationFailed);
            return -1;
        }
        if (!query->Eof()) {
            head = New<TARU_YHBA_PYCJBGBSBInfo>();
            ReadColumns(*head, *query->GetFields());
        }
        query->Close();
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadObject", e);
    }
}

// ---- saving -------------------------------------------------------------------------------

int TARU_YHBA_PYCJBGBManager::SaveObject(IARU_YHBA_PYCJBGBSBInfo* head, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.SaveObject");
    try {
        FLastError->Clear();
        if (!head) {
            LogError("TARU_YHBA_PYCJBGBManager.SaveObject ASBInfo = nil。");
            FLastError->SetError(1, kPYCJBadParam);
            return -1;
        }
        IPtr<IARU_YHBA_PYCJDetailItems> rows = head->GetDetails();
        // Without a staff record there is no person to store.
        for (int i = 0; i < rows->GetCount(); ++i)
            if (!rows->GetDetailItem(i) || !rows->GetDetailItem(i)->GetNsr()) {
                FLastError->SetError(1, "请选择纳税人。");
                return -1;
            }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在处理数据，请稍候...", 100, "进度");
        TDBTransaction transaction(GetGlobalDBMechanism().get());
        if (!transaction.Began()) {
            FLastError->SetError(1, kDBOperationFailed);
            return -1;
        }
        constexpr const char* log = "执行SQL【%s】失败，原因：%s。";
        const int first = PYCJStopBetween(28, 32), second = PYCJStopBetween(90, 94);
        view->SetPosition(first);
        if (!Execute(ReportDelete(kRows, *head), log)) return -1;
        const int count = rows->GetCount();
        for (int i = 0; i < count; ++i) {
            view->SetPosition(first + (second - first) * (i + 1) / count);
            view->ProcessMessages();
            if (!Execute(RowInsert(*rows->GetDetailItem(i)), log)) return -1;
        }
        view->SetPosition(100);
        if (!DoRelative4SBInfo(*head)) return -1;
        if (transaction.Commit()) return 0;
        FLastError->SetError(1, kDBOperationFailed);
        return -1;
    } catch (const std::exception& e) {
        return Failed("SaveObject", e);
    }
}

bool TARU_YHBA_PYCJBGBManager::DoRelative4SBInfo(IARU_YHBA_PYCJBGBSBInfo& head) {
    constexpr const char* log = "执行SQL【%s】失败，原因：%s。";
    const std::string sql = FormatSQL("SELECT COUNT(DISTINCT NSRID) FROM %s WHERE KJYWRID = %d AND WYSBH = %q",
                                      {kRows, head.GetKJYWRID(), head.GetWYSBH()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogErrorFmt(log, {sql, query->GetLastError()});
        FLastError->SetError(1, kDBOperationFailed);
        return false;
    }
    IPtr<IDBValue> value = query->Eof() ? nullptr : query->GetFields()->GetField(0);
    const int persons = value && !value->IsNull() ? value->AsInteger() : 0;
    query->Close();
    return Execute(persons > 0 ? HeadReplace(head, persons) : ReportDelete(kHeads, head), log);
}

// ---- deleting -----------------------------------------------------------------------------

bool TARU_YHBA_PYCJBGBManager::DeleteReports(IARU_YHBA_PYCJBGBSBInfos& heads, IProgressView& view,
                                             std::vector<std::string>& lines, int& deleted) {
    const int count = heads.GetCount();
    for (int i = 0; i < count; ++i) {
        view.SetPosition((i + 1) * 100 / count);
        view.ProcessMessages();
        IPtr<IARU_YHBA_PYCJBGBSBInfo> head = heads.GetSBInfo(i);
        if (!head) throw Exception(Format("第%d条报告无效。", {i + 1}));
        const int32_t status = head->GetSBZT();
        if (status == 1 || status == 2 || status == 4) {
            lines.push_back(Format("备案时间为%s的记录已申报，不可删除。", {PYCJFilingTime(*head)}));
        } else if (status == 0 && head->GetSBLX() == 1) {
            lines.push_back(Format("备案时间为%s的记录当前为更正申报，不可删除。", {PYCJFilingTime(*head)}));
        } else {
            if (!Execute(ReportDelete(kHeads, *head) + ReportDelete(kRows, *head), "执行SQL：[%s]异常，原因：%s。"))
                return false;
            ++deleted;
        }
    }
    return true;
}

int TARU_YHBA_PYCJBGBManager::DeleteObjects(IARU_YHBA_PYCJBGBSBInfos* heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.DeleteObjects");
    try {
        FLastError->Clear();
        if (!heads || heads->GetCount() == 0) return 0;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在处理，请稍候...", 100, "进度");
        TDBTransaction transaction(GetGlobalDBMechanism().get());
        std::vector<std::string> lines;
        int deleted = 0;
        if (!transaction.Began() || !DeleteReports(*heads, *view, lines, deleted)) {
            FLastError->SetError(1, kDBOperationFailed);
            return -1;
        }
        if (!transaction.Commit()) {
            FLastError->SetError(1, kDBOperationFailed);
            return -1;
        }
        const int count = heads->GetCount();
        if (count == 1 && lines.empty()) {
            FLastError->SetError(1, "删除成功。");
            return 0;
        }
        lines.insert(lines.begin(),
                     {kRule, Format("共需删除【%d】条记录，成功【%d】条，失败【%d】条：", {count, deleted, int(lines.size())}),
                      kRule});
        SetPYCJResultFile(*FLastError, lines);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DeleteObjects", e);
    }
}

int TARU_YHBA_PYCJBGBManager::DeleteObject(IARU_YHBA_PYCJBGBSBInfo* head) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.DeleteObject");
    try {
        FLastError->Clear();
        if (!head) {
            FLastError->SetError(1, kPYCJBadParam);
            return -1;
        }
        IPtr<IARU_YHBA_PYCJBGBSBInfos> one = NewSBInfos();
        one->AddSBInfo(head);
        IPtr<IProgressView> view = ProgressViewOrDefault(nullptr);
        TDBTransaction transaction(GetGlobalDBMechanism().get());
        std::vector<std::string> lines;
        int deleted = 0;
        if (!transaction.Began() || !DeleteReports(*one, *view, lines, deleted) || !transaction.Commit()) {
            FLastError->SetError(1, kDBOperationFailed);
            return -1;
        }
        // A filed report stays, with the reason.
        if (!lines.empty()) {
            FLastError->SetError(1, lines.front());
            return -1;
        }
        FLastError->SetError(1, "删除成功。");
        return 0;
    } catch (const std::exception& e) {
        return Failed("DeleteObject", e);
    }
}

int TARU_YHBA_PYCJBGBManager::DeleteDetails(IARU_YHBA_PYCJBGBSBInfo* head, IARU_YHBA_PYCJDetailItems* rows,
                                            IProgressView* progress) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.DeleteDetails");
    try {
        if (!head || !rows || rows->GetCount() == 0) {
            FLastError->SetError(1, kPYCJBadParam);
            return -1;
        }
        FLastError->Clear();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在处理中，请稍候...", 100, "进度");
        IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
        std::vector<std::string> lines;
        const int count = rows->GetCount();
        for (int i = 0; i < count; ++i) {
            view->SetPosition((i + 1) * 100 / count);
            view->ProcessMessages();
            IPtr<IARU_YHBA_PYCJDetailItem> row = rows->GetDetailItem(i);
            if (!row || row->GetID() < 0) continue;
            if (row->GetSBCS() < 1) {
                if (!Execute(FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND ID = %d",
                                       {kRows, GetGlobalAgentID(), row->GetID()}),
                             "执行SQL：【%s】异常，原因：%s。"))
                    return -1;
            } else if (IPtr<INsrItem> nsr = row->GetNsr()) {
                lines.push_back(Format("姓名[%s]证件类型[%s]证件号码[%s]已申报，不可删除。",
                                       {nsr->GetXM(), types->GetNameByCode(nsr->GetZZLX()).Text(), nsr->GetZZHM()}));
            }
        }
        if (!DoRelative4SBInfo(*head)) return -1;
        if (lines.empty()) FLastError->SetError(1, "删除数据成功。");
        else SetPYCJResultFile(*FLastError, lines);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DeleteDetails", e);
    }
}

}  // namespace kv
