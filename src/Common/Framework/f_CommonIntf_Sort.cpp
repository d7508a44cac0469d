// Sorting of record lists by one or two properties.
#include <algorithm>

#include "f_BaseFuncsIntf.h"
#include "f_CommonIntf.h"

namespace kv {
namespace {

int Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

template <class T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

bool IsAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Byte order in the ANSI code page with a to z taken as capitals.
int AnsiCompareUpper(const std::string& a, const std::string& b) {
    const bool ascii = IsAscii(a) && IsAscii(b);
    const std::string x = ascii ? a : Utf8ToGbk(a);
    const std::string y = ascii ? b : Utf8ToGbk(b);
    const size_t n = std::min(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(x[i]), d = static_cast<unsigned char>(y[i]);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
        if (d >= 'a' && d <= 'z') d = static_cast<unsigned char>(d - 32);
        if (c != d) return c < d ? -1 : 1;
    }
    return Order(x.size(), y.size());
}

int64_t IntegerOf(const std::string& text) {
    int64_t v;
    if (!TryStrToInt64(text, v)) throw EConvertError(Format("'%s' is not a valid integer value", {text}));
    return v;
}

}  // namespace

int CompareValues(TBusinessPropKind kind, const std::string& a, const std::string& b, const std::string& propName) {
    switch (kind) {
        case TBusinessPropKind::Integer:
        case TBusinessPropKind::Int64:
            return Order(IntegerOf(a), IntegerOf(b));
        case TBusinessPropKind::Float:
            return Order(StrToFloatDef(a, 0), StrToFloatDef(b, 0));
        case TBusinessPropKind::Currency: {
            Currency x, y;
            if (!Currency::TryParse(Trim(a), x)) x = Currency();
            if (!Currency::TryParse(Trim(b), y)) y = Currency();
            return Order(x, y);
        }
        case TBusinessPropKind::Text:
        case TBusinessPropKind::Date:
        case TBusinessPropKind::Time:
        case TBusinessPropKind::DateTime:
            if (propName == "GH") return Sign(GetBaseFuncs()->CompareGH(a, b));
            return AnsiCompareUpper(a, b);
        default:
            return -2;
    }
}

int CompareItem(IBusinessObject* a, IBusinessObject* b, const std::string& propName) {
    KV_TRACE("CompareItem");
    if (!a || !b) return -2;
    const std::string x = a->GetPropAsTextByName(propName);
    const std::string y = b->GetPropAsTextByName(propName);
    return CompareValues(static_cast<TBusinessPropKind>(a->GetPropKindByName(propName)), x, y, propName);
}

// ---- TSortItems -------------------------------------------------------------------

namespace {

struct TSortKey {
    TBusinessPropKind kind1 = TBusinessPropKind::Unknown, kind2 = TBusinessPropKind::Unknown;
    std::string value1, value2;
};

// Stable merge sort of positions; `after(x, y)` says y belongs before x. It
// only ever compares, so an ordering that contradicts itself cannot run it
// out of bounds.
template <class After>
void MergeSort(std::vector<int>& v, std::vector<int>& tmp, size_t lo, size_t hi, After& after) {
    if (hi - lo < 2) return;
    const size_t mid = lo + (hi - lo) / 2;
    MergeSort(v, tmp, lo, mid, after);
    MergeSort(v, tmp, mid, hi, after);
    size_t i = lo, j = mid, k = lo;
    while (i < mid && j < hi) tmp[k++] = after(v[i], v[j]) ? v[j++] : v[i++];
    while (i < mid) tmp[k++] = v[i++];
    while (j < hi) tmp[k++] = v[j++];
    std::copy(tmp.begin() + long(lo), tmp.begin() + long(hi), v.begin() + long(lo));
}

}  // namespace

int TSortItems::SortBy(const std::string& first, const std::string& second, bool firstAscending,
                       bool secondAscending) {
    KV_TRACE("TSortItems.SortBy");
    try {
        const std::string p1 = Trim(first), p2 = Trim(second);
        const int n = GetCount();
        if (p1.empty() || n == 0) return -1;

        // The values are read once; the comparisons then work on the texts.
        std::vector<TSortKey> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            IPtr<IBusinessObject> obj = Supports<IBusinessObject>(List().Get(i));
            if (!obj) {
                LogErrorFmt("[TSortItems.SortBy]出现异常：列表中第%d个元素不能被转变为可排序的对象", {i + 1});
                return -1;
            }
            if (i == 0 && (!obj->HasProp(p1) || (!p2.empty() && !obj->HasProp(p2)))) {
                LogError("要排序的属性不存在");
                return -1;
            }
            TSortKey& k = keys[size_t(i)];
            k.kind1 = static_cast<TBusinessPropKind>(obj->GetPropKindByName(p1));
            k.value1 = obj->GetPropAsTextByName(p1);
            if (!p2.empty()) {
                k.kind2 = static_cast<TBusinessPropKind>(obj->GetPropKindByName(p2));
                k.value2 = obj->GetPropAsTextByName(p2);
            }
        }

        auto after = [&](int x, int y) {
            const TSortKey &a = keys[size_t(x)], &b = keys[size_t(y)];
            const int c = CompareValues(a.kind1, a.value1, b.value1, p1);
            if (c == -2) return false;
            if (c != 0) return firstAscending ? c == 1 : c == -1;
            if (p2.empty()) return false;
            const int c2 = CompareValues(a.kind2, a.value2, b.value2, p2);
            return secondAscending ? c2 == 1 : c2 == -1;
        };
        std::vector<int> order(static_cast<size_t>(n)), tmp(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) order[size_t(i)] = i;
        MergeSort(order, tmp, 0, order.size(), after);

        // Move the entries into the new order through Exchange.
        std::vector<int> at(static_cast<size_t>(n)), pos(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) at[size_t(i)] = pos[size_t(i)] = i;
        for (int k = 0; k < n; ++k) {
            const int p = pos[size_t(order[size_t(k)])];
            if (p == k) continue;
            Exchange(k, p);
            std::swap(at[size_t(k)], at[size_t(p)]);
            pos[size_t(at[size_t(k)])] = k;
            pos[size_t(at[size_t(p)])] = p;
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TSortItems.SortBy", e);
        return -1;
    }
}

// ---- TSortImpl --------------------------------------------------------------------

TSortImpl::TSortImpl(IItems* items) : items_(items) {}

TSortImpl::~TSortImpl() {
    onGetValue_ = {};
    items_ = nullptr;
}

void TSortImpl::Sort(const std::string& propName, bool ascending) {
    try {
        if (items_ && items_->GetCount() > 1) QuickSort(0, items_->GetCount() - 1, propName, ascending);
    } catch (const std::exception& e) {
        LogMethodError("TSortImpl.Sort", e);
    }
}

int TSortImpl::ComparePivot(IInterface* x, IInterface* pivot, const std::string& propName, bool ascending) {
    std::string a, b;
    TBusinessPropKind kind = TBusinessPropKind::Text;
    if (onGetValue_) {
        TVariant vx, vp;
        onGetValue_.Code(onGetValue_.Self, x, propName, vx, kind);
        onGetValue_.Code(onGetValue_.Self, pivot, propName, vp, kind);
        a = vx.ToText();
        b = vp.ToText();
    } else {
        IPtr<IBusinessObject> bx = Supports<IBusinessObject>(x), bp = Supports<IBusinessObject>(pivot);
        if (!bx || !bp) return -2;
        try {
            a = bx->GetPropAsTextByName(propName);
            b = bp->GetPropAsTextByName(propName);
            kind = static_cast<TBusinessPropKind>(bx->GetPropKindByName(propName));
        } catch (const std::exception& e) {
            a.clear();
            b.clear();
            kind = TBusinessPropKind::Text;
            LogError(std::string("[TSortItemsEx.Sort]") + e.what());
        }
    }
    const int r = CompareValues(kind, a, b, propName);
    if (r == -2) return -2;
    return ascending ? r : -r;
}

void TSortImpl::QuickSort(int left, int right, const std::string& propName, bool ascending) {
    int i;
    do {
        i = left;
        int j = right;
        const IPtr<IInterface> pivot = items_->GetItem((left + right) / 2);
        do {
            while (i <= right && ComparePivot(items_->GetItem(i).get(), pivot.get(), propName, ascending) == -1) ++i;
            while (j >= left && ComparePivot(items_->GetItem(j).get(), pivot.get(), propName, ascending) == 1) --j;
            if (i <= j) {
                items_->Exchange(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        // Only an ordering that contradicts itself (values that cannot be
        // ordered, a callback that changes its answers) leaves a side as
        // large as the range; shrink it so the sort ends.
        if (j >= right) j = right - 1;
        if (i <= left) i = left + 1;
        if (left < j) QuickSort(left, j, propName, ascending);
        left = i;
    } while (i < right);
}

}  // namespace kv
