// The XSGZR income manager: set-up, new records, loading and the staff
// checks, the month's totals and the persons blocking the return. Saving,
// deleting and the declaration confirmations are in f_ARU_FLSD_XSGMgrSave.cpp.
#include "f_ARU_FLSD_XSGMgrImpl.h"

#include <filesystem>

#include "f_ARU_FLSD_Public.h"
#include "f_ARU_XSGZR_DeclareIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_IncomeQuery.h"
#include "f_NoticeManagerIntf.h"
#include "f_QueryRows.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TARU_FLSD_XSGMgr) {
    using C = TARU_FLSD_XSGMgr;
    auto self = [](const C& c) -> C& { return const_cast<C&>(c); };
    p.Func<std::string>("sdyf", [self](const C& c) { return self(c).Getsdyf(); });
    p.Func<std::string>("kjyf", [self](const C& c) { return self(c).Getkjyf(); });
    p.ReadOnly("SDXM", &C::FSDXM);
    p.Prop("SBZRS", &C::FSBZRS);
    p.Prop("SRZEHZ", &C::FSRZEHZ);
    p.Prop("YNSEHZ", &C::FYNSEHZ);
    p.Prop("YKJSEHZ", &C::FYKJSEHZ);
    p.Func<IPtr<IErrorInfo>>("LastError", [](const C& c) { return c.FError; });
    p.Func<IPtr<IPageInfo>>("PageInfo", [](const C& c) { return c.FPageInfo; });
    p.Func<IPtr<IColumnInfos>>("Colunms", [](const C& c) { return c.FColumns; });
    p.Func<std::string>("Caption", [](const C&) { return std::string(kCaption); });
    p.Func<std::string>("DBTable", [](const C&) { return std::string(kTable); });
    p.Func<std::string>("DBTableBG", [self](const C& c) { return self(c).GetDBTableBG(); });
    p.Func<std::string>("TempletMC", [](const C&) { return std::string(kCaption); });
    p.Func<IPtr<IARU_ExportMgr>>("ExportMgr", [self](const C& c) { return self(c).GetExportMgr(); });
    p.Func<IPtr<IDeclareConfirmationItems>>("DeclareConfirmationItems",
                                            [](const C& c) { return c.FConfirmations; });
}

TARU_FLSD_XSGMgr::TARU_FLSD_XSGMgr()
    : FError(NewModuleErrorInfo()),
      FPageInfo(CreatePageInfo()),
      FPageItems(New<TARU_FLSD_XSGItems>()),
      FColumns(CreateColumnInfos()) {
    FCondition = NewQueryCondition();
    try {
        if (IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict()) FSDXM = dict->GetXSGZRCode();
    } catch (const std::exception& e) {
        LogMethodError("TARU_FLSD_XSGMgr.Create", e);
    }
    if (IPtr<INoticeManager> notices = GetNoticeManager()) FConfirmations = notices->NewDeclareConfirmationItems();
}

std::string TARU_FLSD_XSGMgr::Getsdyf() { return FLSDPublic().GetSDYF(); }
std::string TARU_FLSD_XSGMgr::Getkjyf() { return FLSDPublic().GetKJYF(); }

int TARU_FLSD_XSGMgr::Failed(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    FError->SetError(1000001, std::string("[") + method + "]" + e.what());
    return -1;
}

int TARU_FLSD_XSGMgr::DBFailed(const std::string& text) {
    FError->SetError(2002007, text.empty() ? "查询数据库信息失败！" : text);
    return -1;
}

// ---- set-up ---------------------------------------------------------------------------

int TARU_FLSD_XSGMgr::Init() {
    KV_TRACE("TARU_FLSD_XSGMgr.Init");
    try {
        FError->Clear();
        FInitialized = false;
        if (DoInitColumnInfos() != 0) return -1;
        if (!FQueryItems) {
            FQueryItems = New<TARU_FLSD_QueryXSGItems>(FColumns.get(), IncomePageSize(TPageSizeOverride::SysConfig));
            FQueryItems->SetOnNewTaxItem({&NewTaxItemEvent, this});
        }
        if (FPageInfo->Init(FQueryItems.get(), FPageItems.get(), FQueryItems->GetPageSize()) != 0) {
            FError->Assign(FPageInfo->GetErrorInfo().get());
            return -1;
        }
        ResetTotals();
        FInitialized = true;
        if (GetXSGZRDeclareManager()->Init() != 0)
            LogError("[TARU_FLSD_XSGMgr.Init]" + GetXSGZRDeclareManager()->GetLastError()->GetErrorMsg());
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.Init", e);
    }
}

