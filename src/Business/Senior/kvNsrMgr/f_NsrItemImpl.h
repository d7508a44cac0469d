// The staff record and the keyed staff list.
#pragma once

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "f_ExactObject.h"
#include "f_IncomeExcel.h"
#include "f_PackedTexts.h"
#include "f_TaxNsrIntf.h"
#include "f_NsrKeyIndex.h"

namespace kv {

// The cell records an import keeps on a person: the cells read, packed,
// until a text is set; nothing while empty (a loaded register holds none).
class TNsrCells {
public:
    TNsrCells() = default;
    TNsrCells(const TNsrCells& other) { *this = other; }
    TNsrCells(TNsrCells&&) noexcept = default;
    TNsrCells& operator=(const TNsrCells& other) {
        if (this != &other) cells_ = other.cells_ ? std::make_unique<TRowCells>(*other.cells_) : nullptr;
        return *this;
    }
    TNsrCells& operator=(TNsrCells&&) noexcept = default;
    TNsrCells& operator=(const std::string& text) {
        cells_.reset();
        if (!text.empty()) {
            cells_ = std::make_unique<TRowCells>();
            cells_->SetText(text);
        }
        return *this;
    }
    operator std::string() const { return cells_ ? cells_->Text() : std::string(); }
    void Keep(TRowCells cells) { cells_ = std::make_unique<TRowCells>(std::move(cells)); }

private:
    std::unique_ptr<TRowCells> cells_;
};

// The properties by name, for the stores of single properties.
enum class TNsrProp {
#define KV_NSR_PROP_NAME(T, N, RULE) N,
    KV_NSR_PROPERTIES(KV_NSR_PROP_NAME)
#undef KV_NSR_PROP_NAME
};

// A property the record keeps in its block of texts (TPackedTexts) at a
// slot of its own rather than in a field: a text, or a value most records
// leave at its default (a date unset, an amount of nought), kept as its
// bytes while it differs from the default.
template <TNsrProp P>
struct TNsrPacked {};

// The values a record leaves unset, kept as no bytes.
template <class T>
constexpr T NsrDefault() {
    if constexpr (std::is_same_v<T, TDate>) return TDate(kEmptyDate);
    else return T();
}

// The import's cells, kept with the record's few other rare parts.
struct TNsrCellsSlot {};

// How a record keeps a property of type T.
template <class T, TNsrProp P>
struct TNsrStore {
    using type = T;
};
template <TNsrProp P>
struct TNsrStore<std::string, P> {
    using type = TNsrPacked<P>;
};
template <>
struct TNsrStore<std::string, TNsrProp::ExcelContent> {
    using type = TNsrCellsSlot;
};
#define KV_NSR_PACKED_VALUE(N)       \
    template <>                      \
    struct TNsrStore<TDate, TNsrProp::N> { \
        using type = TNsrPacked<TNsrProp::N>; \
    };
KV_NSR_PACKED_VALUE(LZRQ)
KV_NSR_PACKED_VALUE(WJR_SCRJSJ)
KV_NSR_PACKED_VALUE(WJR_YJLJSJ)
#undef KV_NSR_PACKED_VALUE
template <>
struct TNsrStore<Currency, TNsrProp::GRTZE> {
    using type = TNsrPacked<TNsrProp::GRTZE>;
};
template <>
struct TNsrStore<Currency, TNsrProp::GRTZBL> {
    using type = TNsrPacked<TNsrProp::GRTZBL>;
};

template <class T, TNsrProp P>
constexpr bool kNsrPacked = std::is_same_v<typename TNsrStore<T, P>::type, TNsrPacked<P>>;

// The type of each property.
template <TNsrProp P>
struct TNsrType;
#define KV_NSR_TYPE_OF(T, N, RULE) \
    template <>                    \
    struct TNsrType<TNsrProp::N> { \
        using type = T;            \
    };
KV_NSR_PROPERTIES(KV_NSR_TYPE_OF)
#undef KV_NSR_TYPE_OF

// A packed value's bytes; none for its default (a text empty, a date
// unset, an amount of nought), which is what an empty slot reads.
inline std::string_view NsrPack(const std::string& text) { return text; }
template <class T>
std::string_view NsrPack(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    static const T kDefault = NsrDefault<T>();
    const auto* bytes = reinterpret_cast<const char*>(&value);
    if (std::memcmp(bytes, &kDefault, sizeof(T)) == 0) return {};
    return {bytes, sizeof(T)};
}
template <class T>
T NsrUnpack(std::string_view bytes) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(bytes);
    } else {
        T value = NsrDefault<T>();
        if (bytes.size() == sizeof(T)) std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }
}

