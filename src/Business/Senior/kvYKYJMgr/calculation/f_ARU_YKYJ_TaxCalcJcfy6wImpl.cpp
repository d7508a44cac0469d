#include "f_ARU_YKYJ_TaxCalcJcfy6wImpl.h"

#include <unicode/ucol.h>

#include <algorithm>

#include "f_ARU_YKYJ_TaxCalcEnv.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
constexpr const char* kTable = "ARU_YKYJ_KC6W";
constexpr const char* kNotAllowed = "当前属期不允许办理该业务。";

void Advance(IProgressView* progress, int done, int count) {
    if (!progress || count <= 0) return;
    const int p = int(int64_t(done) * 100 / count);
    if (p != progress->GetPosition()) {
        progress->SetPosition(p);
        progress->ProcessMessages();
    }
}


std::string MonthOf(TDateTime date) { return FormatDateTime("yyyymm", date); }

// Names in the order a Chinese user expects: by their reading.
int ChineseOrder(const std::string& a, const std::string& b) {
    struct TCollator {
        UCollator* C = nullptr;
        TCollator() {
            UErrorCode status = U_ZERO_ERROR;
            C = ucol_open("zh", &status);
            if (U_FAILURE(status)) C = nullptr;
        }
        ~TCollator() {
            if (C) ucol_close(C);
        }
    };
    static const TCollator collator;
    if (!collator.C) return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        ucol_strcollUTF8(collator.C, a.data(), int32_t(a.size()), b.data(), int32_t(b.size()), &status);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}
}  // namespace

// ===== Record ============================================================================

KV_PUBLISH(TARU_YKTJ_Jcfy6wItem) {
    using C = TARU_YKTJ_Jcfy6wItem;
    p.Func<std::string>("NSRID", [](const C& c) { return c.FNSRID; }, [](C& c, const std::string& v) { c.SetNSRID(v); });
    p.Prop("SFKC", &C::FSFKC);
}

IPtr<INsrItem> TARU_YKTJ_Jcfy6wItem::GetNsr() {
    if (!FNsr && !FNSRID.empty()) {
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const int index = staff ? staff->IndexOfNSRID(FNSRID) : -1;
        if (index >= 0) FNsr = staff->GetNsrItem(index);
    }
    return FNsr;
}

IPtr<IARU_YKYJ_Jcfy6wItem> TARU_YKTJ_Jcfy6wItem::Clone() {
    IPtr<TARU_YKTJ_Jcfy6wItem> copy = New<TARU_YKTJ_Jcfy6wItem>();
    copy->AssignFrom(this);
    return copy;
}

bool TARU_YKTJ_Jcfy6wItem::SameAs(IARU_YKYJ_Jcfy6wItem* other) {
    if (!other) return false;
    for (int i = 0; i < GetPropCount(); ++i)
        if (!SameText(GetPropAsText(i), other->GetPropAsTextByName(GetPropName(i)))) return false;
    return true;
}

// ===== List ===============================================================================

int TARU_YKYJ_Jcfy6wItems::Add(IInterface* item) {
    const int index = TItems::Add(item);
    if (IPtr<IARU_YKYJ_Jcfy6wItem> r = Supports<IARU_YKYJ_Jcfy6wItem>(item); r && !FStale) FIndex[r->GetNSRID()] = index;
    return index;
}
void TARU_YKYJ_Jcfy6wItems::SetItem(int index, IInterface* item) {
    if (index < 0 || index >= GetCount()) return;
    TItems::SetItem(index, item);
    FStale = true;
}
void TARU_YKYJ_Jcfy6wItems::Delete(int index) {
    TItems::Delete(index);
    FStale = true;
}
void TARU_YKYJ_Jcfy6wItems::Exchange(int index1, int index2) {
    TItems::Exchange(index1, index2);
    FStale = true;
}
void TARU_YKYJ_Jcfy6wItems::Clear() {
    TItems::Clear();
    FIndex.clear();
    FStale = false;
}
IPtr<IARU_YKYJ_Jcfy6wItem> TARU_YKYJ_Jcfy6wItems::GetJcfy6wItem(int index) {
    return Supports<IARU_YKYJ_Jcfy6wItem>(GetItem(index));
}
IPtr<IARU_YKYJ_Jcfy6wItem> TARU_YKYJ_Jcfy6wItems::FindByNSRID(const std::string& nsrid) {
    if (FStale) {
        FIndex.clear();
        for (int i = 0; i < GetCount(); ++i)
            if (IPtr<IARU_YKYJ_Jcfy6wItem> r = GetJcfy6wItem(i)) FIndex[r->GetNSRID()] = i;
        FStale = false;
    }
    const auto it = FIndex.find(nsrid);
    return it == FIndex.end() ? nullptr : GetJcfy6wItem(it->second);
}

