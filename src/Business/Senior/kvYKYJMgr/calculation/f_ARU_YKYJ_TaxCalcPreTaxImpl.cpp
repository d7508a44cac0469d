#include "f_ARU_YKYJ_TaxCalcPreTaxImpl.h"

#include <random>

#include "f_ARU_YKYJ_AccuTaxDownloader.h"
#include "f_ARU_YKYJ_TaxCalcEnv.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
constexpr const char* kTable = "ARU_YKYJ_WYLJB";
// Moves the progress to a percentage when it changes.
void Advance(IProgressView* progress, int done, int count) {
    if (!progress || count <= 0) return;
    const int p = int(int64_t(done) * 100 / count);
    if (p != progress->GetPosition()) {
        progress->SetPosition(p);
        progress->ProcessMessages();
    }
}
}  // namespace

// ===== Record ======================================================================

KV_PUBLISH(TYKYJPreviousTaxItem) {
    using C = TYKYJPreviousTaxItem;
    p.Prop("SDXM", &C::FSDXM);
    p.Prop("SRE", &C::FSRE);
    p.Prop("MSSR", &C::FMSSR);
    p.Prop("ZXKC", &C::FZXKC);
    p.Prop("ZXFJKC", &C::FZXFJKC);
    p.Prop("QTKC", &C::FQTKC);
    p.Prop("JMSE", &C::FJMSE);
    p.Prop("YKJSE", &C::FYKJSE);
    p.Func<int64_t>(
        "GXBZ", [](const C& c) { return int64_t(c.FGXBZ); }, [](C& c, const int64_t& v) { c.FGXBZ = uint32_t(v); })
        .Range(0, UINT32_MAX);
    p.Prop("ZYKCDJZE", &C::FZYKCDJZE);
    p.Prop("FY", &C::FFY);
    p.Prop("JCFY", &C::FJCFY);
}

bool TYKYJPreviousTaxItem::Equals(IYKYJPreviousTaxItem* other) {
    try {
        if (!other) return false;
        if (other->GetObject() == this) return true;
        for (int i = 0; i < GetPropCount(); ++i)
            if (!SameText(other->GetPropAsTextByName(GetPropName(i)), GetPropAsText(i))) return false;
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TYKYJPreviousTaxItem.Equals", e);
        return false;
    }
}

// ===== List ==========================================================================

namespace {
std::string KeyOf(IYKYJPreviousTaxItem& item) { return item.GetNSRID() + item.GetSDXM(); }
}  // namespace

void TYKYJPreviousTaxItems::SetItem(int index, IInterface* item) {
    FStale = true;
    TItems::SetItem(index, item);
}
void TYKYJPreviousTaxItems::Clear() {
    FStale = true;
    TItems::Clear();
}
void TYKYJPreviousTaxItems::Delete(int index) {
    FStale = true;
    TItems::Delete(index);
}
void TYKYJPreviousTaxItems::Exchange(int index1, int index2) {
    FStale = true;
    TItems::Exchange(index1, index2);
}
int TYKYJPreviousTaxItems::Add(IInterface* item) {
    const int index = TItems::Add(item);
    if (!FStale)
        if (IPtr<IYKYJPreviousTaxItem> p = Supports<IYKYJPreviousTaxItem>(item)) FIndex[KeyOf(*p)] = index;
    return index;
}

IPtr<IYKYJPreviousTaxItem> TYKYJPreviousTaxItems::GetPreviousTaxItem(int index) {
    return Supports<IYKYJPreviousTaxItem>(GetItem(index));
}
void TYKYJPreviousTaxItems::SetPreviousTaxItem(int index, IYKYJPreviousTaxItem* item) { SetItem(index, item); }

