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

std::string TARU_FLSD_XSGMgr::DoGetFilterSQL(IARU_FLSD_XSGZRQueryCondition* condition, bool& joinNsr) {
    joinNsr = false;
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
    // The criteria so far are the staff register's.
    joinNsr = !sql.empty();
    if (const std::string zqzh = condition->GetZQZH(); !zqzh.empty()) sql += " AND " + match("t.ZQZH", zqzh);
    if (const std::string sdyf = condition->GetSDYF(); !sdyf.empty()) sql += " AND t.SDYF=" + QuotedSQL(sdyf);
    return sql;
}

std::string TARU_FLSD_XSGMgr::DoGetLoadSQL(const std::string& params, IARU_FLSD_XSGZRQueryCondition* condition) {
    const bool backup = !GetBaseFuncs()->GetParamValue(params, "SAVEBG").empty();
    bool joinNsr = false;
    const std::string filter = DoGetFilterSQL(condition, joinNsr);
    // The staff register is joined only for its criteria: its key gives a
    // row at most one person, so the join adds no row, but it costs a
    // search of the register for every row (twice, with the count).
    const std::string join = joinNsr ? " LEFT JOIN ARU_NSRJCXXZB n ON t.KJYWRID=n.KJYWRID and t.NSRID=n.NSRID" : "";
    std::string sql = FormatSQL("SELECT %s FROM %s t%s WHERE t.KJYWRID=%d %s",
                                {"t.*", backup ? GetDBTableBG() : std::string(kTable), join, GetGlobalAgentID(), filter});
    sql += " and t.SDXM = " + QuotedSQL(FSDXM) + " order by t.rowid asc";
    KV_TRACE(Format("查询SQL:%s", {sql}));
    return sql;
}

namespace {

// The columns of a load, found once for its statement: each column's value
// object (which follows the cursor) and the record property it fills. A
// text property takes the stored text as it stands, as the record's text
// conversion stores it. A money column whose text is a plain number is
// parsed in place, without the copies and checks around the conversion; a
// text the conversion would first clean up (or refuse) goes through it, as
// every other column does (which raises why a text cannot be stored). NULL
// leaves the value as the new record has it.
class TLoadColumns {
public:
    TLoadColumns(IDBFields& fields, IColumnInfos& described, const TPropTable& props) : props_(props) {
        const int count = fields.Count();
        columns_.resize(size_t(std::max(count, 0)));
        for (int c = 0; c < count; ++c) {
            TColumn& column = columns_[size_t(c)];
            column.Name = UpperCase(fields.FieldName(c));
            column.Value = fields.GetField(c);
            const int at = described.IndexOfFieldName(column.Name);
            if (at >= 0) Describe(column, props.IndexOf(described.GetItem(at)->GetPropName()));
        }
    }
    int Count() const { return int(columns_.size()); }
    // The first column of the field name (upper case); -1 when none.
    int Find(const char* name) const {
        for (size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c].Name == name) return int(c);
        return -1;
    }
    // The first column that fills the property; -1 when none.
    int ColumnOfProp(const char* prop) const {
        for (size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c].Prop && columns_[c].Prop->Name == prop) return int(c);
        return -1;
    }
    IDBValue& Value(int column) const { return *columns_[size_t(column)].Value; }
    // The engine reads an empty text of NULL: only an empty one is asked
    // whether it is NULL.
    void Load(int column, IBusinessObject& item) const {
        const TColumn& c = columns_[size_t(column)];
        if (c.Fill == TFill::None || !c.Value) return;
        if (c.Fill == TFill::Money) {
            const char* text = c.Value->AsPChar();
            if (!*text && c.Value->IsNull()) return;
            if (!LoadMoney(c, text, item)) item.SetPropAsText(c.Index, c.Value->GetAsString());
            return;
        }
        std::string text = c.Value->GetAsString();
        if (text.empty() && c.Value->IsNull()) return;
        if (c.Fill == TFill::Text)
            c.Prop->Access->SetStr(item.GetObject(), text);
        else
            item.SetPropAsText(c.Index, text);
    }

private:
    enum class TFill { None, Text, Money, Converted };
    struct TColumn {
        std::string Name;
        IPtr<IDBValue> Value;
        TFill Fill = TFill::None;
        int Index = -1;
        const TPropInfo* Prop = nullptr;
    };
    void Describe(TColumn& c, int index) const {
        if (index < 0) return;
        const TPropInfo& p = props_.Props[size_t(index)];
        c.Index = index;
        c.Prop = &p;
        c.Fill = TFill::Converted;
        if (!p.Access->CanWrite()) return;
        if (p.Kind == TTypeKind::Char || p.Kind == TTypeKind::String || p.Kind == TTypeKind::WChar ||
            p.Kind == TTypeKind::WString)
            c.Fill = TFill::Text;
        else if (p.Kind == TTypeKind::Float && p.IsCurrency && p.PropKind != TBusinessPropKind::Date &&
                 p.PropKind != TBusinessPropKind::Time && p.PropKind != TBusinessPropKind::DateTime)
            c.Fill = TFill::Money;
    }
    // True when the text was a plain number and is stored.
    static bool LoadMoney(const TColumn& c, const std::string& text, IBusinessObject& item) {
        const auto blank = [](char ch) { return static_cast<unsigned char>(ch) <= ' '; };
        Currency money;
        if (text.empty() || blank(text.front()) || blank(text.back()) || text.find(',') != std::string::npos ||
            text.find("￥") != std::string::npos || !Currency::TryParse(text, money))
            return false;
        c.Prop->Access->SetCurr(item.GetObject(), money);
        return true;
    }

    const TPropTable& props_;
    std::vector<TColumn> columns_;
};