// Whether each property is packed, in property order; a read-only one is
// kept nowhere.
#define KV_NSR_IS_PACKED_PLAIN(T, N) kNsrPacked<T, TNsrProp::N>
#define KV_NSR_IS_PACKED_TRIM(T, N) kNsrPacked<T, TNsrProp::N>
#define KV_NSR_IS_PACKED_CUSTOM(T, N) kNsrPacked<T, TNsrProp::N>
#define KV_NSR_IS_PACKED_RO(T, N) false
#define KV_NSR_IS_PACKED(T, N, RULE) KV_NSR_IS_PACKED_##RULE(T, N),
inline constexpr bool kNsrPackedProps[] = {KV_NSR_PROPERTIES(KV_NSR_IS_PACKED)};
#undef KV_NSR_IS_PACKED_PLAIN
#undef KV_NSR_IS_PACKED_TRIM
#undef KV_NSR_IS_PACKED_CUSTOM
#undef KV_NSR_IS_PACKED_RO
#undef KV_NSR_IS_PACKED

// The slot of each packed property (the packed ones before it), -1 for
// the others.
inline constexpr auto kNsrSlots = [] {
    std::array<int8_t, std::size(kNsrPackedProps)> table{};
    int8_t next = 0;
    for (size_t i = 0; i < table.size(); ++i) table[i] = kNsrPackedProps[i] ? next++ : -1;
    return table;
}();
constexpr int NsrSlot(TNsrProp p) { return kNsrSlots[size_t(p)]; }
static_assert(NsrSlot(TNsrProp::BSSBCODE) < TPackedTexts::kSlots, "every packed property has a slot");

// The texts whose setters trim them, in property order.
#define KV_NSR_TRIMS_TRIM true
#define KV_NSR_TRIMS_PLAIN false
#define KV_NSR_TRIMS_CUSTOM false
#define KV_NSR_TRIMS_RO false
#define KV_NSR_TRIMS(T, N, RULE) KV_NSR_TRIMS_##RULE,
inline constexpr bool kNsrTrimmed[] = {KV_NSR_PROPERTIES(KV_NSR_TRIMS)};
#undef KV_NSR_TRIMS_TRIM
#undef KV_NSR_TRIMS_PLAIN
#undef KV_NSR_TRIMS_CUSTOM
#undef KV_NSR_TRIMS_RO
#undef KV_NSR_TRIMS

// A packed property's field takes no room: it names the slot.
#define KV_NSR_FIELD_PLAIN(T, N) [[no_unique_address]] typename TNsrStore<T, TNsrProp::N>::type F##N{};
#define KV_NSR_FIELD_TRIM(T, N) KV_NSR_FIELD_PLAIN(T, N)
#define KV_NSR_FIELD_CUSTOM(T, N) KV_NSR_FIELD_PLAIN(T, N)
#define KV_NSR_FIELD_RO(T, N)
#define KV_NSR_FIELD(T, N, RULE) KV_NSR_FIELD_##RULE(T, N)

