// The summary-declared item manager: set-up, new records for opened items,
// loading, the duplicate lookup, the checks and the saves of
// ARU_YKYJ_HZSJMXB.
#include "f_ARU_YKYJ_HZXMMgrImpl.h"

#include <filesystem>

#include "f_ARU_YKYJ_HZXMColumns.h"
#include "f_ARU_YKYJ_HZXMItems.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_Verify.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_IncomeSave.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

constexpr const char* kTable = "ARU_YKYJ_HZSJMXB";
constexpr const char* kCaption = "汇总申报";
constexpr const char* kNoSummaryIntf = "传入的税收对象不支持汇总申报接口。";
constexpr const char* kQueryFailed = "查询数据库信息失败！";

std::string CurrentMonth() { return TaxItemEnv().DeclareSDYF(); }

bool ItemOpened(const std::string& sdxm) {
    IPtr<IHZSBKTXXCodeDict> dict = GetCodeDictService()->GetHZSBKTXXCodeDict();
    return dict && dict->IsItemEnabled(sdxm);
}

IPtr<IARU_YKYJ_TaxItemHZXM> SummaryOf(IARU_YKYJ_TaxItem* item) { return Supports<IARU_YKYJ_TaxItemHZXM>(item); }

}  // namespace

int SummaryRowCount(const std::string& sql) {
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL("SELECT count(*) FROM (" + sql + ")") || query->Eof()) return -1;
    const int count = query->GetFields()->GetField(0)->AsInteger();
    query->Close();
    return count;
}

namespace {

}  // namespace

KV_PUBLISH(TARU_YKYJ_TaxItemManagerHZXM) {}

TARU_YKYJ_TaxItemManagerHZXM::TARU_YKYJ_TaxItemManagerHZXM()
    : FError(NewModuleErrorInfo()), FColumns(CreateColumnInfos()), FPageInfo(CreatePageInfo()) {
    NewTaxItems(FPageItems);
}

int TARU_YKYJ_TaxItemManagerHZXM::Failed(const char* method, const std::exception& e) {
    const std::string name = std::string("[TARU_YKYJ_TaxItemManagerHZXM.") + method + "]";
    LogError(name + e.what());
    FError->SetError(1000001, name + e.what());
    return -1;
}

// ===== Set-up ===========================================================================

int TARU_YKYJ_TaxItemManagerHZXM::Init(const std::string&) {
    KV_TRACE("TARU_YKYJ_TaxItemManagerHZXM.Init");
    try {
        FError->Clear();
        FInitialized = false;
        if (DoInitColumnInfos() != 0) return -1;
        if (!FItems) NewTaxItems(FItems);
        if (FPageInfo->Init(FItems.get(), FPageItems.get(), IncomePageSize(TPageSizeOverride::User)) != 0) {
            FError->Assign(FPageInfo->GetErrorInfo().get());
            return -1;
        }
        FInitialized = true;
        return 0;
    } catch (const std::exception& e) {
        return Failed("Init", e);
    }
}

int TARU_YKYJ_TaxItemManagerHZXM::DoInitColumnInfos() {
    FColumns->Clear();
    const std::string file = GetGlobalSubAppInfo()->GetColumnInfoPath() + "ARU_YKYJ_HZSBMXB.dat";
    if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) {
        FError->SetError(1, Format("[%s]的列信息配置不存在，请检查系统环境是否完整。", {kCaption}));
        return -1;
    }
    if (!FColumns->Init(file)) {
        FError->SetError(1, Format("[%s]的列信息配置初始化出错。", {kCaption}));
        return -1;
    }
    return 0;
}

void TARU_YKYJ_TaxItemManagerHZXM::SetColunms(IColumnInfos* columns) {
    FColumns->Clear();
    if (!columns) return;
    for (int i = 0; i < columns->Count(); ++i) {
        IPtr<IColumnInfo> copy = CreateColumnInfo();
        copy->Assign(columns->GetItem(i).get());
        FColumns->Add(copy.get());
    }
}

void TARU_YKYJ_TaxItemManagerHZXM::ClearMemItems() {
    if (!FInitialized) return;
    FItems->Clear();
    FPageItems->Clear();
    FPageInfo->SetPageIndex(1);
}

