// The list of deferred-tax rows: typed access, the rows of one person of a
// filing, and the sort by up to two properties and the row number.
#include <algorithm>
#include <vector>

#include "f_ARU_YHBA_DYBAItem.h"

namespace kv {
namespace {

// How the values of a property compare.
enum class TKeyKind { Integer, Text, Number, Money, None };

TKeyKind KeyKindOf(int propKind) {
    switch (TBusinessPropKind(propKind)) {
        case TBusinessPropKind::Integer:
        case TBusinessPropKind::Int64: return TKeyKind::Integer;
        case TBusinessPropKind::Text:
        case TBusinessPropKind::Date:
        case TBusinessPropKind::Time:
        case TBusinessPropKind::DateTime: return TKeyKind::Text;
        case TBusinessPropKind::Float: return TKeyKind::Number;
        case TBusinessPropKind::Currency: return TKeyKind::Money;
        default: return TKeyKind::None;
    }
}

// A value read once per row from the property's text: integers must
// convert, numbers and money count as 0 when they do not.
struct TKey {
    int64_t I = 0;
    double F = 0;
    std::string S;
};

TKey ReadKey(IBusinessObject& row, const std::string& name, TKeyKind kind) {
    TKey key;
    const std::string text = row.GetPropAsTextByName(name);
    switch (kind) {
        case TKeyKind::Integer:
            if (!TryStrToInt64(text, key.I)) throw EConvertError(Format("'%s' is not a valid integer value", {text}));
            break;
        case TKeyKind::Text: key.S = text; break;
        case TKeyKind::Number: key.F = StrToFloatDef(text, 0); break;
        case TKeyKind::Money: {
            Currency c;
            key.I = Currency::TryParse(text, c) ? c.Raw() : 0;
            break;
        }
        case TKeyKind::None: break;
    }
    return key;
}

template <class T>
int Sign(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

int CompareKeys(const TKey& a, const TKey& b, TKeyKind kind) {
    switch (kind) {
        case TKeyKind::Integer:
        case TKeyKind::Money: return Sign(a.I, b.I);
        case TKeyKind::Text: return a.S == b.S ? 0 : Sign(CompareText(a.S, b.S), 0);
        case TKeyKind::Number: return Sign(a.F, b.F);
        case TKeyKind::None: break;
    }
    return 0;
}

// True when a comes before b going the direction.
bool Before(int compared, bool ascending) { return ascending ? compared < 0 : compared > 0; }

struct TSortKeys {
    TKey First, Second, XH;
};

}  // namespace

IPtr<IARU_YHBA_DYBAItem> TARU_YHBA_DYBAItems::GetDYBAItem(int index) {
    return Supports<IARU_YHBA_DYBAItem>(GetItem(index));
}

void TARU_YHBA_DYBAItems::FilterByNsr(const std::string& wyid, INsrItem* nsr, IPtr<IARU_YHBA_DYBAItems>& rows) {
    IPtr<TARU_YHBA_DYBAItems> found = New<TARU_YHBA_DYBAItems>();
    if (nsr) {
        const std::string nsrid = nsr->GetNSRID();
        for (int i = 0; i < GetCount(); ++i) {
            IPtr<IARU_YHBA_DYBAItem> row = GetDYBAItem(i);
            if (!row || row->GetWYID() != wyid) continue;
            IPtr<INsrItem> person = row->GetNSR();
            if (person && person->GetNSRID() == nsrid) found->AddDYBAItem(row.get());
        }
    }
    rows = found;
}

// The keys are read before anything moves, so a value that does not
// convert leaves the order as it was; the sort keeps rows of equal keys in
// their order.
int TARU_YHBA_DYBAItems::SortBy(const std::string& first, const std::string& second, bool firstAsc,
                                bool secondAsc) {
    KV_TRACE("TARU_YHBA_DYBAItems.SortBy");
    try {
        SetChanged(true);
        const std::string p1 = Trim(first), p2 = Trim(second);
        const int count = GetCount();
        if (p1.empty() || count == 0) return -1;
        IPtr<IBusinessObject> sample = Supports<IBusinessObject>(GetItem(0));
        if (!sample || !sample->HasProp(p1) || (!p2.empty() && !sample->HasProp(p2))) return -1;
        const TKeyKind kind1 = KeyKindOf(sample->GetPropKindByName(p1));
        const TKeyKind kind2 = p2.empty() ? TKeyKind::None : KeyKindOf(sample->GetPropKindByName(p2));

        std::vector<TSortKeys> keys(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            IPtr<IBusinessObject> row = Supports<IBusinessObject>(GetItem(i));
            if (!row) throw Exception(Format("第%d行不是明细数据。", {i + 1}));
            TSortKeys& k = keys[size_t(i)];
            k.First = ReadKey(*row, p1, kind1);
            if (p2.empty()) continue;
            k.Second = ReadKey(*row, p2, kind2);
            k.XH = ReadKey(*row, "XH", TKeyKind::Integer);
        }
        // The second key runs against its flag when the first is descending.
        // The rows' indexes are sorted, not their keys (three texts a row to move).
        const bool secondDirection = firstAsc == secondAsc;
        std::vector<int> order(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) order[size_t(i)] = i;
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            const TSortKeys& a = keys[size_t(x)];
            const TSortKeys& b = keys[size_t(y)];
            if (const int c = CompareKeys(a.First, b.First, kind1)) return Before(c, firstAsc);
            if (p2.empty()) return false;
            if (const int c = CompareKeys(a.Second, b.Second, kind2)) return Before(c, secondDirection);
            return Before(CompareKeys(a.XH, b.XH, TKeyKind::Integer), secondAsc);
        });

        std::vector<IPtr<IInterface>> sorted;
        sorted.reserve(size_t(count));
        for (const int i : order) sorted.push_back(GetItem(i));
        for (int i = 0; i < count; ++i) List().Set(i, sorted[size_t(i)].get());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YHBA_DYBAItems.SortBy", e);
        return -1;
    }
}

}  // namespace kv