// The fields the record declares by hand at its head, KV_NSR_AT_HEAD(N)
// 1 for them (a name listed here and not declared there, or declared and
// not listed, does not compile); the others follow in property order.
#define KV_NSR_HEAD_XB ~, 1
#define KV_NSR_HEAD_CSNY ~, 1
#define KV_NSR_HEAD_RZSGLX ~, 1
#define KV_NSR_HEAD_SBZT ~, 1
#define KV_NSR_HEAD_RZZT ~, 1
#define KV_NSR_HEAD_NSRZT ~, 1
#define KV_NSR_HEAD_SFCJ ~, 1
#define KV_NSR_HEAD_SFGL ~, 1
#define KV_NSR_HEAD_SFLS ~, 1
#define KV_NSR_HEAD_SBFS ~, 1
#define KV_NSR_HEAD_SFBMD ~, 1
#define KV_NSR_HEAD_SFKCJCFY ~, 1
#define KV_NSR_HEAD_YHZH_YZZT ~, 1
#define KV_NSR_HEAD_RZSGRQ ~, 1
#define KV_NSR_SECOND(a, b, ...) b
#define KV_NSR_SECOND_OF(...) KV_NSR_SECOND(__VA_ARGS__)
#define KV_NSR_HEAD_TEST(...) KV_NSR_SECOND_OF(__VA_ARGS__, 0, ~)
#define KV_NSR_AT_HEAD(N) KV_NSR_HEAD_TEST(KV_NSR_HEAD_##N)
#define KV_NSR_CAT(a, b) KV_NSR_CAT_(a, b)
#define KV_NSR_CAT_(a, b) a##b
#define KV_NSR_FIELD_UNLESS_0(T, N, RULE) KV_NSR_FIELD(T, N, RULE)
#define KV_NSR_FIELD_UNLESS_1(T, N, RULE)
#define KV_NSR_FIELD_REST(T, N, RULE) KV_NSR_CAT(KV_NSR_FIELD_UNLESS_, KV_NSR_AT_HEAD(N))(T, N, RULE)

#define KV_NSR_IMPL_PLAIN(T, N)                        \
    T Get##N() override { return Read(F##N); }         \
    void Set##N(const T& value) override { Write<TNsrProp::N>(F##N, value); }
#define KV_NSR_IMPL_TRIM(T, N)                         \
    T Get##N() override { return Read(F##N); }         \
    void Set##N(const T& value) override { Write<TNsrProp::N>(F##N, Trim(value)); }
#define KV_NSR_IMPL_CUSTOM(T, N)                       \
    T Get##N() override { return Read(F##N); }         \
    void Set##N(const T& value) override;
#define KV_NSR_IMPL_RO(T, N) T Get##N() override;
#define KV_NSR_IMPL(T, N, RULE) KV_NSR_IMPL_##RULE(T, N)

// A filter over a large register waits on memory, a line of 64 bytes at a
// time, for every person. The record's head holds, within 72 bytes, the
// reference count, the interface pointer (a base of its own, not a virtual
// one, which would lie at the record's end), the numbers a filter tests on
// every person, the block of texts and the flags it reads of those the
// numbers let through. The texts, and the values most persons leave at
// their defaults, are in the block (TPackedTexts): a record of the register
// is its head and one block about as long as its texts.
class TNsrItem : public TBusinessObject, public INsrItem {
    KV_BUSINESS_CLASS(TNsrItem, TBusinessObject)
public:
    TNsrItem();
    // A record that the loader fills at once: no new NSRID is made for it.
    struct TForLoad {};
    explicit TNsrItem(TForLoad);
    KV_INTERFACES(TBusinessObject, INsrItem)

    KV_NSR_PROPERTIES(KV_NSR_IMPL)

    TBusinessObject* GetObject() override { return this; }
    int Vieify(std::string& propName, const std::string& params) override;
    int RefreshData(const std::string& params) override;
    bool NeedWJRInfo() override;
    bool CanHaveFJMIncome() override;
    // The same rule: every document but the two of Chinese nationals.
    bool IsForeigner() override { return CanHaveFJMIncome(); }
    bool IsNSRJCXXFBProp(const std::string& propName) override;
    int VerifyZzlxGj(const std::string& zzlx, const std::string& gj) override;
    void SetTagValue(const std::string& key, const std::string& value) override;
    std::string GetTagValue(const std::string& key) override;
    bool IsEqual(INsrItem* other) override;
    void SetItemErrorMsg(const std::string& message, const std::string& propName) override;
    bool CheckZZHMFormat(const std::string& zzlx, const std::string& zzhm, std::string& message) override;
    const std::atomic<uint64_t>* GetTextsChanges() override { return &tTextsChanges; }