IPtr<IARU_YKYJ_TaxItems> TARU_YKYJ_TaxItemManagerHZXM::GetTaxItems() {
    IPtr<IARU_YKYJ_TaxItems> source = Supports<IARU_YKYJ_TaxItems>(FPageInfo->GetSource());
    return source ? source : FItems;
}

// ===== New records ======================================================================

int TARU_YKYJ_TaxItemManagerHZXM::NewTaxItems(IPtr<IARU_YKYJ_TaxItems>& items) {
    IPtr<TARU_YKYJ_TaxItems> list = New<TARU_YKYJ_TaxItems>();
    list->SetText(kTable);
    items = list;
    return 0;
}

int TARU_YKYJ_TaxItemManagerHZXM::NewTaxItem(IPtr<IARU_YKYJ_TaxItem>& item, const std::string& sdxm) {
    try {
        item = nullptr;
        if (!ItemOpened(sdxm)) {
            FError->SetError(1, "传入的所得项目没开通汇总申报");
            return -1;
        }
        return DoNewTaxItem(item, sdxm);
    } catch (const std::exception& e) {
        return Failed("NewTaxItem", e);
    }
}

int TARU_YKYJ_TaxItemManagerHZXM::DoNewTaxItem(IPtr<IARU_YKYJ_TaxItem>& item, const std::string& sdxm) {
    FError->Clear();
    IPtr<TARU_YKYJ_TaxItemHZXM> r = New<TARU_YKYJ_TaxItemHZXM>();
    const std::string month = CurrentMonth();
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    r->SetKJYWRID(GetGlobalAgentID());
    r->SetSDXM(sdxm);
    r->SetSDYF(month);
    r->SetQSRQ(TDate(funcs->MonthFirstDay(month)));
    r->SetZZRQ(TDate(funcs->MonthLastDay(month)));
    r->SetKJYF(TaxItemEnv().BusinessKJYF());
    r->SetGXBZ(1);
    // The dictionary gives the rate as a fraction, the record keeps percent.
    if (IPtr<IJSGSCodeDict> rates = GetCodeDictService()->GetJSGSCodeDict())
        r->SetSL(rates->GetDefaultSl(sdxm, month) * 100);
    item = r;
    return 0;
}

// ===== Loading ==========================================================================

std::string TARU_YKYJ_TaxItemManagerHZXM::DoGetLoadSQL(IARU_YKYJ_TaxQueryCondition& c) {
    std::string where;
    if (!c.GetSDYF_Q().empty()) where += FormatSQL(" AND t.SDYF >= %q", {c.GetSDYF_Q()});
    if (!c.GetSDYF_Z().empty()) where += FormatSQL(" AND t.SDYF <= %q", {c.GetSDYF_Z()});
    if (!c.GetSDXM().empty()) where += FormatSQL(" AND SDXM = %q", {c.GetSDXM()});
    if (!c.GetWYID().empty()) where += FormatSQL(" AND t.WYID <> %q", {c.GetWYID()});
    if (c.GetSL() != Currency(-1)) where += FormatSQL(" AND t.SL = %q", {c.GetSL().ToShortString()});
    const std::string sql =
        FormatSQL("SELECT t.* FROM ARU_YKYJ_HZSJMXB t  WHERE t.KJYWRID=%d %s", {GetGlobalAgentID(), where}) +
        " order by t.rowid asc";
    LogDebug("查询SQL:" + sql);
    return sql;
}