IPtr<IYKYJPreviousTaxItems> TYKYJPreviousTaxItems::Select(const std::string& nsrid, bool comprehensiveOnly) {
    IPtr<TYKYJPreviousTaxItems> out = New<TYKYJPreviousTaxItems>();
    IPtr<ISDXMCodeDict> dict = comprehensiveOnly ? GetSDXMCodeDict() : nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        IPtr<IYKYJPreviousTaxItem> p = GetPreviousTaxItem(i);
        if (!p || !SameText(p->GetNSRID(), nsrid)) continue;
        if (dict && dict->IsOtherSDXM(p->GetSDXM())) continue;
        out->Add(p.get());
    }
    return out;
}
IPtr<IYKYJPreviousTaxItems> TYKYJPreviousTaxItems::ItemsOfNsr(const std::string& nsrid) { return Select(nsrid, false); }
IPtr<IYKYJPreviousTaxItems> TYKYJPreviousTaxItems::ComprehensiveItemsOfNsr(const std::string& nsrid) {
    return Select(nsrid, true);
}

int TYKYJPreviousTaxItems::IndexOf(const std::string& nsrid, const std::string& sdxm) {
    if (FStale) {
        FIndex.clear();
        for (int i = 0; i < GetCount(); ++i)
            if (IPtr<IYKYJPreviousTaxItem> p = GetPreviousTaxItem(i)) FIndex[KeyOf(*p)] = i;
        FStale = false;
    }
    const auto it = FIndex.find(nsrid + sdxm);
    return it == FIndex.end() ? -1 : it->second;
}
IPtr<IYKYJPreviousTaxItem> TYKYJPreviousTaxItems::Find(const std::string& nsrid, const std::string& sdxm) {
    const int i = IndexOf(nsrid, sdxm);
    return i < 0 ? nullptr : GetPreviousTaxItem(i);
}

// ===== Manager ========================================================================

KV_PUBLISH(TYKYJPreviousTaxManager) {}

TYKYJPreviousTaxManager::TYKYJPreviousTaxManager() : FLastError(NewModuleErrorInfo()) {}

int TYKYJPreviousTaxManager::Failed(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    FLastError->SetError(1000001, std::string("[") + method + "]" + e.what());
    return -1;
}
std::string TYKYJPreviousTaxManager::Month() { return CalcSDYF(); }
int32_t TYKYJPreviousTaxManager::Agent() { return CalcAgentID(); }

int TYKYJPreviousTaxManager::LoadData(IPtr<IYKYJPreviousTaxItems>& items, IProgressView* progress) {
    KV_TRACE("TYKYJPreviousTaxManager.LoadData");
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        if (!items) items = New<TYKYJPreviousTaxItems>();
        items->Clear();
        return DoLoadData(view.get(), items.get());
    } catch (const std::exception& e) {
        return Failed("TYKYJPreviousTaxManager.LoadData", e);
    }
}

int TYKYJPreviousTaxManager::DoLoadData(IProgressView* progress, IYKYJPreviousTaxItems* items) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    IPtr<IDBQuery> query = db->NewQuery();
    if (!query) {
        FLastError->SetError(1, kDBOperationFailed);
        LogErrorFmt("TYKYJPreviousTaxManager.DoLoadData 创建查询接口失败，原因：%s。", {db->GetLastError()});
        return -1;
    }
    const std::string sql = FormatSQL("SELECT * FROM ARU_YKYJ_WYLJB WHERE KJYWRID = %d AND SDYF = %q", {Agent(), Month()});
    if (!query->OpenSQL(sql)) {
        FLastError->SetError(1, "查询往月累计数据失败。");
        LogErrorFmt("TYKYJPreviousTaxManager.DoLoadData 执行SQL【%s】失败，原因：%s。", {sql, query->GetLastError()});
        return -1;
    }
    const TRowReader reader(TYKYJPreviousTaxItem::ClassProps(), *query);
    int rows = 0;
    for (; !query->Eof(); query->Next()) {
        IPtr<TYKYJPreviousTaxItem> item = New<TYKYJPreviousTaxItem>();
        reader.Read(*item);
        items->Add(item.get());
        ++rows;
        if (rows % 1000 == 0) progress->ProcessMessages();
    }
    query->Close();
    progress->SetPosition(100);
    return 0;
}