int TARU_YKYJ_Jcfy6wItems::Compare(IARU_YKYJ_Jcfy6wItem* a, IARU_YKYJ_Jcfy6wItem* b, const std::string& propName) {
    auto sign = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
    if (a->HasProp(propName))
        return sign(CompareText(a->GetPropAsTextByName(propName), b->GetPropAsTextByName(propName)));
    IPtr<INsrItem> x = a->GetNsr(), y = b->GetNsr();
    if (!x || !y || !x->HasProp(propName)) return 0;
    if (SameText(propName, "XM")) return ChineseOrder(x->GetXM(), y->GetXM());
    return sign(CompareText(x->GetPropAsTextByName(propName), y->GetPropAsTextByName(propName)));
}

void TARU_YKYJ_Jcfy6wItems::Sort(const std::string& propName, bool ascending) {
    if (GetCount() < 2) return;
    std::vector<IPtr<IARU_YKYJ_Jcfy6wItem>> all;
    for (int i = 0; i < GetCount(); ++i) all.push_back(GetJcfy6wItem(i));
    std::stable_sort(all.begin(), all.end(), [&](const auto& a, const auto& b) {
        const int c = Compare(a.get(), b.get(), propName);
        return ascending ? c < 0 : c > 0;
    });
    for (int i = 0; i < GetCount(); ++i) TItems::SetItem(i, all[size_t(i)].get());
    FStale = true;
}

// ===== Manager ================================================================================

KV_PUBLISH(TARU_YKYJ_Jcfy6wManager) {}

TARU_YKYJ_Jcfy6wManager::TARU_YKYJ_Jcfy6wManager()
    : FLastError(NewModuleErrorInfo()),
      FBusinessCodes{"DC_BUSINESS_ERROR_ZHSDYKYJ_KCXXCJND_EMPTY", "DC_BUSINESS_ERROR_ZHSDYKYJ_XSKCND_BZFWN",
                     "DC_BUSINESS_ERROR_ZHSDYKYJ_SFQYGJSJ_PZEMPTY", "DC_BUSINESS_ERROR_ZHSDYKYJ_QYGJSJ_BKCJ"} {}

int TARU_YKYJ_Jcfy6wManager::Failed(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    FLastError->SetError(1000001, std::string("[") + method + "]" + e.what());
    return -1;
}

std::string TARU_YKYJ_Jcfy6wManager::Year() { return GetGlobalSystemBusinessInfo()->GetSDYF().substr(0, 4); }

IPtr<IARU_YKYJ_Jcfy6wItem> TARU_YKYJ_Jcfy6wManager::NewJcfy6wItem() { return New<TARU_YKTJ_Jcfy6wItem>(); }
IPtr<IARU_YKYJ_Jcfy6wItems> TARU_YKYJ_Jcfy6wManager::NewJcfy6wItems() { return New<TARU_YKYJ_Jcfy6wItems>(); }

