// Saving staff records: insert, update and delete runs, their reports and
// the notice of changed staff tables.
#include "f_BaseFuncsIntf.h"
#include "f_NsrDAO.h"
#include "f_NsrMgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kSeparator = "===================================================";
const std::string kCRLF = "\r\n";

std::string NowText() { return FormatDateTime("yyyy-mm-dd hh:nn:ss", Now()); }

std::string WithoutLineEnd(const std::string& text) {
    return EndsText(kCRLF, text) ? text.substr(0, text.size() - kCRLF.size()) : text;
}

// A person whose texts hold bytes that are no UTF-8 or characters XML
// cannot carry would make every return that lists them unreadable to the
// tax office: such a record is refused where it enters, naming the field
// and the person. "" when every text can go out.
std::string UnreadableTextFault(INsrItem& item, IColumnInfos* columns) {
    for (int i = 0; i < item.GetPropCount(); ++i) {
        if (item.GetPropKind(i) != TBusinessPropKind::Text) continue;
        if (FirstNonXmlChar(item.GetPropAsText(i)) == std::string_view::npos) continue;
        const std::string prop = item.GetPropName(i);
        const int column = columns ? columns->IndexOfPropName(prop) : -1;
        const std::string field = column >= 0 ? columns->GetItem(column)->GetCaption() : prop;
        return Format("人员[%s]（证件号码[%s]）的[%s]含有无法识别的字符（非法编码或XML不允许的字符），未保存。",
                      {ShownXmlText(item.GetXM()), ShownXmlText(item.GetZZHM()), field});
    }
    return {};
}

std::string Title(const char* title) { return std::string(kSeparator) + kCRLF + title + kCRLF + kSeparator + kCRLF; }

// A transaction that is only opened when asked for, and rolled back unless
// committed.
class TSaveTransaction {
public:
    TSaveTransaction(IDBMechanism* db, bool open) : db_(db) {
        if (open && !(db_->BeginTrans())) throw Exception("开启数据库事务失败：" + db_->GetLastError());
        open_ = open;
    }
    ~TSaveTransaction() {
        if (open_) db_->RollbackTrans();
    }
    void Commit() {
        if (!open_) return;
        open_ = false;
        if (!db_->CommitTrans()) {
            db_->RollbackTrans();
            throw Exception("提交数据库事务失败：" + db_->GetLastError());
        }
    }

private:
    IDBMechanism* db_;
    bool open_ = false;
};

}  // namespace

int TTaxNsrManager::getSaveType(const std::string& params) {
    LogEnter("TTaxNsrManager.getSaveType。参数：" + params);
    int kind = -1;
    if (params.find("SAVETYPE=INSERT;") != std::string::npos) kind = 0;
    else if (params.find("SAVETYPE=UPDATE;") != std::string::npos) kind = 1;
    else if (params.find("SAVETYPE=DELETE;") != std::string::npos) kind = 2;
    LogLeave("TTaxNsrManager.getSaveType");
    return kind;
}

int TTaxNsrManager::SaveObjects(INsrItems* items, const std::string& params, bool askBeforeUpdate,
                                IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.SaveObjects");
    try {
        if (!items || items->GetCount() == 0) {
            lastError_->SetError(1, "没有人员记录保存！");
            return 0;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        int result = -1;
        switch (getSaveType(params)) {
            case 0:
                result = DoSaveObject_insert(*items, askBeforeUpdate, *view);
                break;
            case 1:
                view->BeginSubRange(0, 100);
                result = DoSaveObject_update(*items, progress);
                view->EndSubRange();
                break;
            case 2:
                result = DoSaveObject_delete(*items, *view);
                break;
            default:
                return -1;
        }
        if (result != 0) return -1;
        NotifyTablesChanged();
        return 0;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.SaveObjects", e);
        return -1;
    }
}

void TTaxNsrManager::ReportToFile(const std::string& report) {
    SetMessageFileError(*lastError_, report);
}

void TTaxNsrManager::NotifyTablesChanged() {
    try {
        IPtr<IPlatformManager> platform = GetPlatformManager();
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!platform || !agent) return;
        for (const char* table : {kNsrMainTable, kNsrForeignTable})
            platform->NotifyTableChanged(table, agent->GetDJXH(), agent->GetKJYWRID(), agent->GetSWDJZH(), "FULL", 0);
    } catch (const std::exception& e) {
        LogMethodError("TTaxNsrManager.NotifyTablesChanged", e);
    }
}