int TARU_FLSD_XSGMgr::DoInitColumnInfos() {
    FColumns->Clear();
    const std::string folder = GetGlobalSubAppInfo()->GetColumnInfoPath();
    std::string file;
    for (const char* extension : {".dat", ".xml"}) {
        const std::string candidate = folder + "XSGZRSDB" + extension;
        if (std::error_code ec; std::filesystem::is_regular_file(candidate, ec)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        FError->SetError(1000003, Format("[%s]的列信息配置不存在，请检查系统环境是否完整。", {kCaption}));
        return -1;
    }
    if (!FColumns->Init(file)) {
        FError->SetError(1000003, Format("[%s]的列信息配置初始化出错。", {kCaption}));
        return -1;
    }
    if (const int at = FColumns->IndexOfPropName("MSXMHJ"); at >= 0) {
        IPtr<IColumnInfo> column = FColumns->GetItem(at);
        column->SetVisible(false);
        column->SetIsImport(false);
        column->SetIsExport(false);
    }
    return 0;
}

void TARU_FLSD_XSGMgr::ResetTotals() {
    FSBZRS = 0;
    FSRZEHZ = FYNSEHZ = FYKJSEHZ = Currency();
    FCounted.clear();
}

void TARU_FLSD_XSGMgr::CountRow(IARU_FLSD_XSGItem& item) {
    CountRow(item.GetNSRID(), item.GetSRE(), item.GetYNSE(), item.GetSJYNSE());
}

void TARU_FLSD_XSGMgr::CountRow(const std::string& nsrid, Currency sre, Currency ynse, Currency sjynse) {
    if (FCounted.insert(nsrid).second) ++FSBZRS;
    FSRZEHZ += sre;
    FYNSEHZ += ynse;
    FYKJSEHZ += sjynse;
}

// ---- new records ----------------------------------------------------------------------

IPtr<IARU_FLSD_XSGZRQueryCondition> TARU_FLSD_XSGMgr::NewQueryCondition() {
    IPtr<TARU_FLSD_XSGZRQueryCondition> c = New<TARU_FLSD_XSGZRQueryCondition>();
    c->SetSDYF(FLSDPublic().GetSDYF());
    c->SetPreciseQuery(false);
    return c;
}

int TARU_FLSD_XSGMgr::NewTaxItem(IPtr<IARU_FLSD_XSGItem>& item) {
    KV_TRACE("TARU_FLSD_XSGMgr.NewTaxItem");
    try {
        return DoNewTaxItem(item, FSDXM);
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.NewTaxItem", e);
    }
}

int TARU_FLSD_XSGMgr::NewTaxItemEvent(void* self, IPtr<IARU_FLSD_XSGItem>& item, const std::string& sdxm,
                                      std::string& errorText, bool, const std::string&) {
    auto* manager = static_cast<TARU_FLSD_XSGMgr*>(self);
    errorText.clear();
    try {
        const int result = manager->DoNewTaxItem(item, sdxm);
        if (result != 0) errorText = manager->FError->GetErrorMsg();
        return result;
    } catch (const std::exception& e) {
        errorText = e.what();
        return -1;
    }
}

int TARU_FLSD_XSGMgr::DoNewTaxItem(IPtr<IARU_FLSD_XSGItem>& item, const std::string& sdxm) {
    FError->Clear();
    IPtr<TARU_FLSD_XSGItem> record = New<TARU_FLSD_XSGItem>();
    record->SetKJYWRID(GetGlobalAgentID());
    record->SetSDXM(sdxm);
    record->SetSDYF(FLSDPublic().GetSDYF());
    record->SetKJYF(FLSDPublic().GetKJYF());
    record->SetOnGetNsr(&FindTaxItemNsr);
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    if (const std::string sdyf = record->GetSDYF(); !sdyf.empty()) {
        record->SetQSRQ(TDate(funcs->MonthFirstDay(sdyf)));
        record->SetZZRQ(TDate(funcs->MonthLastDay(sdyf)));
    }
    if (IPtr<IJSGSCodeDict> formulas = GetCodeDictService()->GetJSGSCodeDict())
        record->SetSL(formulas->GetDefaultSl(sdxm, record->GetSDYF()) * 100);
    if (FNewItemTag.empty()) {
        funcs->SetParamValue(FNewItemTag, kTagState, "1");
        funcs->SetParamValue(FNewItemTag, kTagEditState, "0");
    }
    record->SetTag(FNewItemTag);
    item = record;
    return 0;
}

// ---- loading --------------------------------------------------------------------------

std::string TARU_FLSD_XSGMgr::DoGetFilterSQL(IARU_FLSD_XSGZRQueryCondition* condition) {
    if (!condition) return {};
    const bool exact = condition->GetPreciseQuery();
    auto match = [exact](const std::string& column, const std::string& value) {
        return column + (exact ? "=" + QuotedSQL(value) : " LIKE " + QuotedSQL("%" + value + "%"));
    };
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    const std::string listedId = zzlx ? zzlx->GetSSGSGDZKey() : std::string();
    const std::string ruralId = zzlx ? zzlx->GetNCXYSKey() : std::string();
    // The person's column, or the row of that pseudo-person.
    auto orVirtual = [&](const std::string& column, const std::string& value, const std::string& nsrid) {
        return " AND ((" + match(column, value) + ") OR (t.NSRID=" + QuotedSQL(nsrid) + "))";
    };
    std::string sql;
    if (const std::string gh = condition->GetGH(); !gh.empty()) sql += " AND " + match("n.GH", gh);
    if (const std::string xm = condition->GetXM(); !xm.empty()) {
        if (zzlx && zzlx->GetSSGSGDZMC().find(xm) != std::string::npos) {
            sql += orVirtual("n.XM", xm, listedId);
        } else if (zzlx && zzlx->GetNCXYSMC().find(xm) != std::string::npos) {
            sql += orVirtual("n.XM", xm, ruralId);
        } else {
            sql += " AND " + match("n.XM", xm);
        }
    }
    if (const std::string type = condition->GetZZLX(); !type.empty()) {
        if (zzlx && SameText(type, zzlx->GetDM50())) {
            sql += " AND ((n.ZZLX=" + QuotedSQL(type) + ") OR (t.NSRID IN (" + QuotedSQL(ruralId) + ", " +
                   QuotedSQL(listedId) + ")))";
        } else {
            sql += " AND n.ZZLX=" + QuotedSQL(type);
        }
    }
    if (const std::string zzhm = condition->GetZZHM(); !zzhm.empty()) {
        if (zzlx && SameText(zzhm, zzlx->GetNCXYSZJHM())) {
            sql += orVirtual("n.ZZHM", zzhm, ruralId);
        } else if (zzlx && SameText(zzhm, zzlx->GetSSGSGDZJHM())) {
            sql += orVirtual("n.ZZHM", zzhm, listedId);
        } else {
            sql += " AND " + match("n.ZZHM", zzhm);
        }
    }
    if (const std::string gj = condition->GetGJ(); !gj.empty()) sql += " AND n.GJ=" + QuotedSQL(gj);
    if (const std::string zqzh = condition->GetZQZH(); !zqzh.empty()) sql += " AND " + match("t.ZQZH", zqzh);
    if (const std::string sdyf = condition->GetSDYF(); !sdyf.empty()) sql += " AND t.SDYF=" + QuotedSQL(sdyf);
    return sql;
}

std::string TARU_FLSD_XSGMgr::DoGetLoadSQL(const std::string& params, IARU_FLSD_XSGZRQueryCondition* condition) {
    const bool backup = !GetBaseFuncs()->GetParamValue(params, "SAVEBG").empty();
    std::string sql = FormatSQL(
        "SELECT %s FROM %s t LEFT JOIN ARU_NSRJCXXZB n ON t.KJYWRID=n.KJYWRID and t.NSRID=n.NSRID WHERE "
        "t.KJYWRID=%d %s",
        {"t.*", backup ? GetDBTableBG() : std::string(kTable), GetGlobalAgentID(), DoGetFilterSQL(condition)});
    sql += " and t.SDXM = " + QuotedSQL(FSDXM) + " order by t.rowid asc";
    KV_TRACE(Format("查询SQL:%s", {sql}));
    return sql;
}

namespace {

// The money columns of a load read straight into their properties: the
// stored text parsed as the text conversion parses it, without the copies
// and checks around it. A text that conversion would first clean up (or
// refuse) goes through it as before.
class TMoneyColumns {
public:
    explicit TMoneyColumns(int columns) : props_(size_t(std::max(columns, 0)), nullptr) {}
    void Set(int column, const TPropTable& table, const std::string& propName) {
        const int at = table.IndexOf(propName);
        if (at < 0) return;
        const TPropInfo& p = table.Props[size_t(at)];
        if (p.Kind == TTypeKind::Float && p.IsCurrency && p.PropKind != TBusinessPropKind::Date &&
            p.PropKind != TBusinessPropKind::Time && p.PropKind != TBusinessPropKind::DateTime && p.Access->CanWrite())
            props_[size_t(column)] = &p;
    }
    // True when the column was read (a NULL leaves the value alone).
    bool Load(int column, IBusinessObject& item, IDBFields& fields) const {
        const TPropInfo* p = props_[size_t(column)];
        if (!p) return false;
        IPtr<IDBValue> value = fields.GetField(column);
        if (!value || value->IsNull()) return true;
        const std::string text = value->AsPChar();
        const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
        Currency c;
        if (text.empty() || blank(text.front()) || blank(text.back()) || text.find(',') != std::string::npos ||
            text.find("￥") != std::string::npos || !Currency::TryParse(text, c))
            return false;
        p->Access->SetCurr(item.GetObject(), c);
        return true;
    }

private:
    std::vector<const TPropInfo*> props_;
};

// The rows of a load counted by the engine, which then reads none of their
// columns (the statement reads forward only, so stepping through it to
// count would run it twice); -1 when the count cannot be read.
int CountedRows(const std::string& sql) {
    IPtr<IDBQuery> count = GetGlobalDBMechanism()->NewQuery();
    if (!count->OpenSQL(IncomeCountSQL(sql)) || count->Eof()) return -1;
    const int rows = count->GetFields()->GetField(0)->AsInteger();
    count->Close();
    return rows;
}

}  // namespace

int TARU_FLSD_XSGMgr::DoLoadObjects(IPtr<IARU_FLSD_XSGItems>& records, IARU_FLSD_XSGZRQueryCondition* condition,
                                    const std::string& params, IProgressView* progress,
                                    IARU_FLSD_XSGItems* refused, bool filterByStaff, bool clearFirst) {
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    if (clearFirst) {
        records->Clear();
        ResetTotals();
    }
    IPtr<IARU_FLSD_XSGZRQueryCondition> criteria(condition);
    if (!criteria) criteria = NewQueryCondition();
    view->Start(std::string("正在查询[") + kCaption + "]数据，请稍等", 100, "进度");
    const std::string sql = DoGetLoadSQL(params, criteria.get());
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) return DBFailed(query->GetLastError());
    if (query->Eof()) {
        query->Close();
        FPageInfo->SetRecordCount(0);
        return 0;
    }
    int rowCount = CountedRows(sql);
    if (rowCount < 0) {
        rowCount = 0;
        for (; !query->Eof(); query->Next()) ++rowCount;
        query->First();
    }
    FCounted.reserve(FCounted.size() + size_t(rowCount));

    IPtr<IDBFields> fields = query->GetFields();
    TLoadProps map(&TARU_FLSD_XSGItem::ClassProps());
    const int columns = fields->Count();
    map.Init(columns);
    TMoneyColumns money(columns);
    int sdxmColumn = -1, nsridColumn = -1;
    for (int c = 0; c < columns; ++c) {
        const std::string name = UpperCase(fields->FieldName(c));
        if (name == "SDXM" && sdxmColumn < 0) sdxmColumn = c;
        if (name == "NSRID" && nsridColumn < 0) nsridColumn = c;
        const int described = FColumns->IndexOfFieldName(name);
        if (described < 0) continue;
        map.SetColumn(c, FColumns->GetItem(described)->GetPropName());
        money.Set(c, TARU_FLSD_XSGItem::ClassProps(), FColumns->GetItem(described)->GetPropName());
    }

    const bool all = SameText(GetBaseFuncs()->GetParamValue(params, "option"), "all");
    const int pageSize = std::max(FPageInfo->GetPageSize(), 1);
    const int first = pageSize * (std::max(FPageInfo->GetPageIndex(), 1) - 1) + 1;
    int kept = 0, taken = 0, row = 0;
    for (; !query->Eof(); query->Next()) {
        ++row;
        // The bar and its text follow every hundredth row (and the last),
        // as often as the window gets to show them.
        if (row % 100 == 1 || row == rowCount) {
            view->SetPosition(row);
            view->SetText(Format("正在加载[%s]信息[%d/%d]，请稍等", {kCaption, row, rowCount}));
            view->ProcessMessages();
        }
        if (sdxmColumn < 0 || fields->GetField(sdxmColumn)->GetAsString().empty()) continue;
        IPtr<IARU_FLSD_XSGItem> item;
        if (NewTaxItem(item) != 0) {
            LogError("[TARU_FLSD_XSGMgr.DoLoadObjects]" + FError->GetErrorMsg());
            continue;
        }
        if (!item) {
            FError->SetError(2002008, "未成功创建数据对象！");
            return -1;
        }
        bool keep = true;
        for (int c = 0; c < columns; ++c) {
            if (!money.Load(c, *item, *fields)) map.LoadColumn(c, *item, *fields);
            if (c != nsridColumn) continue;
            const std::string nsrid = fields->GetField(c)->GetAsString();
            if (filterByStaff) {
                if (DoUpdateNsrInfo(nsrid, *item, true) != 0) {
                    keep = false;
                    if (refused) refused->AddTaxItem(item.get());
                }
            } else {
                item->SetNSRID(nsrid);
                item->SetNsr(FLSDPublic().GetNsrItem(nsrid).get());
            }
        }
        if (!keep) continue;
        ++kept;
        if (all || (kept >= first && taken < pageSize)) {
            if (!all) ++taken;
            records->AddTaxItem(item.get());
        }
        CountRow(*item);
    }
    FPageInfo->SetRecordCount(kept);
    query->Close();
    return 0;
}

