#include "PersonManager.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "DeductionStore.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"
#include "f_ZXFJKCViewHelpers.h"

namespace kvhost::deduction {

// ---- pages ---------------------------------------------------------------

TPersonPages::TPersonPages() : error_(NewModuleErrorInfo()) {}

bool TPersonPages::Start(int recordCount, TLoader loader, IItems* page) {
    recordCount_ = recordCount;
    loader_ = std::move(loader);
    page_ = page;
    pageIndex_ = 0;
    ends_.clear();
    return Load(recordCount_ > 0 ? 1 : 0);
}

int TPersonPages::GetPageCount() { return pageSize_ > 0 ? (recordCount_ + pageSize_ - 1) / pageSize_ : 0; }

bool TPersonPages::Load(int index) {
    if (!page_) return false;
    page_->Clear();
    pageIndex_ = index;
    if (index < 1 || !loader_) return true;
    from_ = (index - 1) * pageSize_;
    to_ = std::min(recordCount_, from_ + pageSize_);
    error_->Clear();
    // The nearest page before this one whose key is known; the pages read
    // after this one may have moved with its rows.
    ends_.erase(ends_.lower_bound(index), ends_.end());
    TPageStart start;
    start.Skip = from_;
    if (!ends_.empty()) {
        const auto& [read, key] = *ends_.rbegin();
        start = key;
        start.Skip = (index - 1 - read) * pageSize_;
    }
    if (const int afterPage = recordCount_ - to_; afterPage < start.Skip) {
        start = TPageStart{};
        start.FromEnd = true;
        start.Skip = afterPage;
    }
    TPageStart end;
    if (loader_(start, start.FromEnd ? to_ - from_ : pageSize_, *page_, end)) {
        if (end.After) ends_[index] = end;
        return true;
    }
    error_->SetError(2002007, "读取专项附加扣除人员出错。");
    return false;
}

void TPersonPages::RebuildPage() {
    // Rows were deleted or changed: the keys of this page and after are stale.
    ends_.erase(ends_.lower_bound(pageIndex_), ends_.end());
    Load(pageIndex_);
}

void TPersonPages::SetPageIndex(int index) {
    index = std::clamp(index, GetPageCount() > 0 ? 1 : 0, GetPageCount());
    if (index != pageIndex_) Load(index);
}

void TPersonPages::SetPageSize(int size) {
    if (size < 1 || size == pageSize_) return;
    pageSize_ = size;
    ends_.clear();
    if (page_ && pageIndex_ > 0) Load(1);
}

int TPersonPages::Init(IItems*, IItems* pageItems, int pageSize) {
    page_ = pageItems;
    if (pageSize > 0) pageSize_ = pageSize;
    return 0;
}

int TPersonPages::InitNew(IItems*, int pageSize) {
    if (pageSize > 0) pageSize_ = pageSize;
    return 0;
}

bool TPersonPages::NextPage() {
    if (IsLastPage()) return false;
    return Load(pageIndex_ + 1);
}

bool TPersonPages::PriorPage() {
    if (IsFirstPage()) return false;
    return Load(pageIndex_ - 1);
}

// ---- list ------------------------------------------------------------------

namespace {

constexpr const char* kSaveInsert = "INSERT";
constexpr const char* kSaveUpdate = "UPDATE";
constexpr const char* kSaveDelete = "DELETE";

// The person list's columns beside the staff fields: the item count of each kind.
std::string CountColumns() {
    struct TCount {
        const char* Table;
        const char* Alias;
        const char* Extra;
    };
    static const TCount counts[] = {{"ARU_ZXFJKC_ZNJYMXB", "ZNJY", ""},  {"ARU_ZXFJKC_JXJYMXB", "JXJY", ""},
                                    {"ARU_ZXFJKC_ZFDKZCMXB", "ZFDK", ""}, {"ARU_ZXFJKC_ZFZJZCMXB", "FWZJ", ""},
                                    {"ARU_ZXFJKC_SYLRMXB", "SYLR", " AND M.MXLX = 0"},
                                    {"ARU_ZXFJKC_YYZHMXB", "YYZH", ""}};
    std::string sql;
    for (const TCount& c : counts)
        sql += std::string(", (SELECT COUNT(*) FROM ") + c.Table +
               " M WHERE M.KJYWRID = Z.KJYWRID AND M.BSND = Z.BSND AND M.NSRID = Z.NSRID AND IFNULL(M.CZBZ, 0) <> 2" +
               c.Extra + ") AS " + c.Alias;
    return sql;
}

// The searched texts are bound, never written into the statement: a
// statement that fails is logged, and a name or ID number must not be.
struct TListFilter {
    std::string Where;
    std::vector<std::string> Texts;