int TARU_YKYJ_Jcfy6wManager::LoadData(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView*) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.LoadData");
    try {
        if (!items) items = NewJcfy6wItems();
        items->Clear();
        if (GetGlobalSystemBusinessInfo()->GetSDYF() < "202101") {
            FLastError->SetError(1, kNotAllowed);
            return 0;
        }
        const std::string sql =
            FormatSQL("SELECT NSRID, SFKC FROM %s WHERE KJYWRID = %d AND KCND = %q", {kTable, CalcAgentID(), Year()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query || !query->OpenSQL(sql)) {
            LogErrorFmt("TARU_YKYJ_Jcfy6wManager.LoadData 执行SQL：%s 异常，原因：%s。",
                        {sql, query ? query->GetLastError() : std::string()});
            FLastError->SetError(1, kDBOperationFailed);
            return -1;
        }
        IPtr<IDBValue> nsrid = query->GetFields()->GetField(0), sfkc = query->GetFields()->GetField(1);
        for (; !query->Eof(); query->Next()) {
            IPtr<TARU_YKTJ_Jcfy6wItem> item = New<TARU_YKTJ_Jcfy6wItem>();
            item->SetNSRID(nsrid->GetAsString());
            item->SetSFKC(sfkc->AsInteger());
            if (item->GetNsr()) items->Add(item.get());
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_Jcfy6wManager.LoadData", e);
    }
}

bool TARU_YKYJ_Jcfy6wManager::DoArchive(const std::string& sql, const char* method, bool& found) {
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query || !query->OpenSQL(sql)) {
        LogErrorFmt("TARU_YKYJ_Jcfy6wManager.%s执行SQL【%s】失败，原因：%s。",
                    {method, sql, query ? query->GetLastError() : std::string()});
        FLastError->SetError(1, kDBOperationFailed);
        return false;
    }
    IPtr<IDBValue> sdyf = query->GetFields()->GetField(0), sre = query->GetFields()->GetField(1);
    for (; !query->Eof(); query->Next()) {
        found = true;
        const std::string month = sdyf->GetAsString();
        const int m = month.size() >= 6 ? std::atoi(month.substr(4, 2).c_str()) : 0;
        if (m >= 1 && m <= 12) FMonths[m - 1] = true;
        FTotal += sre->AsCurrency();
    }
    return true;
}

int TARU_YKYJ_Jcfy6wManager::Qualifies(INsrItem& nsr, const std::string& prevYear) {
    IPtr<ISIFUCodeDict> yesNo = GetSIFUCodeDict();
    if (nsr.GetNSRZT() != 0) return 0;
    if (std::to_string(nsr.GetRZSGLX()) == "29") return 0;
    if (nsr.GetSFKCJCFY() == yesNo->ParseYesNo(yesNo->GetNoText())) return 0;
    if (MonthOf(nsr.GetRZSGRQ()) > Year() + "01") return 0;
    std::fill(std::begin(FMonths), std::end(FMonths), false);
    FTotal = Currency();
    const int32_t agent = CalcAgentID();
    const std::string from = prevYear + "01", to = prevYear + "12";
    bool wages = false, labour = false;
    for (const std::string& table : FWageTables)
        if (!DoArchive(FormatSQL("SELECT SDYF, SRE FROM %s WHERE KJYWRID = %d AND NSRID = %q AND SDYF >= %q AND SDYF <= %q",
                                 {table, agent, nsr.GetNSRID(), from, to}),
                       "DoArchiveWages", wages))
            return -1;
    IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
    if (!DoArchive(FormatSQL("SELECT SDYF, SRE FROM %s WHERE KJYWRID = %d AND NSRID = %q AND SDXM IN (%q, %q, %q) AND "
                             "SDYF >= %q AND SDYF <= %q",
                             {"ARU_YKYJ_FGZXJB", agent, nsr.GetNSRID(), d->GetDM0402(), d->GetDM0403(), d->GetDM0489(),
                              from, to}),
                   "DoArchiveLabors", labour))
        return -1;
    if (wages == labour || FTotal > Currency(60000)) return 0;
    return std::all_of(std::begin(FMonths), std::end(FMonths), [](bool b) { return b; }) ? 1 : 0;
}