int TARU_FLSD_XSGMgr::LoadObjects(IARU_FLSD_XSGZRQueryCondition* condition, IPtr<IARU_FLSD_XSGItems>& records,
                                  IARU_FLSD_XSGItems* refused, IProgressView* progress, const std::string& params,
                                  bool filterByStaff, bool clearFirst) {
    KV_TRACE("TARU_FLSD_XSGMgr.LoadObjects");
    try {
        FError->Clear();
        if (!EnsureInit()) return -1;
        if (!records) records = NewTaxItems();
        return DoLoadObjects(records, condition, params, progress, refused, filterByStaff, clearFirst);
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.LoadObjects", e);
    }
}

int TARU_FLSD_XSGMgr::QueryObjects(IARU_FLSD_XSGZRQueryCondition* condition, IPtr<IARU_FLSD_XSGItems>& records,
                                   IProgressView* progress, const std::string&, IPtr<IARU_FLSD_XSGItems>& refused) {
    KV_TRACE("TARU_FLSD_XSGMgr.QueryObjects");
    try {
        FError->Clear();
        if (!EnsureInit()) return -1;
        if (!records) records = NewTaxItems();
        IPtr<IARU_XSGZR_DeclareManager> declaration = GetXSGZRDeclareManager();
        declaration->GetDeclareInfo();
        const bool filter = !declaration->IsDeclared();
        return DoLoadObjects(records, condition, "", progress, refused.get(), filter, true);
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.QueryObjects", e);
    }
}