int TYKYJPreviousTaxManager::SaveObject(IYKYJPreviousTaxItem* item) {
    if (!item) return -1;
    const std::string sql = FormatSQL(
        "INSERT OR REPLACE INTO ARU_YKYJ_WYLJB( KJYWRID, SDYF, NSRID, SDXM, SRE,  MSSR, ZXKC, ZXFJKC, QTKC, JMSE,  "
        "YKJSE, GXBZ, ZNJYZC, SYLRZC, ZFDKLXZC,  ZFZJZC, JXJYZC, ZYKCDJZE, FY, JCFY) VALUES  (%d, %q, %q, %q, %f,   "
        "%f, %f, %f, %f, %f,   %f, %d, %f, %f, %f,   %f, %f, %f, %f, %f)",
        {item->GetKJYWRID(), item->GetSDYF(), item->GetNSRID(), item->GetSDXM(), item->GetSRE(), item->GetMSSR(),
         item->GetZXKC(), item->GetZXFJKC(), item->GetQTKC(), item->GetJMSE(), item->GetYKJSE(), int(item->GetGXBZ()),
         Currency(), Currency(), Currency(), Currency(), Currency(), item->GetZYKCDJZE(), item->GetFY(),
         item->GetJCFY()});
    IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
    if (!command) {
        FLastError->SetError(1, kDBOperationFailed);
        LogError("TYKYJPreviousTaxManager.SaveObject LCommand = nil。");
        return -1;
    }
    if (!command->ExecuteSQL(sql)) {
        FLastError->SetError(1, kDBOperationFailed);
        LogErrorFmt("TYKYJPreviousTaxManager.SaveObject 执行SQL【%s】异常，原因：%s。", {sql, command->GetLastError()});
        return -1;
    }
    return 0;
}

int TYKYJPreviousTaxManager::SaveObjects(IYKYJPreviousTaxItems* items, bool deleteFirst, IProgressView* progress) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    bool open = false;
    try {
        IPtr<IDBCommand> command = db->NewCommand();
        const std::string sql = FormatSQL("DELETE FROM ARU_YKYJ_WYLJB WHERE KJYWRID = %d AND SDYF = %q", {Agent(), Month()});
        open = db->BeginTrans();
        FSummaryDirty = true;
        if (deleteFirst && !command->ExecuteSQL(sql)) {
            FLastError->SetError(1, kDBOperationFailed);
            LogErrorFmt("TYKYJPreviousTaxManager.SaveObjects 执行SQL【%s】失败，原因：%s。", {sql, command->GetLastError()});
            db->RollbackTrans();
            return -1;
        }
        const int count = items ? items->GetCount() : 0;
        for (int i = 0; i < count; ++i) {
            if (SaveObject(items->GetPreviousTaxItem(i).get()) != 0) {
                db->RollbackTrans();
                return -1;
            }
            Advance(progress, i + 1, count);
        }
        db->CommitTrans();
        return 0;
    } catch (const std::exception& e) {
        if (open) db->RollbackTrans();
        return Failed("TYKYJPreviousTaxManager.SaveObjects", e);
    }
}

int TYKYJPreviousTaxManager::Download(const std::string& source, IPtr<IYKYJPreviousTaxItems>& items,
                                      IProgressView* progress) {
    KV_TRACE("TYKYJPreviousTaxManager.Download");
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        FTaxBaseChanged = false;
        if (Month() < "201909") {
            FLastError->SetError(1, "当前系统已不支持下载2019年8月及之前属期的累计数据。");
            return -1;
        }
        if (!items) items = New<TYKYJPreviousTaxItems>();
        items->Clear();
        const TTaxBaseSource chosen = SameText(source, "tbsOnline")  ? TTaxBaseSource::tbsOnline
                                      : SameText(source, "tbsLocal") ? TTaxBaseSource::tbsLocal
                                                                     : GetTaxBaseSource();
        view->Start("正在下载累计数据，请稍候...", 100, "进度");
        const int result = DoDownloadData(chosen, items.get(), view.get());
        view->Finish();
        return result;
    } catch (const std::exception& e) {
        view->Finish();
        return Failed("TYKYJPreviousTaxManager.Download", e);
    }
}