int TTaxNsrManager::DoSaveObject_insert(INsrItems& items, bool askBeforeUpdate, IProgressView& progress) {
    KV_TRACE("TTaxNsrManager.DoSaveObject_insert");
    const int n = items.GetCount();
    IPtr<TNsrItems> added = New<TNsrItems>(), updated = New<TNsrItems>();
    std::string failures, existing;
    progress.Start("正在保存人员信息，请稍等", n, "进度");
    try {
        TNsrDAO& dao = GetNsrDAO();
        TSaveTransaction transaction(GetGlobalDBMechanism().get(), true);
        bool remember = false, answer = false;
        const auto shallUpdate = [&](INsrItem& found) {
            if (!askBeforeUpdate) return true;
            if (remember) return answer;
            answer = GetUIService()->AskWithCheckBox(Format("人员[%s]已经存在，是否更新？", {found.GetXM()}),
                                                     "后续人员执行相同操作。", remember) == 1;
            return answer;
        };
        for (int i = 0; i < n; ++i) {
            progress.SetPosition(i);
            if (i % 100 == 0) progress.ProcessMessages();
            IPtr<INsrItem> item = items.GetNsrItem(i);
            if (const std::string fault = UnreadableTextFault(*item, columns_.get()); !fault.empty()) {
                failures += fault + kCRLF;
                continue;
            }
            IPtr<INsrItem> found = mainItems_->GetNsrItem(mainItems_->IndexOfZZLXZZHM(item->GetZZLX(), item->GetZZHM()));
            if (!found) {
                if (dao.InsertNsr(item.get()) != 0) {
                    failures += Format("增加人员[%s]失败！", {item->GetXM()}) + kCRLF;
                    continue;
                }
                item->SetGXSJ(NowText());
                added->AddNsr(item.get());
            } else if (shallUpdate(*found)) {
                item->SetNSRID(found->GetNSRID());
                if (dao.UpdateNsr(item.get()) != 0) {
                    failures += Format("更新[%s]人员基础信息失败！", {item->GetXM()}) + kCRLF;
                    continue;
                }
                item->SetGXSJ(NowText());
                updated->AddNsr(item.get());
            } else {
                existing += Format("人员[%s]在系统中已经存在！", {found->GetXM()}) + kCRLF;
            }
        }
        transaction.Commit();
        mainItems_->AddNsrItems(added.get());
        mainItems_->MergeModified(updated.get());
        RefreshCurrSdyfStatisticsInfo();
    } catch (const std::exception& e) {
        progress.Finish();
        Fail("TTaxNsrManager.DoSaveObject_insert", e);
        return -1;
    }
    progress.Finish();

    const int nAdded = added->GetCount(), nUpdated = updated->GetCount();
    if (n == 1) {
        std::string message;
        if (nAdded == 1) message = Format("新增人员[%s]成功。", {items.GetNsrItem(0)->GetXM()});
        else if (!failures.empty()) message = WithoutLineEnd(failures);
        else if (!existing.empty()) message = WithoutLineEnd(existing);
        else message = Format("修改人员[%s]成功。", {items.GetNsrItem(0)->GetXM()});
        lastError_->SetError(1, message);
        return 0;
    }
    const std::string summary =
        nUpdated == 0 ? Format("共[%d]个人员，其中[%d]个人员新增成功。", {n, nAdded})
                      : Format("共[%d]个人员，其中成功新增[%d]个人员、成功更新[%d]个人员。", {n, nAdded, nUpdated});
    std::string report = kSeparator + kCRLF + summary + kCRLF + Title("保存人员信息");
    if (!existing.empty()) report += kCRLF + existing + kCRLF + kSeparator + kCRLF;
    if (!failures.empty()) report += kCRLF + failures + kCRLF + kSeparator + kCRLF;
    if (nAdded + nUpdated > 0) {
        report += kCRLF + "详细信息：" + kCRLF;
        for (int i = 0; i < nAdded; ++i) report += Format("新增人员[%s]成功！", {added->At(i)->GetXM()}) + kCRLF;
        for (int i = 0; i < nUpdated; ++i) report += Format("修改人员[%s]成功！", {updated->At(i)->GetXM()}) + kCRLF;
        report += kCRLF + kSeparator + kCRLF;
    }
    try {
        const std::string sdyf = GetGlobalSystemBusinessInfo()->GetSDYF();
        GetGlobalVars()->WriteDKDJLog(
            nUpdated == 0 ? Format("所得月份[%s]导入人员信息：共[%d]个人员，其中[%d]个人员新增成功。", {sdyf, n, nAdded})
                          : Format("所得月份[%s]导入人员信息：共[%d]个人员，其中成功新增[%d]个人员、成功更新[%d]个人员。",
                                   {sdyf, n, nAdded, nUpdated}));
    } catch (const std::exception& e) {
        LogMethodError("TTaxNsrManager.DoSaveObject_insert", e);
    }
    ReportToFile(report);
    return 0;
}