int TARU_FLSD_XSGMgr::VerifyObject(IARU_FLSD_XSGItem* item, std::string& caption) {
    KV_TRACE("TARU_FLSD_XSGMgr.VerifyObject");
    try {
        FError->Clear();
        caption.clear();
        if (!EnsureInit()) return -1;
        if (!item) throw Exception("没有要校验的记录。");
        std::string prop;
        const int result = item->Verify(prop);
        if (result != 0) {
            caption = FColumns->CaptionByPropName(prop);
            FError->SetError(item->GetLastError()->GetErrorCode(), item->GetLastError()->GetErrorMsg());
        }
        return result;
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.VerifyObject", e);
    }
}

// ---- staff ----------------------------------------------------------------------------

TARU_FLSD_XSGMgr::TVirtualKeys TARU_FLSD_XSGMgr::VirtualKeys() {
    TVirtualKeys keys;
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    if (!zzlx) return keys;
    keys.Known = true;
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    keys.ListedCount = agent && agent->GetSFSS();
    keys.Listed = zzlx->GetSSGSGDZKey();
    keys.Rural = zzlx->GetNCXYSKey();
    keys.Group = zzlx->GetHZSBKey();
    return keys;
}

IPtr<INsrItem> TARU_FLSD_XSGMgr::VirtualNsr(const std::string& key) { return VirtualNsr(key, VirtualKeys()); }