int TARU_YKYJ_Jcfy6wManager::LocalDownLoad(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.LocalDownLoad");
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        if (!items) items = NewJcfy6wItems();
        items->Clear();
        if (GetGlobalSystemBusinessInfo()->GetSDYF() < "202101") {
            FLastError->SetError(1, kNotAllowed);
            return -1;
        }
        view->Start("正在处理数据，请稍候...", 100, "进度");
        if (FWageTables.empty()) {
            IPtr<IARU_YKYJ_CategoryManager> f = GetYKYJCategoryManager();
            if (!f) throw Exception("创建所得项目管理接口失败！");
            FWageTables = {IncomeTable(f->GetTaxItemManagerGZXJ(), "工资薪金"),
                           IncomeTable(f->GetTaxItemManagerQNJ(), "全年奖"),
                           IncomeTable(f->GetTaxItemManagerNTBC(), "内退补偿"),
                           IncomeTable(f->GetTaxItemManagerNJLQ(), "年金领取"),
                           IncomeTable(f->GetTaxItemManagerJCLDHTYCXBC(), "解除劳动合同一次性补偿"),
                           IncomeTable(f->GetTaxItemManagerYQFZRSR(), "央企负责人收入"),
                           IncomeTable(f->GetTaxItemManagerDWDJXZGSF(), "单位低价向职工售房"),
                           IncomeTable(f->GetTaxItemManagerTQTX(), "提前退休"),
                           IncomeTable(f->GetTaxItemManagerGQJL(), "个人股权激励收入"),
                           IncomeTable(f->GetTaxItemManagerSSDYXSYYLJ(), "税收递延型商业养老金")};
        }
        const std::string prevYear = std::to_string(std::atoi(Year().c_str()) - 1);
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNormalNsrItems();
        const int count = staff ? staff->GetCount() : 0;
        for (int i = 0; i < count; ++i) {
            Advance(view.get(), i, count);
            IPtr<INsrItem> nsr = staff->GetNsrItem(i);
            if (!nsr) continue;
            const int q = Qualifies(*nsr, prevYear);
            if (q < 0) {
                view->Finish();
                return -1;
            }
            if (q == 1) {
                IPtr<IARU_YKYJ_Jcfy6wItem> item = NewJcfy6wItem();
                item->SetNSRID(nsr->GetNSRID());
                item->SetSFKC(1);
                items->Add(item.get());
            }
        }
        view->Finish();
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        return Failed("TARU_YKYJ_Jcfy6wManager.LocalDownLoad", e);
    }
}