int TYKYJPreviousTaxManager::DoDownloadData(TTaxBaseSource source, IYKYJPreviousTaxItems* items,
                                            IProgressView* progress) {
    static std::mt19937 gen{std::random_device{}()};
    const int r = std::uniform_int_distribution<int>(0, 3)(gen);
    bool ownDept = false;
    {
        progress->BeginSubRange(0, 93 + std::max(r, 1));
        TARU_YKYJ_AccuTax_Downloader downloader;
        const bool ok = downloader.Download(Month(), items, ownDept, progress, source);
        progress->EndSubRange();
        if (!ok) {
            FLastError->Assign(downloader.FLastError.get());
            return -1;
        }
        FTaxBaseChanged = downloader.FChanged;
    }
    progress->BeginSubRange(progress->GetPosition(), 100);
    const int saved = SaveObjects(items, true, progress);
    progress->EndSubRange();
    if (saved != 0) {
        FLastError->SetError(1, Format("往期申报数据获取失败：%s", {FLastError->GetErrorMsg()}));
        return -1;
    }
    if (Month().substr(4, 2) == "01") return 0;
    if (items->GetCount() > 0 && (!GetGlobalKjywrInfo()->GetFBMSBSFQY() || ownDept)) return 0;
    const std::string prev = Month().substr(0, 4) + Format("%.2d", {std::stoi(Month().substr(4, 2)) - 1});
    const bool online = source == TTaxBaseSource::tbsOnline;
    FLastError->SetError(
        1, Format("%s%s月份的申报信息，如果是新登记注册单位，可忽略本提示；如果不是，请先%s%s月申报表%s，然后再点击【重新计算】"
                  "按钮重新算税，或者您也可以改为【%s】算税",
                  {online ? "未获取到" : "系统没有", prev, online ? "确认" : "填写", prev, online ? "已申报成功" : "数据",
                   online ? "离线算税" : "在线算税"}));
    return 1;
}