IPtr<INsrItem> TARU_FLSD_XSGMgr::VirtualNsr(const std::string& key, const TVirtualKeys& keys) {
    IPtr<INsrItem> nsr;
    if (!keys.Known) return nsr;
    const bool listed = keys.ListedCount && SameText(key, keys.Listed);
    if (listed || SameText(key, keys.Rural) || SameText(key, keys.Group)) FindTaxItemNsr(key, nsr);
    return nsr;
}

int TARU_FLSD_XSGMgr::DoUpdateNsrInfo(const std::string& key, IARU_FLSD_XSGItem& item, bool byNsrid) {
    auto fail = [&](int code, const std::string& message) {
        FError->SetError(code, message);
        item.GetLastError()->SetError(code, message);
        return -1;
    };
    if (IPtr<INsrItem> group = VirtualNsr(key)) {
        item.SetZZLX(group->GetZZLX());
        item.SetZZHM(group->GetZZHM());
        item.SetXM(group->GetXM());
        item.SetNSRID(key);
        return 0;
    }
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    int index = -1;
    std::string zzhm;
    if (byNsrid) {
        index = staff->IndexOfNSRID(key);
    } else {
        const size_t cut = key.find('_');
        const std::string zzlx = cut == std::string::npos ? key : key.substr(0, cut);
        zzhm = cut == std::string::npos ? std::string() : key.substr(cut + 1);
        if (zzlx.empty() || zzhm.empty()) return fail(2002046, "证件类型[或证件号码]不符合校验规则，请检查。");
        index = staff->IndexOfZZLXZZHM(zzlx, zzhm);
    }
    IPtr<INsrItem> nsr = index >= 0 ? staff->GetNsrItem(index) : nullptr;
    if (!nsr) return fail(2002022, Format("当前企业没有证件号码为[%s]的人员信息，请检查。", {zzhm}));
    item.SetNsr(nsr.get());
    if (DoFilterNsr(*nsr) != 0) {
        item.GetLastError()->SetError(FError->GetErrorCode(), FError->GetErrorMsg());
        return -1;
    }
    return 0;
}