    bool Open(IDBQuery& query, const std::string& sql) const {
        query.SetSQL(sql);
        for (size_t i = 0; i < Texts.size(); ++i) query.GetParams()->SetText(int(i) + 1, Texts[i]);
        return query.Open();
    }
};

TListFilter ListWhere(int agent, IARU_ZXFJKC_ZRRXXQueryCondition& condition) {
    TListFilter filter;
    std::string& where = filter.Where;
    where = FormatSQL(" WHERE Z.KJYWRID = %d AND Z.BSND = %q", {agent, Trim(condition.GetKCND())});
    const std::pair<const char*, std::string> texts[] = {
        {"N.GH", Trim(condition.GetGH())}, {"N.XM", Trim(condition.GetXM())}, {"N.ZZHM", Trim(condition.GetZZHM())}};
    for (const auto& [column, text] : texts)
        if (!text.empty()) {
            where += std::string(" AND INSTR(") + column + ", ?) > 0";
            filter.Texts.push_back(text);
        }
    std::string states;
    for (int sbbz : {0, 1, 2, 3, 5})
        if (condition.GetState(sbbz)) states += (states.empty() ? "" : ",") + IntToStr(sbbz);
    where += states.empty() ? " AND 1 = 0" : " AND IFNULL(Z.SBBZ, 0) IN (" + states + ")";
    return filter;
}

constexpr const char* kListFrom =
    " FROM ARU_ZXFJKC_ZRRXXB Z JOIN ARU_NSRJCXXZB N ON N.KJYWRID = Z.KJYWRID AND N.NSRID = Z.NSRID";

// The rows come in the order of the staff number's index, so the engine
// stops at the page's end and makes the item counts for its persons only; a
// page after a key walks the index from that key on, a page from the end
// walks it backwards (its rows come last first).
std::string PageSQL(const std::string& where, const TPageStart& start, int limit) {
    std::string page = "SELECT Z.KJYWRID, Z.BSND, Z.NSRID, Z.SBBZ, Z.GXSJ, Z.FKXX, N.GH, N.XM, N.ZZLX, N.ZZHM" +
                       CountColumns() + kListFrom + where;
    if (start.After) page += " AND (N.GH, N.NSRID) > (?, ?)";
    page += start.FromEnd ? " ORDER BY N.GH DESC, N.NSRID DESC" : " ORDER BY N.GH, N.NSRID";
    page += FormatSQL(" LIMIT %d", {limit});
    if (start.Skip > 0) page += FormatSQL(" OFFSET %d", {start.Skip});
    return page;
}

IPtr<INsrItem> StaffRecord(ITaxNsrManager& staff, IDBFields& fields) {
    IPtr<INsrItem> nsr = staff.NewNsrItem();
    nsr->SetNSRID(fields.FieldByName("NSRID")->GetAsString());
    nsr->SetGH(fields.FieldByName("GH")->GetAsString());
    nsr->SetXM(fields.FieldByName("XM")->GetAsString());
    nsr->SetZZLX(fields.FieldByName("ZZLX")->GetAsString());
    nsr->SetZZHM(fields.FieldByName("ZZHM")->GetAsString());
    return nsr;
}

// The list's item count of a kind: its index among the counts, -1 for none.
int CountSlot(TKind kind) {
    switch (kind) {
        case TKind::ZNJY: return 0;
        case TKind::JXJY: return 1;
        case TKind::ZFDK: return 2;
        case TKind::ZFZJ: return 3;
        case TKind::SYLR: return 4;
        case TKind::YYZH: return 5;
        case TKind::DBYL: return -1;
    }
    return -1;
}

// The rows not deleted; of the elderly the supported persons only.
int ActiveRows(TMainRecord& record, TKind kind) {
    int count = 0;
    const size_t sections = kind == TKind::SYLR ? 1 : record.SectionCount();
    for (size_t s = 0; s < sections; ++s)
        for (int i = 0; i < record.Section(s)->GetCount(); ++i)
            count += record.Section(s)->GetMXB(i)->GetOpMark() != 2 ? 1 : 0;
    return count;
}

}  // namespace

TPersonManager::TPersonManager() : pages_(New<TPersonPages>()) {}

IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> TPersonManager::NewQueryCondition() {
    IPtr<TPersonCondition> c = New<TPersonCondition>();
    return IPtr<IARU_ZXFJKC_ZRRXXQueryCondition>(static_cast<IARU_ZXFJKC_ZRRXXQueryCondition*>(c.get()));
}

IPtr<IARU_ZXFJKC_ZRRXXItems> TPersonManager::NewItems() {
    IPtr<TPersonRecords> items = New<TPersonRecords>();
    return IPtr<IARU_ZXFJKC_ZRRXXItems>(static_cast<IARU_ZXFJKC_ZRRXXItems*>(items.get()));
}

IPtr<IARU_ZXFJKC_ZRRXXItem> TPersonManager::NewItem() {
    IPtr<TPersonRecord> item = New<TPersonRecord>();
    return IPtr<IARU_ZXFJKC_ZRRXXItem>(static_cast<IARU_ZXFJKC_ZRRXXItem*>(item.get()));
}

int TPersonManager::PrepareLoad(int& value) {
    return Guarded("TPersonManager.PrepareLoad", [&] {
        TDeductionStore store;
        IPtr<IDBQuery> query = store.DB().NewQuery();
        const std::string sql = FormatSQL("SELECT COUNT(*) AS N FROM ARU_ZXFJKC_ZRRXXB WHERE KJYWRID = %d", {store.Agent()});
        if (!query->OpenSQL(sql)) return Fail("查询专项附加扣除人员出错：" + query->GetLastError(), 2002007);
        value = query->GetFields()->FieldByName("N")->AsInteger();
        return 0;
    });
}

std::string PersonListPageSQL(int agent, IARU_ZXFJKC_ZRRXXQueryCondition& condition, const TPageStart& start,
                              int limit) {
    return PageSQL(ListWhere(agent, condition).Where, start, limit);
}

int TPersonManager::LoadData(IPtr<IARU_ZXFJKC_ZRRXXItems>& items, IARU_ZXFJKC_ZRRXXQueryCondition* condition,
                             IProgressView*) {
    return Guarded("TPersonManager.LoadData", [&] {
        if (!condition || Trim(condition->GetKCND()).empty()) return Fail("请选择扣除年度。");
        if (!items) items = NewItems();
        TDeductionStore store;
        const TListFilter filter = ListWhere(store.Agent(), *condition);
        IPtr<IDBMechanism> db(&store.DB());
        IPtr<IDBQuery> query = db->NewQuery();
        const std::string count = std::string("SELECT COUNT(*) AS N") + kListFrom + filter.Where;
        if (!filter.Open(*query, count)) return Fail("查询专项附加扣除人员出错：" + query->GetLastError(), 2002007);
        const int records = query->GetFields()->FieldByName("N")->AsInteger();
        query->Close();
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        if (!staff) return Fail("创建纳税人管理接口失败！");
        const std::string year = Trim(condition->GetKCND());
        auto failure = std::make_shared<std::string>();
        auto loader = [db, staff, year, filter, failure](const TPageStart& start, int limit, IItems& items,
                                                         TPageStart& end) {
            IPtr<IDBQuery> q = db->NewQuery();
            const std::string sql = PageSQL(filter.Where, start, limit);
            TListFilter paged = filter;
            if (start.After) paged.Texts.insert(paged.Texts.end(), {start.GH, start.NsrId});
            if (!paged.Open(*q, sql)) {
                LogSQLError(sql, q->GetLastError());
                *failure = q->GetLastError();
                return false;
            }
            IPtr<IDBFields> f = q->GetFields();
            std::vector<IPtr<TPersonRecord>> read;
            for (; !q->Eof(); q->Next()) {
                IPtr<TPersonRecord> person = New<TPersonRecord>();
                person->SetKCND(year);
                person->SetNsrItem(StaffRecord(*staff, *f).get());
                int32_t counts[6];
                int i = 0;
                for (const char* kind : {"ZNJY", "JXJY", "ZFDK", "FWZJ", "SYLR", "YYZH"})
                    counts[i++] = f->FieldByName(kind)->AsInteger();
                person->SetListValues(f->FieldByName("SBBZ")->AsInteger(), f->FieldByName("GXSJ")->GetAsString(),
                                      f->FieldByName("FKXX")->GetAsString(), counts);
                // A missing staff number compares to nothing: the page after
                // it is counted from an earlier key. The page's last row is
                // the first read from the end.
                if (!start.FromEnd || read.empty()) {
                    IPtr<IDBValue> gh = f->FieldByName("GH");
                    end.After = !gh->IsNull();
                    end.GH = gh->GetAsString();
                    end.NsrId = f->FieldByName("NSRID")->GetAsString();
                }
                read.push_back(std::move(person));
            }
            if (start.FromEnd) std::reverse(read.begin(), read.end());
            for (const IPtr<TPersonRecord>& person : read) items.Add(static_cast<IARU_ZXFJKC_ZRRXXItem*>(person.get()));
            return true;
        };
        if (!sized_) {
            // The view sets a page size of its own later; a setting that is
            // no number leaves the default.
            try {
                pages_->SetPageSize(GetZXFJKCPageSize());
            } catch (const EConvertError& e) {
                LogMethodError("TPersonManager.LoadData", e);
            }
            sized_ = true;
        }
        items_ = items;
        if (!pages_->Start(records, loader, items.get())) return Fail("查询专项附加扣除人员出错：" + *failure, 2002007);
        return 0;
    });
}

int TPersonManager::LoadItem(const std::string& KCND, INsrItem* nsr, IPtr<IARU_ZXFJKC_ZRRXXItem>& item) {
    return Guarded("TPersonManager.LoadItem", [&] {
        if (!nsr) return Fail("纳税人信息不完整，不能读取专项附加扣除信息。");
        std::map<std::string, IPtr<TPersonRecord>> records;
        if (LoadItems(KCND, {IPtr<INsrItem>(nsr)}, records) != 0) return -1;
        item = IPtr<IARU_ZXFJKC_ZRRXXItem>(static_cast<IARU_ZXFJKC_ZRRXXItem*>(records.begin()->second.get()));
        return 0;
    });
}

int TPersonManager::LoadItems(const std::string& KCND, const std::vector<IPtr<INsrItem>>& persons,
                              std::map<std::string, IPtr<TPersonRecord>>& records) {
    TDeductionStore store;
    std::map<std::string, INsrItem*> byId;
    for (const IPtr<INsrItem>& nsr : persons)
        if (nsr) byId.insert_or_assign(byId.end(), nsr->GetNSRID(), nsr.get());  // mostly listed in key order
    // Each person's record with its row counts, in the order of the keys
    // (byId's, not copied): the lists below come in the persons' order and
    // are walked beside it, not looked up.
    struct TLoaded {
        const std::string* NsrId;
        TPersonRecord* Record;
        int32_t Counts[6];
        bool Stated;  // its list values read
    };
    std::vector<TLoaded> loaded;
    loaded.reserve(byId.size());
    for (const auto& [nsrid, nsr] : byId) {
        IPtr<TPersonRecord> person = New<TPersonRecord>();
        person->SetKCND(KCND);
        person->SetNsrItem(nsr);
        records.insert_or_assign(records.end(), nsrid, person);
        loaded.push_back(TLoaded{&nsrid, person.get(), {0, 0, 0, 0, 0, 0}, false});
    }
    const auto walk = [&loaded](const auto& byPerson, auto&& take) {
        auto at = loaded.begin();
        for (const auto& [nsrid, item] : byPerson) {
            while (at != loaded.end() && *at->NsrId < nsrid) ++at;
            if (at != loaded.end() && *at->NsrId == nsrid) take(*at, item);
        }
    };
    // The entry after the last one found is tried first, as TKeyWalker does.
    auto next = loaded.begin();
    const auto loadedOf = [&loaded, &next](const std::string& nsrid) -> TLoaded* {
        auto at = next != loaded.end() && *next->NsrId == nsrid
                      ? next
                      : std::lower_bound(loaded.begin(), loaded.end(), nsrid,
                                         [](const TLoaded& l, const std::string& id) { return *l.NsrId < id; });
        next = at;
        if (at == loaded.end() || *at->NsrId != nsrid) return nullptr;
        ++next;
        return &*at;
    };
    std::string error;
    for (TKind kind : AllKinds()) {
        std::map<std::string, IPtr<TMainRecord>> mains;
        if (!store.LoadMainsOfYear(kind, KCND, byId, mains, error)) return Fail(error, 2002007);
        const int slot = CountSlot(kind);
        walk(mains, [&](TLoaded& person, const IPtr<TMainRecord>& record) {
            person.Record->SetMain(kind, static_cast<IARU_ZXFJKC_SBZB*>(record.get()));
            if (slot >= 0) person.Counts[slot] = ActiveRows(*record, kind);
        });
    }
    std::map<std::string, IPtr<TFamilyRecord>> families;
    if (!store.LoadFamiliesOfYear(KCND, byId, families, error)) return Fail(error, 2002007);
    walk(families, [](TLoaded& person, const IPtr<TFamilyRecord>& family) { person.Record->SetJTCYItem(family.get()); });
    IPtr<IDBQuery> query = store.DB().NewQuery();
    const std::string sql = FormatSQL("SELECT NSRID, SBBZ, GXSJ, FKXX FROM ARU_ZXFJKC_ZRRXXB WHERE KJYWRID = %d AND "
                                      "BSND = %q",
                                      {store.Agent(), KCND}) +
                            (byId.size() == 1 ? FormatSQL(" AND NSRID = %q", {byId.begin()->first}) : std::string());
    if (!query->OpenSQL(sql))
        return Fail("查询专项附加扣除人员出错：" + query->GetLastError(), 2002007);
    for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next()) {
        TLoaded* person = loadedOf(f->GetField(0)->GetAsString());
        if (!person) continue;
        person->Record->SetListValues(f->GetField(1)->AsInteger(), f->GetField(2)->GetAsString(),
                                      f->GetField(3)->GetAsString(), person->Counts);
        person->Stated = true;
    }
    for (TLoaded& person : loaded)
        if (!person.Stated) person.Record->SetListValues(0, "", "", person.Counts);
    return 0;
}