int TARU_YKYJ_TaxItemManagerHZXM::LoadObjects(IPtr<IARU_YKYJ_TaxItems>& items, bool clear,
                                              IARU_YKYJ_TaxQueryCondition* condition, IProgressView* progress, int) {
    KV_TRACE("TARU_YKYJ_TaxItemManagerHZXM.LoadObjects");
    try {
        FError->Clear();
        if (!FInitialized && Init("") != 0) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        if (!items) NewTaxItems(items);
        return DoLoadObjects(*items, clear, condition, *view);
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

int TARU_YKYJ_TaxItemManagerHZXM::DoLoadObjects(IARU_YKYJ_TaxItems& items, bool clear,
                                                IARU_YKYJ_TaxQueryCondition* condition, IProgressView& progress) {
    if (clear) items.Clear();
    IPtr<IARU_YKYJ_TaxQueryCondition> own;
    if (!condition) {
        own = New<TARU_YKYJ_TaxQueryCondition>();
        own->SetSDXM("");
        own->SetSDYF_Q(CurrentMonth());
        own->SetSDYF_Z(CurrentMonth());
        condition = own.get();
    }
    TProgressScope scope(progress, Format("正在查询[%s]数据，请稍等", {kCaption}), 100, "进度");
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    const std::string sql = DoGetLoadSQL(*condition);
    if (!query->OpenSQL(sql)) {
        LogSQLError(sql, query->GetLastError(), "TARU_YKYJ_TaxItemManagerHZXM.DoLoadObjects");
        FError->SetError(2002007, kQueryFailed);
        return -1;
    }
    const int count = SummaryRowCount(sql);
    if (count <= 0 || query->Eof()) return 0;
    progress.SetMax(count - 1);
    IPtr<IDBFields> fields = query->GetFields();
    for (int i = 0; !query->Eof(); query->Next(), ++i) {
        ShowLoadProgress(progress, kCaption, i + 1, count);
        const std::string sdxm = fields->FieldByName("SDXM")->GetAsString();
        if (sdxm.empty()) {
            LogDebug(FError->GetErrorMsg());
            continue;
        }
        IPtr<IARU_YKYJ_TaxItem> item;
        if (NewTaxItem(item, sdxm) != 0) {
            LogDebug(FError->GetErrorMsg());
            continue;
        }
        if (!item) {
            FError->SetError(2002008, "未成功创建数据对象！");
            return -1;
        }
        IPtr<IARU_YKYJ_TaxItemHZXM> summary = SummaryOf(item.get());
        if (!summary) {
            FError->SetError(1, kNoSummaryIntf);
            return -1;
        }
        ApplySummaryRow(*fields, *summary);
        items.AddTaxItem(item.get());
    }
    query->Close();
    return 0;
}

int TARU_YKYJ_TaxItemManagerHZXM::LoadExistData(IARU_YKYJ_TaxItem* item, bool& found) {
    KV_TRACE("TARU_YKYJ_TaxItemManagerHZXM.LoadExistData");
    try {
        found = false;
        IPtr<IARU_YKYJ_TaxItemHZXM> summary = SummaryOf(item);
        if (!summary) {
            FError->SetError(1, kNoSummaryIntf);
            return -1;
        }
        IPtr<TARU_YKYJ_TaxQueryCondition> condition = New<TARU_YKYJ_TaxQueryCondition>();
        condition->SetSDYF_Q(CurrentMonth());
        condition->SetSDYF_Z(CurrentMonth());
        condition->SetSDXM(item->GetSDXM());
        condition->SetPreciseQuery(true);
        condition->SetWYID(item->GetWYID());
        condition->SetSL(summary->GetSL());
        IPtr<IARU_YKYJ_TaxItems> stored;
        if (LoadObjects(stored, true, condition.get(), nullptr, 0) != 0) {
            FError->SetError(1, "查询申报汇总相关信息出错。");
            return -1;
        }
        if (stored->GetCount() == 0) return 0;
        item->AssignFrom(stored->GetTaxItem(0).get());
        found = true;
        return 0;
    } catch (const std::exception& e) {
        return Failed("LoadExistData", e);
    }
}

int TARU_YKYJ_TaxItemManagerHZXM::VerifyObject(IARU_YKYJ_TaxItem* item, const std::string& rowId) {
    try {
        if (!FInitialized && Init("") != 0) return -1;
        return item ? item->Verify(rowId) : -1;
    } catch (const std::exception& e) {
        return Failed("VerifyObject", e);
    }
}

// ===== Rates ============================================================================

bool TARU_YKYJ_TaxItemManagerHZXM::GetSLSSKCSListFromSDXM(const std::string& sdxm, const std::string&,
                                                          IPtr<IStringList>& rates,
                                                          IPtr<IStringList>& quickDeductions) {
    try {
        if (!rates) rates = GetListService()->NewStringList();
        if (!quickDeductions) quickDeductions = GetListService()->NewStringList();
        rates->Clear();
        quickDeductions->Clear();
        if (const TSummaryItem* item = FindSummaryItem(sdxm)) {
            for (const TSummaryRate& r : item->Rates) {
                rates->Add(Currency(r.Rate).ToString(2));
                quickDeductions->Add(Currency(r.QuickDeduction).ToString(2));
            }
        }
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_TaxItemManagerHZXM.GetSLSSKCSListFromSDXM]") + e.what());
        return false;
    }
}

}  // namespace kv