int TARU_FLSD_XSGMgr::DoFilterNsr(INsrItem& nsr) {
    if (FLSDPublic().GetSDYF() >= FLSDPublic().GetKJYF() && nsr.GetNSRZT() != 0) {
        FError->SetError(2002023, "状态不能为[非正常]。");
        return -1;
    }
    return 0;
}

// ---- the month's totals and the blocked persons -----------------------------------

int TARU_FLSD_XSGMgr::QueryTotalInfo() {
    KV_TRACE("TARU_FLSD_XSGMgr.QueryTotalInfo");
    ResetTotals();
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    const std::string sql = FormatSQL("SELECT NSRID,SRE,YNSE,SJYNSE from ARU_FLSD_XSGZRSDB where KJYWRID=%d and SDYF=%q",
                                      {GetGlobalAgentID(), FLSDPublic().GetSDYF()});
    if (!query->OpenSQL(sql)) return DBFailed(query->GetLastError());
    // The staff check's failures are not the caller's: keep its error as it is.
    IPtr<IErrorInfo> kept = NewModuleErrorInfo();
    kept->Assign(FError.get());
    // The staff check of each row as the load makes it, without making the
    // row's record: a group pseudo-person, or a person of the register
    // whom the status check lets through.
    const TVirtualKeys keys = VirtualKeys();
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    FCounted.reserve(size_t(std::max(staff->GetCount(), 0)));
    // DoFilterNsr's test, its months read once for the month's rows.
    const bool statusChecked = FLSDPublic().GetSDYF() >= FLSDPublic().GetKJYF();
    IPtr<IDBFields> fields = query->GetFields();
    IPtr<IDBValue> nsridValue = fields->GetField(0), sre = fields->GetField(1), ynse = fields->GetField(2),
                   sjynse = fields->GetField(3);
    for (; !query->Eof(); query->Next()) {
        const std::string nsrid = nsridValue->GetAsString();
        if (!VirtualNsr(nsrid, keys)) {
            const int index = staff->IndexOfNSRID(nsrid);
            IPtr<INsrItem> nsr = index >= 0 ? staff->GetNsrItem(index) : nullptr;
            if (!nsr || (statusChecked && nsr->GetNSRZT() != 0)) continue;
        }
        CountRow(nsrid, sre->AsCurrency(), ynse->AsCurrency(), sjynse->AsCurrency());
    }
    query->Close();
    FError->Assign(kept.get());
    return 0;
}