std::string TPersonManager::Refusal(TPersonRecord& person) {
    if (!person.GetNsrItem()) return "纳税人信息不完整，系统不能保存，请检查。";
    bool rent = false, loan = false;
    for (TKind kind : AllKinds()) {
        TMainRecord* record = MainOf(person.Main(kind));
        if (!record) continue;
        record->SetNsrItem(person.GetNsrItem().get());
        record->SetKCND(person.GetKCND());
        if (record->VerifyProp("") != 0) return record->GetLastError()->GetErrorMsg();
        bool active = false;
        for (const IPtr<TRow>& row : record->Rows()) active = active || row->GetOpMark() != 2;
        rent = rent || (kind == TKind::ZFZJ && active);
        loan = loan || (kind == TKind::ZFDK && active);
    }
    if (rent && loan) return kRentBesideLoanText;
    return {};
}

std::string TPersonManager::SaveType(const std::string& params) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    return funcs ? UpperCase(Trim(funcs->GetParamValue(params, "SAVETYPE"))) : std::string();
}

int TPersonManager::VerifyItem(IARU_ZXFJKC_ZRRXXItem* item, std::string&) {
    return Guarded("TPersonManager.VerifyItem", [&] {
        TPersonRecord* person = HostObjectOf<TPersonRecord>(item);
        if (!person) return Fail("纳税人信息不完整，系统不能保存，请检查。");
        const std::string refusal = Refusal(*person);
        return refusal.empty() ? 0 : Fail(refusal);
    });
}