    // Whether the key COL_USERCHANGE of the parameters names the property.
    bool UserChangeProp(const std::string& params, const std::string& propName);
    // The personal-data key: XM_GJ_XB_yyyymmdd.
    std::string PersonKey() const;
    // The cells of the worksheet row the record was imported from.
    void SetExcelCells(TRowCells cells) { Extras().Cells.Keep(std::move(cells)); }
    // to takes what GetLastError would give, without the error being made
    // for a record that has none yet.
    void CopyErrorTo(IErrorInfo& to);

    // The texts of a loaded row at once, as their setters would keep them
    // (trimmed where they trim): one block made, not one a text.
    struct TLoadedText {
        TNsrProp Prop;
        std::string Text;
    };
    void LoadTexts(std::span<TLoadedText> texts);
    // A packed text as it stands, valid until the record next changes.
    std::string_view TextOf(TNsrProp prop) const { return texts_.Get(NsrSlot(prop)); }
    // GetUniqueID into out.
    void UniqueIDInto(std::string& out) const;
    // Asks for the block of texts ahead of a loop's reading it.
    void AskTextsAhead() const {
        if (const char* block = texts_.Data()) PrefetchAfter(block, 96);
    }
    // The keys of a list's indexes, in the order TNsrItems keeps them.
    enum TKey { kUniqueIDKey, kPersonKey, kGHKey, kNSRIDKey, kDJXHKey, kDZDAHKey, kKeys };
    // The index's key of the record as it stands, upper case, into out;
    // false for none.
    bool KeyInto(TKey key, std::string& out) const;
    // The key the record had when first filed in a list, where a text of it
    // changed since (a copy of the key would still find the record by it);
    // empty otherwise.
    std::string_view FiledKey(TKey key) const { return texts_.Get(kFiledKeySlots + key); }
    // Filed in a list's index: a change of a key's text keeps the key.
    void MarkFiled() { filed_ = true; }

    // The record of this module behind an interface; nil for another's.
    static TNsrItem* Of(INsrItem& item) {
        TBusinessObject* o = item.GetObject();
        return o && &o->GetClassProps() == &ClassProps() ? static_cast<TNsrItem*>(o) : nullptr;
    }

private:
    void Init(bool newId);
    IErrorInfo& Error();
    // Error().Clear() without making the error.
    void ClearError();
    // A new account makes the person unsubmitted and unverified again.
    void AccountChanging(std::string_view value);

    template <TNsrProp P>
    std::string_view Text() const {
        static_assert(kNsrPackedProps[int(P)]);
        return texts_.Get(NsrSlot(P));
    }
    template <TNsrProp P>
    void SetText(std::string_view text) {
        static_assert(kNsrPackedProps[int(P)]);
        if constexpr (kKeyProp<P>)
            if (filed_ && text != Text<P>()) KeepFiledKeys(P);
        WrittenTexts().Set(NsrSlot(P), text);
    }
    // Every write of the block goes through here: a copy of the texts kept
    // outside the record (a search's, say) stands no longer.
    TPackedTexts& WrittenTexts() {
        tTextsChanges.fetch_add(1, std::memory_order_relaxed);
        return texts_;
    }
    static inline std::atomic<uint64_t> tTextsChanges{1};
    // The properties a list's keys are made of: a change on a record filed
    // in a list keeps the keys it had (KeepFiledKeys).
    template <TNsrProp P>
    static constexpr bool kKeyProp = P == TNsrProp::ZZLX || P == TNsrProp::ZZHM || P == TNsrProp::NSRID ||
                                     P == TNsrProp::GH || P == TNsrProp::XM || P == TNsrProp::GJ ||
                                     P == TNsrProp::XB || P == TNsrProp::CSNY || P == TNsrProp::ZRRDJXH ||
                                     P == TNsrProp::ZRRDZDAH;
    void KeepFiledKeys(TNsrProp changing);