int TARU_FLSD_XSGMgr::LoadNsrByOption(IPtr<INsrItems>& staff, bool clearFirst, IProgressView* progress, int option,
                                      const std::string& sdyf) {
    KV_TRACE("TARU_FLSD_XSGMgr.LoadNsrByOption");
    try {
        FError->Clear();
        if (option != 5) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        return DoLoadNsrUnNormal(staff, clearFirst, *view, sdyf);
    } catch (const std::exception& e) {
        return Failed("TARU_FLSD_XSGMgr.LoadNsrByOption", e);
    }
}

int TARU_FLSD_XSGMgr::DoLoadNsrUnNormal(IPtr<INsrItems>& staff, bool clearFirst, IProgressView& view,
                                        const std::string& sdyf) {
    IPtr<ITaxNsrManager> manager = GetTaxNsrManager();
    if (!staff) staff = manager->NewNsrItems();
    if (clearFirst) staff->Clear();
    view.Start(std::string("查询[") + kCaption + "]纳税人非正常数据", 100, "进度");
    // The month's persons (first half of the view).
    const std::string month = sdyf.empty() ? FLSDPublic().GetSDYF() : sdyf;
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    const std::string sql = FormatSQL("SELECT NSRID FROM %s WHERE KJYWRID=%d AND SDYF=%q %s",
                                      {std::string(kTable), GetGlobalAgentID(), month,
                                       FormatSQL(" AND SDXM = %q", {FSDXM})});
    if (!query->OpenSQL(sql)) {
        FError->SetError(2002025, Format("查询[%s]表[%s]所得月份的明细数据出错。", {std::string(kTable), month}));
        return -1;
    }
    std::vector<std::string> nsrids;
    std::unordered_set<std::string> seen;
    int row = 0;
    for (; !query->Eof(); query->Next()) {
        ++row;
        view.SetText(Format("正在校验[%s]所得月份的明细数据[%d/%d]，请稍等", {month, row, row}));
        const std::string nsrid = query->GetFields()->GetField(0)->GetAsString();
        if (seen.insert(nsrid).second) nsrids.push_back(nsrid);
    }
    query->Close();
    view.SetPosition(50);
    // Those of them the staff check refuses (second half).
    IPtr<INsrItems> loaded = manager->GetNsrItems();
    const IPtr<IErrorInfo> kept = NewModuleErrorInfo();
    kept->Assign(FError.get());
    for (const std::string& nsrid : nsrids) {
        const int index = loaded->IndexOfNSRID(nsrid);
        if (index < 0) continue;
        IPtr<INsrItem> nsr = loaded->GetNsrItem(index);
        if (nsr && DoFilterNsr(*nsr) != 0) staff->Add(nsr.get());
    }
    FError->Assign(kept.get());
    view.SetPosition(100);
    return 0;
}

}  // namespace kv