// The records of a load's rows. The first is the manager's own new record;
// each one after it a copy of what that record was when made (the agent,
// the months, the period, the rate and the tag, which the manager's making
// reads again for every row), the manager's error cleared as its making
// clears it, and a new WYID only for a row that stores none. Where the
// manager's record is not the module's own, every row's is the manager's.
class TLoadRecords {
public:
    TLoadRecords(TARU_FLSD_XSGMgr& manager, const TLoadColumns& stored)
        : manager_(manager), wyidColumn_(stored.ColumnOfProp("WYID")), stored_(stored) {}
    // 0 and the new record of the current row, else as NewTaxItem.
    int Make(IPtr<IARU_FLSD_XSGItem>& item) {
        if (!like_) {
            const int result = manager_.NewTaxItem(item);
            if (result == 0 && item)
                if (auto* own = dynamic_cast<TARU_FLSD_XSGItem*>(item->GetObject())) like_ = own->NewRowLike();
            return result;
        }
        manager_.GetLastError()->Clear();
        IPtr<TARU_FLSD_XSGItem> record = like_->NewRowLike();
        if (wyidColumn_ < 0 || stored_.Value(wyidColumn_).IsNull()) record->GiveNewWYID();
        item = record;
        return 0;
    }

private:
    TARU_FLSD_XSGMgr& manager_;
    const int wyidColumn_;
    const TLoadColumns& stored_;
    IPtr<TARU_FLSD_XSGItem> like_;
};

// The staff records of a load's rows without the staff check, as
// FLSDPublic().GetNsrItem finds them, the register asked for once at the
// first row; where it cannot be had, each row asks as GetNsrItem does.
class TLoadPersons {
public:
    IPtr<INsrItem> Of(const std::string& nsrid) {
        if (!asked_) {
            asked_ = true;
            std::string failure;
            if (IPtr<ITaxNsrManager> manager = GetTaxNsrManager(); manager && !manager->TryGetNsrItems(staff_, failure))
                staff_ = nullptr;
        }
        if (!staff_) return FLSDPublic().GetNsrItem(nsrid);
        const int index = staff_->IndexOfNSRID(nsrid);
        return index >= 0 ? staff_->GetNsrItem(index) : FLSDPublic().MakeVirtualNsr(nsrid);
    }

private:
    bool asked_ = false;
    IPtr<INsrItems> staff_;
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
    const TLoadColumns stored(*fields, *FColumns, TARU_FLSD_XSGItem::ClassProps());
    const int columns = stored.Count(), sdxmColumn = stored.Find("SDXM"), nsridColumn = stored.Find("NSRID");

    const bool all = SameText(GetBaseFuncs()->GetParamValue(params, "option"), "all");
    const int pageSize = std::max(FPageInfo->GetPageSize(), 1);
    const int first = pageSize * (std::max(FPageInfo->GetPageIndex(), 1) - 1) + 1;
    int kept = 0, taken = 0, row = 0;
    TLoadRecords made(*this, stored);
    TLoadPersons persons;
    for (; !query->Eof(); query->Next()) {
        ++row;
        // The bar and its text follow every hundredth row (and the last),
        // as often as the window gets to show them.
        if (row % 100 == 1 || row == rowCount) {
            view->SetPosition(row);
            view->SetText(Format("正在加载[%s]信息[%d/%d]，请稍等", {kCaption, row, rowCount}));
            view->ProcessMessages();
        }
        if (sdxmColumn < 0 || stored.Value(sdxmColumn).GetAsString().empty()) continue;
        IPtr<IARU_FLSD_XSGItem> item;
        if (made.Make(item) != 0) {
            LogError("[TARU_FLSD_XSGMgr.DoLoadObjects]" + FError->GetErrorMsg());
            continue;
        }
        if (!item) {
            FError->SetError(2002008, "未成功创建数据对象！");
            return -1;
        }
        bool keep = true;
        for (int c = 0; c < columns; ++c) {
            stored.Load(c, *item);
            if (c != nsridColumn) continue;
            const std::string nsrid = stored.Value(c).GetAsString();
            if (filterByStaff) {
                if (DoUpdateNsrInfo(nsrid, *item, true) != 0) {
                    keep = false;
                    if (refused) refused->AddTaxItem(item.get());
                }
            } else {
                item->SetNSRID(nsrid);
                item->SetNsr(persons.Of(nsrid).get());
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