    // A field, or the slot of a packed property.
    template <class V>
    const V& Read(const V& field) const {
        return field;
    }
    template <TNsrProp P>
    typename TNsrType<P>::type Read(const TNsrPacked<P>&) const {
        return NsrUnpack<typename TNsrType<P>::type>(Text<P>());
    }
    template <TNsrProp P, class V, class U>
    void Write(V& field, const U& value) {
        if constexpr (kKeyProp<P>)
            if (filed_ && !(field == value)) KeepFiledKeys(P);
        field = value;
    }
    template <TNsrProp P, class U>
    void Write(TNsrPacked<P>&, const U& value) {
        const typename TNsrType<P>::type& v = value;
        SetText<P>(NsrPack(v));
    }
    template <TNsrProp P>
    void Write(TNsrCellsSlot&, const std::string& value) {
        if (extras_ || !value.empty()) Extras().Cells = value;
    }
    std::string Read(const TNsrCellsSlot&) const { return extras_ ? std::string(extras_->Cells) : std::string(); }

    // What few records hold: an import's cells, an error reported.
    struct TExtras {
        TNsrCells Cells;
        IPtr<IErrorInfo> LastError;
    };
    TExtras& Extras() {
        if (!extras_) extras_ = std::make_unique<TExtras>();
        return *extras_;
    }