namespace {

int32_t KeptRows(IARU_ZXFJKC_SBMXBItems* rows) {
    int32_t n = 0;
    for (int i = 0; rows && i < rows->GetCount(); ++i) n += rows->GetMXB(i)->GetOpMark() != 2;
    return n;
}

// The list's item counts of a saved person, as a reload would count them:
// the rows kept, the supported persons of the elderly, both kinds of
// continuing education.
void CountSavedRows(TPersonRecord& person) {
    static const TKind kinds[6] = {TKind::ZNJY, TKind::JXJY, TKind::ZFDK, TKind::ZFZJ, TKind::SYLR, TKind::YYZH};
    int32_t counts[6] = {};
    for (int i = 0; i < 6; ++i) {
        IARU_ZXFJKC_SBZB* main = person.Main(kinds[i]);
        if (!main) continue;
        counts[i] = KeptRows(main->GetMXBItems().get());
        if (IPtr<IARU_ZXFJKC_JXJYZB> education = Supports<IARU_ZXFJKC_JXJYZB>(main))
            counts[i] += KeptRows(education->GetFXLJYItems().get());
    }
    person.SetListValues(person.GetSBBZ(), person.GetGXSJ(), person.GetFKXX(), counts);
}

}  // namespace

int TPersonManager::SaveItem(IARU_ZXFJKC_ZRRXXItem* item, const std::string& params) {
    return Guarded("TPersonManager.SaveItem", [&] {
        const std::string type = SaveType(params);
        if (type != kSaveInsert && type != kSaveUpdate) return Fail("保存类型不正确：" + params);
        TPersonRecord* person = HostObjectOf<TPersonRecord>(item);
        if (!person) return Fail("纳税人信息不完整，系统不能保存，请检查。");
        if (std::string refusal = Refusal(*person); !refusal.empty()) return Fail(refusal);
        const std::string year = person->GetKCND(), nsrid = person->GetNsrId();
        TDeductionStore store;
        std::string error;
        const bool saved = store.Transaction(
            [&](std::string& e) {
                for (TKind kind : AllKinds()) {
                    TMainRecord* record = MainOf(person->Main(kind));
                    if (!record || kind == TKind::DBYL) continue;
                    record->SetSBBZ(0);
                    if (!store.SaveMainIn(*record, e)) return false;
                }
                if (auto* family = HostObjectOf<TFamilyRecord>(person->GetJTCYItem().get())) {
                    family->SetNsrItem(person->GetNsrItem().get());
                    family->SetKCND(year);
                    if (!store.SaveFamilyIn(*family, e)) return false;
                }
                return store.CheckRentAndLoanIn(year, nsrid, e) && store.SetPersonStateIn(year, nsrid, 0, e);
            },
            error);
        if (!saved) return Fail(error, 1000002);
        person->SetSBBZ(0);
        CountSavedRows(*person);
        return 0;
    });
}

