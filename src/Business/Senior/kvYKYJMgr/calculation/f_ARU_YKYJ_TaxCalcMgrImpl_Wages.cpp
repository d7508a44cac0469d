// What the wage pass reads: the month's wage rows and the ordinary wage
// base of the earlier months, read in NSRID order and met with the persons
// in that order, so that no person is looked up; and for a run, the
// persons with a changed row, found in the same reading, their rows'
// change flags cleared as they are read.
#include <algorithm>

#include "f_ARU_YKYJ_TaxCalcMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
constexpr const char* kWageRows =
    "SELECT NSRID, SDXM, SRE, MSSD, BQZXKCHJ, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, ZXFJKCHJLJ, BZ, GXBZ, rowid FROM %s "
    "WHERE "
    "KJYWRID = %d AND SDYF = %q ORDER BY NSRID";
constexpr const char* kBaseRows =
    "SELECT NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, JMSE, YKJSE, ZYKCDJZE, JCFY, GXBZ, rowid FROM ARU_YKYJ_WYLJB "
    "WHERE "
    "KJYWRID = %d AND SDYF = %q %s ORDER BY NSRID";
// The columns of the change flag and of the rowid in both.
constexpr int kFlag = 11;
constexpr int kRowId = 12;

// The columns of an open query, by place.
class TColumns {
public:
    explicit TColumns(IDBQuery& query) {
        IPtr<IDBFields> f = query.GetFields();
        for (int i = 0; i < f->Count(); ++i) values_.push_back(f->GetField(i));
    }
    IDBValue& operator[](int i) const { return *values_[size_t(i)]; }
    bool Changed() const { return (*this)[kFlag].AsInteger() == 1; }
    int64_t RowId() const { return (*this)[kRowId].AsInt64(); }

private:
    std::vector<IPtr<IDBValue>> values_;
};

void ReadRow(const TColumns& c, TWageRow& r) {
    r.SDXM = c[1].GetAsString();
    r.SRE = c[2].AsCurrency();
    r.MSSD = c[3].AsCurrency();
    r.BQZXKCHJ = c[4].AsCurrency();
    r.BQQTKCHJ = c[5].AsCurrency();
    r.JMSE = c[6].AsCurrency();
    r.YKJSE = c[7].AsCurrency();
    r.ZYKCDJZE = c[8].AsCurrency();
    r.ZXFJKCHJLJ = c[9].AsCurrency();
    r.BZ = c[10].GetAsString();
}

std::unique_ptr<TWageBase> ReadBase(const TColumns& c) {
    auto b = std::make_unique<TWageBase>();
    b->SDXM = c[1].GetAsString();
    b->SRE = c[2].AsCurrency();
    b->MSSR = c[3].AsCurrency();
    b->ZXKC = c[4].AsCurrency();
    b->ZXFJKC = c[5].AsCurrency();
    b->QTKC = c[6].AsCurrency();
    b->JMSE = c[7].AsCurrency();
    b->YKJSE = c[8].AsCurrency();
    b->ZYKCDJZE = c[9].AsCurrency();
    b->JCFY = c[10].AsCurrency();
    return b;
}

// The persons of a list in NSRID order, to meet the rows of a query read in
// the same order: each row finds its persons by moving on.
class TPersonsInOrder {
public:
    explicit TPersonsInOrder(IStringList& persons) : ids_(size_t(persons.Count())), order_(ids_.size()) {
        for (size_t i = 0; i < ids_.size(); ++i) ids_[i] = persons.Get(int(i)), order_[i] = i;
        if (!std::is_sorted(ids_.begin(), ids_.end()))
            std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return ids_[a] < ids_[b]; });
    }
    size_t Count() const { return ids_.size(); }
    bool Done() const { return next_ == ids_.size(); }
    // Every place of the list the person of the next row holds (a person
    // listed twice holds two); rows come in ascending NSRID order.
    template <class F>
    void Match(const std::string& nsrid, F&& place) {
        while (next_ < ids_.size() && ids_[order_[next_]] < nsrid) ++next_;
        for (size_t k = next_; k < ids_.size() && ids_[order_[k]] == nsrid; ++k) place(order_[k]);
    }

private:
    std::vector<std::string> ids_;
    std::vector<size_t> order_;
    size_t next_ = 0;
};

}  // namespace