    int32_t FXB = 0, FRZSGLX = 0, FSBZT = 0, FRZZT = 0, FNSRZT = 0, FSBFS = 0;
    TDate FCSNY{};
    TPackedTexts texts_;
    bool FSFCJ = false, FSFGL = false, FSFLS = false, FSFBMD = false;
    // Cleared before an error was made (ClearError).
    bool errorCleared_ = false;
    // YHZH set since the record was made: a later change is a change.
    bool yhzhSet_ = false;
    bool filed_ = false;
    // The keys kept by KeepFiledKeys, in slots past the properties'.
    static constexpr int kFiledKeySlots = NsrSlot(TNsrProp::BSSBCODE) + 1;
    static_assert(kFiledKeySlots + kKeys <= TPackedTexts::kSlots);
    bool Foreign() const;
    int32_t FSFKCJCFY = 0, FYHZH_YZZT = 0;
    TDate FRZSGRQ{};
#define KV_NSR_SAME(N) \
    static_assert(std::is_same_v<decltype(F##N), std::decay_t<decltype(std::declval<INsrItem&>().Get##N())>>);
    KV_NSR_SAME(XB) KV_NSR_SAME(CSNY) KV_NSR_SAME(RZSGLX) KV_NSR_SAME(SBZT) KV_NSR_SAME(RZZT) KV_NSR_SAME(NSRZT)
    KV_NSR_SAME(SFCJ) KV_NSR_SAME(SFGL) KV_NSR_SAME(SFLS) KV_NSR_SAME(SBFS) KV_NSR_SAME(SFBMD)
    KV_NSR_SAME(SFKCJCFY) KV_NSR_SAME(YHZH_YZZT) KV_NSR_SAME(RZSGRQ)
#undef KV_NSR_SAME
    KV_NSR_PROPERTIES(KV_NSR_FIELD_REST)
    std::unique_ptr<TExtras> extras_;
};

#undef KV_NSR_FIELD_PLAIN
#undef KV_NSR_FIELD_TRIM
#undef KV_NSR_FIELD_CUSTOM
#undef KV_NSR_FIELD_RO
#undef KV_NSR_FIELD
#undef KV_NSR_HEAD_XB
#undef KV_NSR_HEAD_CSNY
#undef KV_NSR_HEAD_RZSGLX
#undef KV_NSR_HEAD_SBZT
#undef KV_NSR_HEAD_RZZT
#undef KV_NSR_HEAD_NSRZT
#undef KV_NSR_HEAD_SFCJ
#undef KV_NSR_HEAD_SFGL
#undef KV_NSR_HEAD_SFLS
#undef KV_NSR_HEAD_SBFS
#undef KV_NSR_HEAD_SFBMD
#undef KV_NSR_HEAD_SFKCJCFY
#undef KV_NSR_HEAD_YHZH_YZZT
#undef KV_NSR_HEAD_RZSGRQ
#undef KV_NSR_SECOND
#undef KV_NSR_SECOND_OF
#undef KV_NSR_HEAD_TEST
#undef KV_NSR_AT_HEAD
#undef KV_NSR_CAT
#undef KV_NSR_CAT_
#undef KV_NSR_FIELD_UNLESS_0
#undef KV_NSR_FIELD_UNLESS_1
#undef KV_NSR_FIELD_REST
#undef KV_NSR_IMPL_PLAIN
#undef KV_NSR_IMPL_TRIM
#undef KV_NSR_IMPL_CUSTOM
#undef KV_NSR_IMPL_RO
#undef KV_NSR_IMPL

// The unique key of a person: ZZLX_ZZHM, a 15-digit resident number in its
// 18-digit form.
std::string NsrUniqueID(const std::string& zzlx, const std::string& zzhm);

class TNsrItems : public TInterfacedObject, public virtual INsrItems {
public:
    TNsrItems();
    ~TNsrItems() override;
    KV_INTERFACES(TInterfacedObject, IItems, INsrItems)

    // IItems
    IPtr<IInterface> GetItem(int index) override;
    int GetCount() override { return int(items_.size()); }
    TItemsNotifyEvent GetOnNotify() override { return onNotify_; }
    void SetOnNotify(const TItemsNotifyEvent& handler) override { onNotify_ = handler; }
    void SetItem(int index, IInterface* item) override;
    TItems* GetObject() override { return nullptr; }
    void Clear() override;
    void Delete(int index) override;
    void Exchange(int index1, int index2) override;
    int Add(IInterface* item) override;

    // INsrItems
    bool GetUseHash() override { return useHash_; }
    bool GetNeedReHash() override { return needReHash_; }
    IPtr<INsrItem> GetNsrItem(int index) override;
    void SetNsrItem(int index, INsrItem* item) override;
    void SetUseHash(bool value) override { useHash_ = value; }
    void SetNeedReHash(bool value) override { needReHash_ = value; }
    int IndexOf(INsrItem* item) override;
    int IndexOfNSRID(const std::string& nsrid) override;
    int IndexOfZZLXZZHM(const std::string& zzlx, const std::string& zzhm) override;
    IPtr<INsrItem> GetNsrItemByGH(const std::string& gh) override;
    IPtr<INsrItem> GetNsrItemByPersonKey(const std::string& xm, const std::string& gj, int xb,
                                         TDateTime csny) override;
    int AddNsr(INsrItem* item) override;
    int AddNsrItems(INsrItems* items) override;
    int GetIntersection(INsrItems* other) override;
    void Insert(int index, INsrItem* item) override;
    int Remove(INsrItem* item) override;
    void RemoveDeleted() override;
    void MergeModified(INsrItems* other) override;
    void ClearDeleteMarks() override;
    int IndexOfXM(const std::string& xm) override;
    int IndexOfZZHM(const std::string& zzhm) override;
    int SortBy(const std::string& first, const std::string& second, bool ascending, bool secondFlag) override;
    IPtr<INsrItem> GetNsrItemByDJXH(const std::string& djxh) override;
    IPtr<INsrItem> GetNsrItemByDZDAH(const std::string& dzdah) override;
    IPtr<IErrorInfo> GetLastError() override { return lastError_; }
    void GetObjects(int first, int count, std::vector<IBusinessObject*>& out) override;

    // Read without a reference, for loops inside the module.
    INsrItem* At(int index) const { return items_[size_t(index)].get(); }
    // Asks for the head of the record at index (nothing past the end) ahead
    // of a loop's reading it, kAhead records before: a loop over a large
    // register waits less. A record's head runs from its reference count,
    // 16 bytes before its interface, to its flags up to 52 bytes after it.
    // The texts' block of the record whose head was asked for kAhead / 2
    // records earlier is asked for too.
    static constexpr size_t kAhead = 12;
    void AskAhead(size_t index) const {
        AskHeadAhead(index);
        if (ownRecords_ && index >= kAhead / 2 && index - kAhead / 2 < items_.size())
            static_cast<const TNsrItem*>(items_[index - kAhead / 2].get())->AskTextsAhead();
    }
    // The head alone, for a loop that reads no texts.
    void AskHeadAhead(size_t index) const {
        if (index >= items_.size()) return;
        const uintptr_t at = reinterpret_cast<uintptr_t>(items_[index].get());
        PrefetchAfter(reinterpret_cast<const void*>(at - 16), 16 + 52);
    }
    // Marks the person's income rows of the month for recalculation when a
    // field the calculation reads changed; 0, -1 on failure.
    int UpdateGXBZ(INsrItem* oldItem, INsrItem* newItem);
    // Room for n records and their keys.
    void Reserve(size_t n);
    // Room for n more records appended by AppendUnique, which files no keys.
    void ReserveUnkeyed(size_t n) { items_.reserve(items_.size() + n); }
    // Appends a record known not to be listed yet (one of another keyed
    // list); the indexes are built when first asked.
    void AppendUnique(INsrItem* item);
    // The same for the record at index of from, which is of this module
    // when every one of from is.
    void AppendUniqueOf(const TNsrItems& from, int index);

private:
    enum TIndex { kByUniqueID, kByPersonKey, kByGH, kByNSRID, kByDJXH, kByDZDAH, kIndexCount };
    using TIndexMap = TNsrKeyIndex;

    void Notify(IInterface* item, TItemsChange change);
    // uid: the record's unique ID upper-cased.
    void AddKeys(INsrItem* item, int position, std::string_view uid);
    bool ReHash();
    int Lookup(TIndex index, const std::string& key);
    IPtr<INsrItem> ItemByKey(TIndex index, const std::string& key);
    void ClearIndexes();
    // The key the index files the record under, upper case, into out;
    // false for a record it does not file.
    static bool KeyOf(TIndex index, INsrItem& item, std::string& out);
    auto KeyReader(TIndex index) const {
        return [this, index](size_t position, std::string& now, std::string_view& then) {
            if (position >= items_.size()) return false;
            INsrItem& item = *items_[position];
            if (const TNsrItem* own = TNsrItem::Of(item)) then = own->FiledKey(TNsrItem::TKey(index));
            return KeyOf(index, item, now);
        };
    }
    void Fail(const char* method, const std::exception& e);
    int IndexOfText(const std::string& text, std::string (INsrItem::*get)());
    struct TSortKey;
    static void QuickSort(std::vector<int>& order, int left, int right, const std::vector<TSortKey>& keys,
                          const std::string& prop, bool ascending);
    static int CompareForSort(const TSortKey& a, const TSortKey& b, const std::string& prop, bool ascending);

    void Appended(INsrItem* item, bool own = false) {
        if (!own) Listed(*item);
    }
    void Listed(INsrItem& item) { ownRecords_ = ownRecords_ && TNsrItem::Of(item); }

    std::vector<IPtr<INsrItem>> items_;
    // Every record listed is one of this module's: AskAhead reads them.
    bool ownRecords_ = true;
    TItemsNotifyEvent onNotify_;
    bool useHash_ = true;
    TIndexMap indexes_[kIndexCount];
    bool needReHash_ = false;
    IPtr<IErrorInfo> lastError_;
};

}  // namespace kv