bool TYKYJPreviousTaxManager::HasCurrentDataDownloaded() {
    KV_TRACE("TYKYJPreviousTaxManager.HasCurrentDataDownloaded");
    try {
        FLastError->Clear();
        const std::string sql = FormatSQL("SELECT 1 FROM %s WHERE KJYWRID = %d AND SDYF = %q LIMIT 1", {kTable, Agent(), Month()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query || !query->OpenSQL(sql)) {
            FLastError->SetError(1, kDBOperationFailed);
            LogErrorFmt("TYKYJPreviousTaxManager.HasCurrentDataDownloaded 执行SQL【%s】异常，原因：%s。",
                        {sql, query ? query->GetLastError() : std::string()});
            return false;
        }
        return !query->Eof();
    } catch (const std::exception& e) {
        Failed("TYKYJPreviousTaxManager.HasCurrentDataDownloaded", e);
        return false;
    }
}

bool TYKYJPreviousTaxManager::Summary(const std::string& sdxm, const std::string& field, Currency& value) {
    KV_TRACE("TYKYJPreviousTaxManager.Summary");
    value = Currency();
    try {
        const std::string key = Format("%d/%s", {Agent(), Month()});
        if (FSummaryDirty || key != FSummaryKey) {
            const std::string sql = FormatSQL(
                "SELECT SDXM, SUM(SRE) AS SRE, SUM(MSSR) AS MSSR FROM %s WHERE KJYWRID = %d AND  SDYF = %q GROUP BY SDXM",
                {kTable, Agent(), Month()});
            IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
            if (!query || !query->OpenSQL(sql)) {
                FLastError->SetError(1, kDBOperationFailed);
                LogErrorFmt("TYKYJPreviousTaxManager.Summary 执行SQL【%s】异常，原因：%s。",
                            {sql, query ? query->GetLastError() : std::string()});
                return false;
            }
            FSummary.clear();
            IPtr<ISDXMCodeDict> dict = GetSDXMCodeDict();
            IPtr<IDBFields> fields = query->GetFields();
            std::map<std::string, Currency> totals;
            for (; !query->Eof(); query->Next()) {
                const std::string item = fields->GetField(0)->GetAsString();
                for (int c = 1; c < fields->Count(); ++c) {
                    const Currency amount = fields->GetField(c)->AsCurrency();
                    FSummary[item][fields->FieldName(c)] = amount;
                    if (!dict->IsOtherSDXM(item)) totals[fields->FieldName(c)] += amount;
                }
            }
            auto& comprehensive = FSummary[dict->GetDM0100()];
            for (const auto& [name, amount] : totals) comprehensive[name] = amount;
            FSummaryKey = key;
            FSummaryDirty = false;
        }
        const auto item = FSummary.find(sdxm);
        if (item == FSummary.end()) return true;
        const auto amount = item->second.find(field);
        if (amount == item->second.end()) throw EConvertError(Format("'%s.%s' is not a valid amount", {sdxm, field}));
        value = amount->second;
        return true;
    } catch (const std::exception& e) {
        Failed("TYKYJPreviousTaxManager.Summary", e);
        return false;
    }
}

TTaxBaseSource TYKYJPreviousTaxManager::GetTaxBaseSource() {
    KV_TRACE("TYKYJPreviousTaxManager.GetTaxBaseSource");
    try {
        if (!FSourceCached) {
            const std::string text =
                GetGlobalUserConfig()->ReadValue("TaxBaseSource", GetGlobalKjywrInfo()->GetKJYWRBM(), "tbsOnline");
            FTaxBaseSource = SameText(text, "tbsOnline") ? TTaxBaseSource::tbsOnline : TTaxBaseSource::tbsLocal;
        }
    } catch (const std::exception& e) {
        Failed("TYKYJPreviousTaxManager.GetTaxBaseSource", e);
    }
    return FTaxBaseSource;
}

void TYKYJPreviousTaxManager::SetTaxBaseSource(TTaxBaseSource value) {
    KV_TRACE("TYKYJPreviousTaxManager.SetTaxBaseSource");
    try {
        // Compared with the stored choice: the field alone may not have been read yet.
        if (value == GetTaxBaseSource()) return;
        GetGlobalUserConfig()->WriteValue("TaxBaseSource", GetGlobalKjywrInfo()->GetKJYWRBM(),
                                          value == TTaxBaseSource::tbsOnline ? "tbsOnline" : "tbsLocal");
        FTaxBaseSource = value;
    } catch (const std::exception& e) {
        Failed("TYKYJPreviousTaxManager.SetTaxBaseSource", e);
    }
}

int TYKYJPreviousTaxManager::HasTaxBaseChanged(const std::string& source, bool& changed, IProgressView* progress) {
    KV_TRACE("TYKYJPreviousTaxManager.HasTaxBaseChanged");
    changed = false;
    try {
        if (Month().substr(4, 2) == "01") return 0;
        IPtr<IYKYJPreviousTaxItems> items;
        if (Download(source, items, progress) == -1) return -1;
        changed = FTaxBaseChanged;
        if (changed) SetTaxBaseSource(TTaxBaseSource::tbsOnline);
        return 0;
    } catch (const std::exception& e) {
        return Failed("TYKYJPreviousTaxManager.HasTaxBaseChanged", e);
    }
}

namespace {
void RegisterPreviousTax() {
    RegisterServiceClass(IYKYJPreviousTaxManager::IID, TYKYJPreviousTaxManager::ClassRef());
}
void UnregisterPreviousTax() { UnregisterServiceClass(IYKYJPreviousTaxManager::IID); }
const TServiceUnit g_previousTaxUnit(&RegisterPreviousTax, &UnregisterPreviousTax);
}  // namespace

}  // namespace kv