IPtr<IDBQuery> TYKYJTaxCalcManager::OpenWageQuery(bool base, const std::string& condition) {
    std::string sql, error;
    IPtr<IDBQuery> query = base ? FSQL.Open(kBaseRows, {FRunAgent, FRunSDYF, condition}, sql, error)
                                : FSQL.Open(kWageRows, {Tables().GZXJ, FRunAgent, FRunSDYF}, sql, error);
    if (query) return query;
    FLastError->SetError(1, base ? "查询往月累计数据失败。" : "数据库查询失败，请联系主管税务机关。");
    LogErrorFmt("TYKYJTaxCalcManager.OpenWageQuery 执行SQL【%s】失败，原因：%s。", {sql, error});
    return nullptr;
}

bool TYKYJTaxCalcManager::LoadWageRows(IStringList* persons, TWageRows& rows) {
    TPersonsInOrder order(*persons);
    rows.assign(order.Count(), {});
    IPtr<IDBQuery> query = OpenWageQuery(false, "");
    if (!query) return false;
    const TColumns c(*query);
    for (; !query->Eof() && !order.Done(); query->Next()) {
        TWageRow* first = nullptr;
        order.Match(c[0].GetAsString(), [&](size_t place) {
            if (first) return rows[place].push_back(*first);
            ReadRow(c, *(first = &rows[place].emplace_back()));
        });
    }
    query->Close();
    return true;
}

bool TYKYJTaxCalcManager::LoadWageBases(IStringList* persons, TWageBases& bases) {
    TPersonsInOrder order(*persons);
    bases.clear();
    bases.resize(order.Count());
    IPtr<IDBQuery> query = OpenWageQuery(true, FormatSQL(" AND SDXM = %q", {GetSDXMCodeDict()->GetDM0101()}));
    if (!query) return false;
    const TColumns c(*query);
    for (; !query->Eof() && !order.Done(); query->Next())
        order.Match(c[0].GetAsString(), [&](size_t place) { bases[place] = ReadBase(c); });
    query->Close();
    return true;
}