int TTaxNsrManager::DoSaveObject_update(INsrItems& items, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.DoSaveObject_update");
    const int n = items.GetCount();
    std::string report = Title("修改人员信息");
    int updatedCount = 0;
    // Only the records stored reach the register in memory.
    IPtr<TNsrItems> stored = New<TNsrItems>();
    if (progress) progress->SetMax(n + 10);
    try {
        TNsrDAO& dao = GetNsrDAO();
        TSaveTransaction transaction(GetGlobalDBMechanism().get(), n >= 2);
        for (int i = 0; i < n; ++i) {
            if (progress) {
                progress->SetText("正在保存纳税人信息");
                progress->SetPosition(i);
                if (i % 10 == 0) progress->ProcessMessages();
            }
            IPtr<INsrItem> item = items.GetNsrItem(i);
            if (const std::string fault = UnreadableTextFault(*item, columns_.get()); !fault.empty()) {
                report += fault + kCRLF;
                continue;
            }
            if (dao.UpdateNsr(item.get()) != 0) {
                report += Format("更新[%s]人员基础信息失败！", {item->GetXM()}) + kCRLF;
                continue;
            }
            item->SetGXSJ(NowText());
            stored->AddNsr(item.get());
            ++updatedCount;
        }
        transaction.Commit();
        if (progress) progress->SetPosition(n + 2);
        mainItems_->MergeModified(stored.get());
        if (progress) progress->SetPosition(n + 5);
        RefreshCurrSdyfStatisticsInfo();
        if (progress) progress->SetPosition(n + 8);
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.DoSaveObject_update", e);
        return -1;
    }
    if (n == 1) {
        lastError_->SetError(1, updatedCount == 1 ? Format("修改人员[%s]成功。", {items.GetNsrItem(0)->GetXM()})
                                                  : WithoutLineEnd(report.substr(Title("修改人员信息").size())));
    } else {
        report += kCRLF + kSeparator + kCRLF + Format("共[%d]个人员，其中[%d]个人员修改成功。", {n, updatedCount}) + kCRLF +
                  kSeparator + kCRLF;
        ReportToFile(report);
    }
    if (progress) {
        progress->SetPosition(n + 10);
        progress->ProcessMessages();
    }
    return 0;
}

int TTaxNsrManager::DoSaveObject_delete(INsrItems& items, IProgressView& progress) {
    KV_TRACE("TTaxNsrManager.DoSaveObject_delete");
    const int n = items.GetCount();
    std::string report = Title("删除人员信息"), single;
    int deletedCount = 0;
    progress.Start("正在删除人员信息。", n, "进度");
    // The records left in the caller's list are the deleted ones; their
    // marks go to the records of the main list.
    const auto copyMarks = [&] {
        for (int i = 0; i < items.GetCount(); ++i) {
            IPtr<INsrItem> item = items.GetNsrItem(i);
            IPtr<INsrItem> kept = mainItems_->GetNsrItem(mainItems_->IndexOfNSRID(item->GetNSRID()));
            if (kept && kept.get() != item.get()) kept->AssignFrom(item.get());
        }
    };
    try {
        TNsrDAO& dao = GetNsrDAO();
        TSaveTransaction transaction(GetGlobalDBMechanism().get(), n >= 2);
        try {
            for (int i = n - 1; i >= 0; --i) {
                progress.SetPosition(n - i);
                if (i % 100 == 0) progress.ProcessMessages();
                IPtr<INsrItem> item = items.GetNsrItem(i);
                const std::string xm = item->GetXM(), zzhm = item->GetZZHM();
                std::string message;
                bool refused = true;
                if (dao.checkExistZXKCData(item.get(), ""))
                    message = Format("人员[%s]不能删除，因为存在专项附加扣除信息。若该人员已离职或退休，请将人员状态修改为非正常。", {xm});
                else if (dao.checkExistMxData(item.get(), ""))
                    message = Format("人员[%s]不能删除，因为存在收入明细数据。若该人员已离职或退休，请将人员状态修改为非正常。", {xm});
                else if (item->GetSBZT() == 1)
                    message = Format("姓名[%s]证件号码[%s]报送状态为待反馈，不允许删除。", {xm, zzhm});
                else if (!item->GetZRRDZDAH().empty())
                    message = Format("姓名[%s]证件号码[%s]]信息已报送过局端，不允许删除。若该人员已离退，请修改人员状态。", {xm, zzhm});
                else if (dao.DeleteNsr(item.get()) != 0)
                    message = Format("删除人员[%s]失败！", {xm});
                else {
                    message = Format("删除人员[%s]成功！", {xm});
                    refused = false;
                    ++deletedCount;
                }
                report += message + kCRLF;
                single = message;
                if (refused) items.Delete(i);
            }
            transaction.Commit();
        } catch (...) {
            copyMarks();
            mainItems_->ClearDeleteMarks();
            throw;
        }
        copyMarks();
        mainItems_->RemoveDeleted();
        RefreshCurrSdyfStatisticsInfo();
    } catch (const std::exception& e) {
        progress.Finish();
        Fail("TTaxNsrManager.DoSaveObject_delete", e);
        return -1;
    }
    progress.Finish();
    if (n == 1) {
        lastError_->SetError(1, single);
    } else {
        report += kCRLF + kSeparator + kCRLF + Format("共选择了[%d]个人员，其中[%d]个人员被删除了。", {n, deletedCount}) +
                  kCRLF + kSeparator + kCRLF;
        ReportToFile(report);
    }
    return 0;
}

}  // namespace kv