bool TARU_YKYJ_Jcfy6wManager::DoSaveData2DB(IARU_YKYJ_Jcfy6wItems* items, IProgressView* progress,
                                            bool deleteYearFirst) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.DoSaveData2DB");
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    bool open = false;
    try {
        IPtr<IDBCommand> command = db->NewCommand();
        open = db->BeginTrans();
        auto run = [&](const std::string& sql) {
            if (command->ExecuteSQL(sql)) return true;
            LogErrorFmt("TARU_YKYJ_Jcfy6wManager.DoSaveData2DB执行SQL【%s】异常，原因：%s。", {sql, command->GetLastError()});
            FLastError->SetError(1, kDBOperationFailed);
            db->RollbackTrans();
            return false;
        };
        const int32_t agent = CalcAgentID();
        const std::string year = Year(), sdyf = GetGlobalSystemBusinessInfo()->GetSDYF();
        if (deleteYearFirst &&
            !run(FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND KCND = %q", {kTable, agent, year})))
            return false;
        IPtr<IARU_DeclareInfo> declared = CalcDeclareManager()->GetDeclareInfo();
        const bool filed = declared && declared->GetSBBZ() == 2;
        IPtr<ISDXMCodeDict> d = GetSDXMCodeDict();
        const std::string employee = GetRZSGCYLXCodeDict()->GetEmployeeCode();
        const int count = items ? items->GetCount() : 0;
        for (int i = 0; i < count; ++i) {
            Advance(progress, i, count);
            IPtr<IARU_YKYJ_Jcfy6wItem> item = items->GetJcfy6wItem(i);
            IPtr<INsrItem> nsr = item ? GetTaxNsrManager()->GetNsrItemByNsrid(item->GetNSRID()) : nullptr;
            if (!nsr) continue;
            std::string sql = FormatSQL("INSERT OR REPLACE INTO %s(KJYWRID, KCND, NSRID, SFKC) VALUES(%d, %q, %q, %d);",
                                        {kTable, agent, year, item->GetNSRID(), item->GetSFKC()});
            if (!filed) {
                const bool isEmployee = std::to_string(nsr->GetRZSGLX()) == employee;
                sql += FormatSQL(
                    "UPDATE %s SET GXBZ = %d WHERE KJYWRID = %d AND NSRID = %q AND SDYF = %q %s",
                    {isEmployee ? "ARU_YKYJ_GZXJB" : "ARU_YKYJ_FGZXJB", 1, agent, item->GetNSRID(), sdyf,
                     isEmployee ? std::string()
                                : FormatSQL("AND SDXM IN (%q, %q, %q)", {d->GetDM0402(), d->GetDM0403(), d->GetDM0489()})});
            }
            if (!run(sql)) return false;
        }
        db->CommitTrans();
        return true;
    } catch (const std::exception& e) {
        if (open) db->RollbackTrans();
        Failed("TARU_YKYJ_Jcfy6wManager.DoSaveData2DB", e);
        return false;
    }
}

bool TARU_YKYJ_Jcfy6wManager::DeleteItems(IARU_YKYJ_Jcfy6wItems* items, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.DeleteItems");
    if (!items || items->GetCount() == 0) return true;
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    bool open = false;
    try {
        IPtr<IDBCommand> command = db->NewCommand();
        open = db->BeginTrans();
        const int count = items->GetCount();
        for (int i = 0; i < count; ++i) {
            IPtr<IARU_YKYJ_Jcfy6wItem> item = items->GetJcfy6wItem(i);
            const std::string sql = FormatSQL("DELETE FROM %s WHERE KJYWRID = %d AND KCND = %q AND NSRID = %q",
                                              {kTable, CalcAgentID(), Year(), item ? item->GetNSRID() : std::string()});
            if (!command->ExecuteSQL(sql)) {
                LogErrorFmt("TARU_YKYJ_Jcfy6wManager.DeleteItems 执行SQL【%s】异常，原因：%s。", {sql, command->GetLastError()});
                FLastError->SetError(1, kDBOperationFailed);
                db->RollbackTrans();
                return false;
            }
            Advance(progress, i + 1, count);
        }
        db->CommitTrans();
        return true;
    } catch (const std::exception& e) {
        if (open) db->RollbackTrans();
        Failed("TARU_YKYJ_Jcfy6wManager.DeleteItems", e);
        return false;
    }
}

std::string TARU_YKYJ_Jcfy6wManager::CheckJcfy6wItem(IARU_YKYJ_Jcfy6wItem* item) {
    try {
        IPtr<INsrItem> nsr = item ? item->GetNsr() : nullptr;
        if (!nsr) return "纳税人在系统中不存在。";
        IPtr<ISIFUCodeDict> yesNo = GetSIFUCodeDict();
        if (nsr->GetSFKCJCFY() == yesNo->ParseYesNo(yesNo->GetNoText()))
            return "人员信息采集中“是否扣除减除费用”为“否”的纳税人不允许添加。";
        if (std::to_string(nsr->GetRZSGLX()) == "29") return "人员信息采集中“任职受雇从业类型”为“其他”的纳税人不允许添加。";
        const std::string y = Year();
        if (MonthOf(nsr->GetRZSGRQ()) > y + "01")
            return Format("人员信息采集中“任职受雇从业日期”晚于%s年1月的纳税人不允许添加。", {y});
        if (nsr->GetLZRQ().Value > 0 && MonthOf(nsr->GetLZRQ()) < y + "01")
            return Format("人员信息采集中“离职日期”小于%s年1月的纳税人不允许添加。", {y});
        return {};
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_Jcfy6wManager.CheckJcfy6wItem", e);
        return e.what();
    }
}

namespace {
void RegisterJcfy6w() { RegisterServiceClass(IARU_YKYJ_Jcfy6wManager::IID, TARU_YKYJ_Jcfy6wManager::ClassRef()); }
void UnregisterJcfy6w() { UnregisterServiceClass(IARU_YKYJ_Jcfy6wManager::IID); }
const TServiceUnit g_jcfy6wUnit(&RegisterJcfy6w, &UnregisterJcfy6w);
}  // namespace

}  // namespace kv