// The persons of the wage pass are those with a changed wage row or a
// changed ordinary base row, as the pass would query them; the count is
// of the persons in the staff with a changed row of any income table, as
// UnCalcClerkList lists them.
bool TYKYJTaxCalcManager::LoadWageRun(TWageRun& run, int& inStaff) {
    struct TPerson {
        std::string Id;
        std::vector<TWageRow> Rows;
        std::unique_ptr<TWageBase> Base;
        bool Changed = false;
    };
    std::vector<TPerson> wages, bases;
    std::vector<std::string> others;  // with a changed row of another kind
    // The flagged rows read, each with the place of its person in wages or
    // bases; a part of them is cleared while its pages are still in the
    // engine's cache, sparing the month's second reading by a search for
    // the rows to clear.
    struct TReadFlags {
        std::vector<std::pair<size_t, int64_t>> Rows;
        size_t Cleared = 0;
    } wageFlags, baseFlags;
    auto clear = [&](const std::string& table, TReadFlags& f, bool rest) {
        if (f.Rows.size() - f.Cleared < (rest ? 1 : size_t(kWriteGroup))) return true;
        std::vector<int64_t> rowids;
        for (size_t k = f.Cleared; k < f.Rows.size(); ++k) rowids.push_back(f.Rows[k].second);
        f.Cleared = f.Rows.size();
        return SetRowFlags(table, 0, rowids);
    };
    run = {};
    IPtr<IDBQuery> query = OpenWageQuery(false, "");
    if (!query) return false;
    for (const TColumns c(*query); !query->Eof(); query->Next()) {
        std::string id = c[0].GetAsString();
        if (wages.empty() || wages.back().Id != id) wages.push_back({std::move(id), {}, nullptr, false});
        ReadRow(c, wages.back().Rows.emplace_back());
        if (!c.Changed()) continue;
        wages.back().Changed = true;
        wageFlags.Rows.emplace_back(wages.size() - 1, c.RowId());
        if (!clear(Tables().GZXJ, wageFlags, false)) return false;
    }
    query->Close();
    if (!clear(Tables().GZXJ, wageFlags, true) || !(query = OpenWageQuery(true, ""))) return false;
    const std::string ordinary = GetSDXMCodeDict()->GetDM0101();
    for (const TColumns c(*query); !query->Eof(); query->Next()) {
        if (c[1].GetAsString() != ordinary) {
            if (c.Changed()) others.push_back(c[0].GetAsString()), run.OtherBaseChanged = true;
            continue;
        }
        bases.push_back({c[0].GetAsString(), {}, ReadBase(c), c.Changed()});
        if (!c.Changed()) continue;
        baseFlags.Rows.emplace_back(bases.size() - 1, c.RowId());
        if (!clear("ARU_YKYJ_WYLJB", baseFlags, false)) return false;
    }
    query->Close();
    if (!clear("ARU_YKYJ_WYLJB", baseFlags, true) || !ChangedOfOtherKinds(others)) return false;

    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    // A person found by two spellings of his NSRID counts once.
    std::vector<bool> counted(size_t(staff->GetCount()), false);
    inStaff = 0;
    auto count = [&](int index) {
        if (index >= 0 && !counted[size_t(index)]) counted[size_t(index)] = true, ++inStaff;
    };
    // The cleared rows of the person at place of wages or bases, given to
    // his place in the run.
    auto keepCleared = [&](const TReadFlags& flags, size_t& next, size_t place,
                           std::vector<std::pair<size_t, int64_t>>& cleared) {
        for (; next < flags.Rows.size() && flags.Rows[next].first == place; ++next)
            cleared.emplace_back(run.Rows.size() - 1, flags.Rows[next].second);
    };
    run.NSRIDs = GetListService()->NewStringList();
    size_t wageFlag = 0, baseFlag = 0;
    for (size_t w = 0, b = 0; w < wages.size() || b < bases.size();) {
        const bool inWages = w < wages.size() && (b == bases.size() || wages[w].Id <= bases[b].Id);
        const bool inBases = b < bases.size() && (w == wages.size() || bases[b].Id <= wages[w].Id);
        TPerson& p = inWages ? wages[w] : bases[b];
        if ((inWages && wages[w].Changed) || (inBases && bases[b].Changed)) {
            const int index = staff->IndexOfNSRID(p.Id);
            count(index);
            run.NSRIDs->Add(p.Id);
            run.Staff.push_back(index < 0 ? nullptr : staff->GetNsrItem(index));
            run.Rows.push_back(inWages ? std::move(wages[w].Rows) : std::vector<TWageRow>());
            run.Bases.push_back(inBases ? std::move(bases[b].Base) : nullptr);
            if (inWages) keepCleared(wageFlags, wageFlag, w, run.ClearedWages);
            if (inBases) keepCleared(baseFlags, baseFlag, b, run.ClearedBases);
        }
        w += inWages;
        b += inBases;
    }
    for (const std::string& id : others) count(staff->IndexOfNSRID(id));
    return true;
}

// Adds the persons with a changed row of the month in the income tables
// other than the wages' and the base.
bool TYKYJTaxCalcManager::ChangedOfOtherKinds(std::vector<std::string>& persons) {
    const TCalcTables& t = Tables();
    std::string sql;
    for (const std::string& table :
         {t.LWBC, t.QNJ, t.NJLQ, t.YQFZRSR, t.JCLDHTYCXBC, t.GQJL, t.TQTX, t.DWDJXZGSF, t.NTBC, t.SSDYXSYYLJ}) {
        if (!sql.empty()) sql += " UNION ";
        sql += FormatSQL("SELECT DISTINCT NSRID FROM %s WHERE KJYWRID = %d AND SDYF = %q AND GXBZ = %d",
                         {table, FRunAgent, FRunSDYF, 1});
    }
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query || !query->OpenSQL(sql)) {
        FLastError->SetError(1, kDBOperationFailed);
        LogErrorFmt("TYKYJTaxCalcManager.ChangedOfOtherKinds 执行SQL异常【%s】，原因：%s。",
                    {sql, query ? query->GetLastError() : std::string()});
        return false;
    }
    IPtr<IDBValue> nsrid = query->GetFields()->GetField(0);
    for (; !query->Eof(); query->Next()) persons.push_back(nsrid->GetAsString());
    query->Close();
    return true;
}

}  // namespace kv