int TPersonManager::Report(const std::string& text, int result) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string file = funcs ? funcs->NewTempFileName(".txt") : std::string();
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (file.empty() || !out) error_->SetError(result == 0 ? 0 : -1, text);
    else error_->SetError(2, file);
    return result;
}

int TPersonManager::DeleteItems(IARU_ZXFJKC_ZRRXXItems* items, const std::string& params, IProgressView* progress) {
    return Guarded("TPersonManager.DeleteItems", [&] {
        if (SaveType(params) != kSaveDelete) return Fail("保存类型不正确：" + params);
        if (!items || items->GetCount() == 0) return Fail("当前无可删除的记录。");
        TDeductionStore store;
        std::string refused;
        int deleted = 0;
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<IARU_ZXFJKC_ZRRXXItem> person = items->GetZRRXX(i);
            if (!person) continue;
            if (progress) progress->SetPosition(i * 100 / items->GetCount());
            std::string error;
            if (person->GetSBBZ() == 1) error = "待反馈的记录不允许删除，请先【获取反馈】。";
            else
                store.Transaction(
                    [&](std::string& e) { return store.DeletePersonIn(person->GetKCND(), person->GetNsrId(), e); },
                    error);
            if (error.empty()) ++deleted;
            else refused += PersonLabel(*person) + "：" + error + "\r\n";
        }
        if (refused.empty()) {
            error_->SetError(0, Format("成功删除%d条记录。", {deleted}));
            return 0;
        }
        return Report(Format("成功删除%d条记录，以下%d条记录删除失败：\r\n", {deleted, items->GetCount() - deleted}) +
                          refused,
                      deleted > 0 ? 0 : -1);
    });
}

}  // namespace kvhost::deduction
