#include "f_NsrItemImpl.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "f_BaseFuncsIntf.h"
#include "f_NsrCodeText.h"
#include "f_PinyinInitials.h"
#include "f_VarConstIntf.h"

namespace kv {

// ===== TNsrItem ===============================================================

// A register holds a record for every person of the agent: the head keeps
// to the 104 bytes of a heap block of 112.
static_assert(sizeof(TNsrItem) <= 104);

#define KV_NSR_PUBLISH_PLAIN(T, N) \
    p.Func<T>(#N, [](const C& c) -> T { return c.Read(c.F##N); }, [](C& c, const T& v) { c.Set##N(v); });
#define KV_NSR_PUBLISH_TRIM(T, N) KV_NSR_PUBLISH_PLAIN(T, N)
#define KV_NSR_PUBLISH_CUSTOM(T, N) KV_NSR_PUBLISH_PLAIN(T, N)
#define KV_NSR_PUBLISH_RO(T, N) p.Func<T>(#N, [](const C& c) { return const_cast<C&>(c).Get##N(); });
#define KV_NSR_PUBLISH(T, N, RULE) KV_NSR_PUBLISH_##RULE(T, N)

KV_PUBLISH(TNsrItem) {
    using C = TNsrItem;
    KV_NSR_PROPERTIES(KV_NSR_PUBLISH)
}

#undef KV_NSR_PUBLISH_PLAIN
#undef KV_NSR_PUBLISH_TRIM
#undef KV_NSR_PUBLISH_CUSTOM
#undef KV_NSR_PUBLISH_RO
#undef KV_NSR_PUBLISH

namespace {

constexpr const char* kFBProps[] = {"WJR_XM", "WJR_CSGJ", "WJR_SCRJSJ", "WJR_YJLJSJ",
                                    "WJR_QTZZLX", "WJR_QTZZHM", "WJR_SSSY"};

const std::string& FBPropList() {
    static const std::string list = [] {
        std::string s;
        for (const char* p : kFBProps) s += std::string("\r\n") + p + "\r\n";
        return s;
    }();
    return list;
}

IPtr<IBaseFuncs> BaseFuncsOrNil() {
    try {
        return GetBaseFuncs();
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

std::string NsrUniqueID(const std::string& zzlx, const std::string& zzhm) {
    if (zzlx == NsrCodes().ResidentCard && zzhm.size() == 15)
        if (IPtr<IBaseFuncs> f = BaseFuncsOrNil()) return zzlx + "_" + f->IDNumber15To18(zzhm);
    return zzlx + "_" + zzhm;
}

TNsrItem::TNsrItem() { Init(true); }
TNsrItem::TNsrItem(TForLoad) { Init(false); }

void TNsrItem::Init(bool newId) {
    try {
        const TNsrCodes& codes = NsrCodes();
        SetText<TNsrProp::Tag>("");
        if (newId) {
            IPtr<IBaseFuncs> f = BaseFuncsOrNil();
            std::string id = f ? f->NewUniqueID() : std::string();
            if (id.empty()) {
                const std::string g = TGUID::NewGUID().ToString();
                id = g.substr(1, g.size() - 2);
            }
            SetText<TNsrProp::NSRID>(id);
        }
        SetText<TNsrProp::ZZLX>(codes.ResidentCard);
        FXB = -1;
        FCSNY = FRZSGRQ = TDate(kEmptyDate);
        Write<TNsrProp::LZRQ>(FLZRQ, TDate(kEmptyDate));
        Write<TNsrProp::WJR_SCRJSJ>(FWJR_SCRJSJ, TDate(kEmptyDate));
        Write<TNsrProp::WJR_YJLJSJ>(FWJR_YJLJSJ, TDate(kEmptyDate));
        FRZSGLX = StrToIntDef(codes.Employee, 10);
        FSBFS = codes.DefaultSBFS;
        FSFKCJCFY = codes.DefaultSFKCJCFY;
        yhzhSet_ = false;
    } catch (const std::exception& e) {
        LogMethodError("TNsrItem.Init", e);
    }
}

IErrorInfo& TNsrItem::Error() {
    // Made on first use: a loaded register holds many records that never
    // report an error.
    IPtr<IErrorInfo>& error = Extras().LastError;
    if (!error) {
        error = NewModuleErrorInfo();
        if (errorCleared_) error->Clear();
    }
    return *error;
}

void TNsrItem::ClearError() {
    // A verified record often reports nothing: its error is made cleared
    // when first asked for.
    if (extras_ && extras_->LastError) extras_->LastError->Clear();
    else errorCleared_ = true;
}

IPtr<IErrorInfo> TNsrItem::GetLastError() {
    Error();
    return extras_->LastError;
}

void TNsrItem::CopyErrorTo(IErrorInfo& to) {
    if (extras_ && extras_->LastError) return to.Assign(extras_->LastError.get());
    IPtr<IErrorInfo> made = NewModuleErrorInfo();
    if (errorCleared_) made->Clear();
    to.Assign(made.get());
}

void TNsrItem::SetGH(const std::string& value) { SetText<TNsrProp::GH>(StringReplace(Trim(value), " ", "")); }

void TNsrItem::SetXM(const std::string& value) { SetText<TNsrProp::XM>(Trim(value)); }

void TNsrItem::SetYHZH(const std::string& value) {
    // A changed account makes the person unsubmitted and unverified again;
    // the first assignment (loading, a new record) changes nothing.
    AccountChanging(value);
    SetText<TNsrProp::YHZH>(value);
}

void TNsrItem::AccountChanging(std::string_view value) {
    // (An account of "Init" counts as none, as it always did.)
    const std::string_view previous = Text<TNsrProp::YHZH>();
    if (yhzhSet_ && previous != "Init" && previous != value) {
        FSBZT = 0;
        FYHZH_YZZT = 0;
        SetText<TNsrProp::YHZH_YZXX>("");
    }
    yhzhSet_ = true;
}

void TNsrItem::LoadTexts(std::span<TLoadedText> texts) {
    // A changed account clears its check before the texts are taken.
    for (const TLoadedText& t : texts)
        if (t.Prop == TNsrProp::YHZH) AccountChanging(t.Text);
    std::array<std::string_view, TPackedTexts::kSlots> bySlot{};
    for (int i = 0; i < TPackedTexts::kSlots; ++i) bySlot[size_t(i)] = texts_.Get(i);
    for (TLoadedText& t : texts) {
        std::string_view text = t.Text;
        if (kNsrTrimmed[size_t(t.Prop)] || t.Prop == TNsrProp::XM) {
            text = TrimView(text);
        } else if (t.Prop == TNsrProp::GH) {
            text = TrimView(text);
            if (text.find(' ') != std::string_view::npos) text = t.Text = StringReplace(std::string(text), " ", "");
        }
        bySlot[size_t(NsrSlot(t.Prop))] = text;
    }
    WrittenTexts().Assign(bySlot);
}

bool TNsrItem::KeyInto(TKey key, std::string& out) const {
    switch (key) {
        case kUniqueIDKey: UniqueIDInto(out); break;
        case kNSRIDKey: out.assign(Text<TNsrProp::NSRID>()); break;
        case kGHKey: out.assign(Text<TNsrProp::GH>()); break;
        case kDJXHKey: out.assign(Text<TNsrProp::ZRRDJXH>()); break;
        case kDZDAHKey: out.assign(Text<TNsrProp::ZRRDZDAH>()); break;
        case kPersonKey:
            if (!Foreign()) return false;
            out = PersonKey();
            break;
        default: return false;
    }
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return !out.empty();
}

void TNsrItem::KeepFiledKeys(TNsrProp changing) {
    using enum TNsrProp;
    const auto keep = [&](TKey key) {
        std::string now;
        if (FiledKey(key).empty() && KeyInto(key, now)) WrittenTexts().Set(kFiledKeySlots + key, now);
    };
    if (changing == ZZLX || changing == ZZHM) keep(kUniqueIDKey);
    if (changing == ZZLX || changing == GJ || changing == XM || changing == XB || changing == CSNY) keep(kPersonKey);
    if (changing == NSRID) keep(kNSRIDKey);
    if (changing == GH) keep(kGHKey);
    if (changing == ZRRDJXH) keep(kDJXHKey);
    if (changing == ZRRDZDAH) keep(kDZDAHKey);
}

void TNsrItem::UniqueIDInto(std::string& out) const {
    const std::string_view zzlx = Text<TNsrProp::ZZLX>(), zzhm = Text<TNsrProp::ZZHM>();
    if (zzhm.size() == 15 && zzlx == NsrCodes().ResidentCard) {
        out = NsrUniqueID(std::string(zzlx), std::string(zzhm));
        return;
    }
    out.assign(zzlx);
    out += '_';
    out += zzhm;
}

std::string TNsrItem::GetUniqueID() {
    return NsrUniqueID(std::string(Text<TNsrProp::ZZLX>()), std::string(Text<TNsrProp::ZZHM>()));
}
std::string TNsrItem::GetNSRJCXXFBPropList() { return FBPropList(); }
// Made when asked for: a loaded register holds many names whose initials
// no one looks at, and a list of names asks each once.
std::string TNsrItem::GetXM_PY() { return GetPinyinInitials(Text<TNsrProp::XM>()); }

int TNsrItem::RefreshData(const std::string& params) {
    try {
        const std::string zzhm(Text<TNsrProp::ZZHM>());
        if (Text<TNsrProp::ZZLX>() != NsrCodes().ResidentCard || (zzhm.size() != 15 && zzhm.size() != 18)) return 0;
        IPtr<IBaseFuncs> f = GetBaseFuncs();
        const std::string number = zzhm.size() == 15 ? f->IDNumber15To18(zzhm) : zzhm;
        const auto birth = [&] { return StrToDateTimeDefEx(f->BirthDateOfIDNumber(number), Now()); };
        if (UserChangeProp(params, "ZZHM")) {
            Write<TNsrProp::XB>(FXB, f->SexOfIDNumber(number));
            Write<TNsrProp::CSNY>(FCSNY, TDate(birth()));
        } else {
            if (FXB == -1) Write<TNsrProp::XB>(FXB, f->SexOfIDNumber(number));
            Write<TNsrProp::CSNY>(FCSNY, TDate(birth()));
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TNsrItem.RefreshData", e);
        Error().SetError(1000001, std::string("[TNsrItem.RefreshData]") + e.what());
        return -1;
    }
}

// The foreigner's part is kept for exactly the persons who may have income
// of a non-resident.
bool TNsrItem::NeedWJRInfo() { return CanHaveFJMIncome(); }

bool TNsrItem::CanHaveFJMIncome() { return Foreign(); }

bool TNsrItem::Foreign() const {
    const TNsrCodes& codes = NsrCodes();
    const std::string_view zzlx = Text<TNsrProp::ZZLX>();
    if (zzlx == codes.ResidentCard) return false;
    if (zzlx != codes.OtherPersonalID) return true;
    return Text<TNsrProp::GJ>() != codes.China;
}

bool TNsrItem::IsNSRJCXXFBProp(const std::string& propName) {
    return FBPropList().find("\r\n" + propName + "\r\n") != std::string::npos;
}

void TNsrItem::SetTagValue(const std::string& key, const std::string& value) {
    std::string tag(Text<TNsrProp::Tag>());
    GetBaseFuncs()->SetParamValue(tag, key, value);
    SetText<TNsrProp::Tag>(tag);
}

std::string TNsrItem::GetTagValue(const std::string& key) {
    const std::string_view tag = Text<TNsrProp::Tag>();
    if (tag.empty()) return "";
    return GetBaseFuncs()->GetParamValue(std::string(tag), key);
}

bool TNsrItem::IsEqual(INsrItem* other) {
    if (!other) return false;
    try {
        const int n = GetPropCount();
        if (other->GetPropCount() != n) return false;
        for (int i = 0; i < n; ++i)
            if (GetPropAsText(i) != other->GetPropAsText(i)) return false;
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TNsrItem.IsEqual", e);
        return false;
    }
}

void TNsrItem::SetItemErrorMsg(const std::string& message, const std::string& propName) {
    try {
        const std::string_view kept = Text<TNsrProp::ErrorMsg>();
        nlohmann::json list = kept.empty() ? nlohmann::json::array() : nlohmann::json::parse(kept);
        if (!list.is_array()) list = nlohmann::json::array();
        for (const auto& e : list)
            if (e.is_object() && e.contains("propName") && e["propName"] == propName) return;
        list.push_back({{"errorMsg", message}, {"propName", propName}});
        SetText<TNsrProp::ErrorMsg>(list.dump());
    } catch (const std::exception& e) {
        LogMethodError("TNsrItem.SetItemErrorMsg", e);
    }
}

bool TNsrItem::UserChangeProp(const std::string& params, const std::string& propName) {
    try {
        if (params.empty()) return false;
        return GetBaseFuncs()->GetParamValue(params, "COL_USERCHANGE").find(propName) != std::string::npos;
    } catch (const std::exception& e) {
        LogMethodError("TNsrItem.UserChangeProp", e);
        return false;
    }
}

std::string TNsrItem::PersonKey() const {
    return std::string(Text<TNsrProp::XM>()) + "_" + std::string(Text<TNsrProp::GJ>()) + "_" + IntToStr(FXB) + "_" +
           FormatDateTime("yyyymmdd", FCSNY);
}

// ===== TNsrItems ==============================================================

TNsrItems::TNsrItems() : lastError_(NewModuleErrorInfo()) {}

TNsrItems::~TNsrItems() {
    onNotify_ = {};
    items_.clear();
}

void TNsrItems::Notify(IInterface* item, TItemsChange change) {
    if (onNotify_) onNotify_.Code(onNotify_.Self, item, change);
}

void TNsrItems::Fail(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    lastError_->SetError(1000001, std::string("[") + method + "]" + e.what());
}

IPtr<IInterface> TNsrItems::GetItem(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    return IPtr<IInterface>(static_cast<IInterface*>(items_[size_t(index)].get()));
}

IPtr<INsrItem> TNsrItems::GetNsrItem(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    return items_[size_t(index)];
}

void TNsrItems::SetItem(int index, IInterface* item) { SetNsrItem(index, Supports<INsrItem>(item).get()); }

void TNsrItems::SetNsrItem(int index, INsrItem* item) {
    if (index < 0 || index >= GetCount()) {
        LogErrorFmt("[TNsrItems.SetNsrItem]列表索引越界(%d)", {index});
        return;
    }
    items_[size_t(index)] = item;
    item ? Listed(*item) : void(ownRecords_ = false);
}

void TNsrItems::ClearIndexes() {
    for (TIndexMap& m : indexes_) m.Clear();
}

void TNsrItems::Clear() {
    try {
            while (!items_.empty()) {
            // Letting a record go writes its reference count.
            if (items_.size() > kAhead) AskHeadAhead(items_.size() - 1 - kAhead);
            IPtr<INsrItem> gone = std::move(items_.back());
            items_.pop_back();
            Notify(gone.get(), TItemsChange::Deleted);
        }
        ownRecords_ = true;
        ClearIndexes();
        needReHash_ = true;
    } catch (const std::exception& e) {
        Fail("TNsrItems.Clear", e);
    }
}

void TNsrItems::Delete(int index) {
    if (index < 0 || index >= GetCount()) {
        LogErrorFmt("[TNsrItems.Delete]列表索引越界(%d)", {index});
        return;
    }
    IPtr<INsrItem> gone = std::move(items_[size_t(index)]);
    items_.erase(items_.begin() + index);
    needReHash_ = true;
    Notify(gone.get(), TItemsChange::Deleted);
}

void TNsrItems::Exchange(int index1, int index2) {
    if (index1 < 0 || index1 >= GetCount() || index2 < 0 || index2 >= GetCount()) {
        LogErrorFmt("[TNsrItems.Exchange]列表索引越界(%d,%d)", {index1, index2});
        return;
    }
    items_[size_t(index1)].swap(items_[size_t(index2)]);
    needReHash_ = true;
}

int TNsrItems::Add(IInterface* item) {
    IPtr<INsrItem> nsr = Supports<INsrItem>(item);
    return nsr ? AddNsr(nsr.get()) : -1;
}

namespace {

void UpperInPlace(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
}

}  // namespace

bool TNsrItems::KeyOf(TIndex index, INsrItem& item, std::string& out) {
    static_assert(int(kByUniqueID) == TNsrItem::kUniqueIDKey && int(kByPersonKey) == TNsrItem::kPersonKey &&
                  int(kByGH) == TNsrItem::kGHKey && int(kByNSRID) == TNsrItem::kNSRIDKey &&
                  int(kByDJXH) == TNsrItem::kDJXHKey && int(kByDZDAH) == TNsrItem::kDZDAHKey);
    if (const TNsrItem* own = TNsrItem::Of(item)) return own->KeyInto(TNsrItem::TKey(index), out);
    switch (index) {
        case kByUniqueID: out = item.GetUniqueID(); break;
        case kByNSRID: out = item.GetNSRID(); break;
        case kByGH: out = item.GetGH(); break;
        case kByDJXH: out = item.GetZRRDJXH(); break;
        case kByDZDAH: out = item.GetZRRDZDAH(); break;
        case kByPersonKey:
            if (!item.NeedWJRInfo()) return false;
            out = item.GetXM() + "_" + item.GetGJ() + "_" + IntToStr(item.GetXB()) + "_" +
                  FormatDateTime("yyyymmdd", item.GetCSNY());
            break;
        default: return false;
    }
    UpperInPlace(out);
    return !out.empty();
}

void TNsrItems::AddKeys(INsrItem* item, int position, std::string_view uid) {
    if (TNsrItem* own = TNsrItem::Of(*item)) own->MarkFiled();
    indexes_[kByUniqueID].Set(uid, size_t(position), KeyReader(kByUniqueID));
    std::string key;
    for (TIndex index : {kByNSRID, kByGH, kByPersonKey, kByDJXH, kByDZDAH})
        if (KeyOf(index, *item, key)) indexes_[index].Set(key, size_t(position), KeyReader(index));
}

bool TNsrItems::ReHash() {
    try {
        ClearIndexes();
        for (TIndex index : {kByUniqueID, kByNSRID}) indexes_[index].Reserve(items_.size(), KeyReader(index));
        std::string uid;
        for (size_t i = 0; i < items_.size(); ++i) {
            KeyOf(kByUniqueID, *items_[i], uid);
            AddKeys(items_[i].get(), int(i), uid);
        }
        needReHash_ = false;
        return true;
    } catch (const std::exception& e) {
        Fail("TNsrItems.ReHash", e);
        return false;
    }
}

int TNsrItems::Lookup(TIndex index, const std::string& key) {
    if (!useHash_ || key.empty()) return -1;
    if (needReHash_ && !ReHash()) return -1;
    // The keys are upper case; most looked up are already.
    const bool upper = std::none_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return indexes_[index].Find(upper ? key : UpperCase(key), KeyReader(index));
}

IPtr<INsrItem> TNsrItems::ItemByKey(TIndex index, const std::string& key) { return GetNsrItem(Lookup(index, key)); }

int TNsrItems::IndexOf(INsrItem* item) {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return int(i);
    return -1;
}

int TNsrItems::IndexOfNSRID(const std::string& nsrid) { return Lookup(kByNSRID, nsrid); }

int TNsrItems::IndexOfZZLXZZHM(const std::string& zzlx, const std::string& zzhm) {
    return Lookup(kByUniqueID, NsrUniqueID(zzlx, zzhm));
}

IPtr<INsrItem> TNsrItems::GetNsrItemByGH(const std::string& gh) { return ItemByKey(kByGH, gh); }
IPtr<INsrItem> TNsrItems::GetNsrItemByDJXH(const std::string& djxh) { return ItemByKey(kByDJXH, djxh); }
IPtr<INsrItem> TNsrItems::GetNsrItemByDZDAH(const std::string& dzdah) { return ItemByKey(kByDZDAH, dzdah); }

IPtr<INsrItem> TNsrItems::GetNsrItemByPersonKey(const std::string& xm, const std::string& gj, int xb,
                                                TDateTime csny) {
    return ItemByKey(kByPersonKey, xm + "_" + gj + "_" + IntToStr(xb) + "_" + FormatDateTime("yyyymmdd", csny));
}

int TNsrItems::AddNsr(INsrItem* item) {
    if (!item) return -1;
    int position = -1;
    try {
        if (!useHash_) {
            items_.emplace_back(item);
            Appended(item);
            position = GetCount() - 1;
            Notify(item, TItemsChange::Added);
            return position;
        }
        if (needReHash_ && !ReHash()) return -1;
        std::string uid;
        KeyOf(kByUniqueID, *item, uid);
        if (const int at = indexes_[kByUniqueID].Find(uid, KeyReader(kByUniqueID)); at >= 0) return at;
        items_.emplace_back(item);
        Appended(item);
        position = GetCount() - 1;
        AddKeys(item, position, uid);
        Notify(item, TItemsChange::Added);
        return position;
    } catch (const std::exception& e) {
        LogErrorFmt("[TNsrItems.AddNsr]zzlx[%s]zzhm[%s], Msg:%s", {item->GetZZLX(), item->GetZZHM(), e.what()});
        lastError_->SetError(1000001, std::string("[TNsrItems.AddNsr]") + e.what());
        return position;
    }
}

void TNsrItems::GetObjects(int first, int count, std::vector<IBusinessObject*>& out) {
    const size_t from = size_t(std::clamp(first, 0, GetCount()));
    const size_t to = size_t(std::clamp(int64_t(first) + std::max(count, 0), int64_t(from), int64_t(GetCount())));
    // Sized, not cleared and refilled: a page of the same size as the last
    // is written over in place, in one pass the compiler can widen.
    const size_t n = to - from;
    out.resize(n);
    if (n == 0) return;
    const IPtr<INsrItem>* const items = items_.data() + from;
    IBusinessObject** const page = out.data();
    if (!ownRecords_) {
        // A record's business object is found through its interface's table.
        for (size_t i = 0; i < n; ++i) {
            AskHeadAhead(from + i + kAhead);
            page[i] = items[i].get();
        }
        return;
    }
    // Records of one class hold their business object at one distance from
    // their interface: a page turn need not read each record.
    const ptrdiff_t shift =
        reinterpret_cast<const char*>(static_cast<IBusinessObject*>(items[0].get())) -
        reinterpret_cast<const char*>(items[0].get());
    const auto object = [shift](const IPtr<INsrItem>& item) {
        return reinterpret_cast<IBusinessObject*>(reinterpret_cast<char*>(item.get()) + shift);
    };
    // In fours, which the compiler does four at a time; then the rest.
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (size_t k = 0; k < 4; ++k) page[i + k] = object(items[i + k]);
    for (; i < n; ++i) page[i] = object(items[i]);
}

void TNsrItems::Reserve(size_t n) {
    items_.reserve(n);
    for (TIndex index : {kByUniqueID, kByNSRID, kByGH}) indexes_[index].Reserve(n, KeyReader(index));
}

void TNsrItems::AppendUnique(INsrItem* item) {
    items_.emplace_back(item);
    Appended(item);
    needReHash_ = true;
    Notify(item, TItemsChange::Added);
}

void TNsrItems::AppendUniqueOf(const TNsrItems& from, int index) {
    INsrItem* item = from.At(index);
    items_.emplace_back(item);
    Appended(item, from.ownRecords_);
    needReHash_ = true;
    Notify(item, TItemsChange::Added);
}

int TNsrItems::AddNsrItems(INsrItems* items) {
    if (!items) return 0;
    const int n = items->GetCount();
    items_.reserve(items_.size() + size_t(n));
    for (int i = 0; i < n; ++i) AddNsr(items->GetNsrItem(i).get());
    return 0;
}

int TNsrItems::GetIntersection(INsrItems* other) {
    try {
        IPtr<TNsrItems> mine = New<TNsrItems>();
        mine->AddNsrItems(this);
        Clear();
        if (!other) return 0;
        for (int i = 0; i < other->GetCount(); ++i) {
            IPtr<INsrItem> item = other->GetNsrItem(i);
            if (mine->IndexOf(item.get()) >= 0) AddNsr(item.get());
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("TNsrItems.GetIntersection", e);
        return -1;
    }
}

void TNsrItems::Insert(int index, INsrItem* item) {
    try {
        needReHash_ = true;
        if (!item || index < 0 || index > GetCount()) return;
        if (useHash_ && IndexOfZZLXZZHM(item->GetZZLX(), item->GetZZHM()) >= 0) {
            needReHash_ = true;
            return;
        }
        items_.emplace(items_.begin() + index, item);
        Listed(*item);
            needReHash_ = true;
        Notify(item, TItemsChange::Added);
    } catch (const std::exception& e) {
        Fail("TNsrItems.Insert", e);
    }
}

int TNsrItems::Remove(INsrItem* item) {
    const int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
}

void TNsrItems::RemoveDeleted() {
    try {
        for (int i = GetCount() - 1; i >= 0; --i)
            if (At(i)->GetTagValue(kNsrStateKey) == kNsrStateDeleted) Delete(i);
    } catch (const std::exception& e) {
        Fail("TNsrItems.RemoveDeleted", e);
    }
}

void TNsrItems::ClearDeleteMarks() {
    try {
        for (int i = 0; i < GetCount(); ++i)
            if (At(i)->GetTagValue(kNsrStateKey) == kNsrStateDeleted) At(i)->SetTagValue(kNsrStateKey, kNsrStateNormal);
    } catch (const std::exception& e) {
        Fail("TNsrItems.ClearDeleteMarks", e);
    }
}

void TNsrItems::MergeModified(INsrItems* other) {
    if (!other) return;
    IPtr<IDBMechanism> db;
    bool began = false;
    try {
        db = GetGlobalDBMechanism();
        began = db && db->BeginTrans();
        bool complete = true;
        for (int i = other->GetCount() - 1; i >= 0; --i) {
            IPtr<INsrItem> changed = other->GetNsrItem(i);
            if (!changed || changed->GetTagValue(kNsrStateKey) != kNsrStateModified) continue;
            IPtr<INsrItem> kept = GetNsrItem(IndexOfNSRID(changed->GetNSRID()));
            if (!kept) {
                AddNsr(changed.get());
                continue;
            }
            if (UpdateGXBZ(kept.get(), changed.get()) == -1) {
                complete = false;
                break;
            }
            if (kept.get() != changed.get()) kept->AssignFrom(changed.get());
        }
        if (began) complete ? (void)db->CommitTrans() : (void)db->RollbackTrans();
    } catch (const std::exception& e) {
        Fail("TNsrItems.MergeModified", e);
        if (began) db->RollbackTrans();
    }
}

namespace {

struct TGXBZRule {
    const char* Prop;
    const char* Table;
    const char* Item;
};

// A change of these fields changes the tax of the person's income rows of
// the month.
constexpr TGXBZRule kGXBZRules[] = {
    {"RZSGRQ", "ARU_YKYJ_GZXJB", "0101"},   {"RZSGRQ", "ARU_YKYJ_FGZXJB", "0489"},
    {"LZRQ", "ARU_YKYJ_GZXJB", "0101"},     {"RZSGRQ", "ARU_YKYJ_FGZXJB", "0403"},
    {"LZRQ", "ARU_YKYJ_FGZXJB", "0403"},    {"RZSGRQ", "ARU_YKYJ_FGZXJB", "0402"},
    {"LZRQ", "ARU_YKYJ_FGZXJB", "0402"},    {"LZRQ", "ARU_YKYJ_FGZXJB", "0489"},
    {"SFKCJCFY", "ARU_YKYJ_GZXJB", "0101"}, {"SFKCJCFY", "ARU_YKYJ_FGZXJB", "0402"},
    {"SFKCJCFY", "ARU_YKYJ_FGZXJB", "0403"}, {"SFKCJCFY", "ARU_YKYJ_FGZXJB", "0489"},
    {"RZNDJYQK", "ARU_YKYJ_GZXJB", "0101"}, {"RZNDJYQK", "ARU_YKYJ_FGZXJB", "0402"},
    {"RZNDJYQK", "ARU_YKYJ_FGZXJB", "0403"}, {"RZNDJYQK", "ARU_YKYJ_FGZXJB", "0489"},
};

}  // namespace

int TNsrItems::UpdateGXBZ(INsrItem* oldItem, INsrItem* newItem) {
    try {
        IPtr<IDBMechanism> db;
        IPtr<IDBCommand> command;
        std::string sdyf;
        for (const TGXBZRule& rule : kGXBZRules) {
            if (oldItem->GetPropAsTextByName(rule.Prop) == newItem->GetPropAsTextByName(rule.Prop)) continue;
            if (!db) {
                db = GetGlobalDBMechanism();
                command = db->NewCommand();
                sdyf = GetGlobalSystemBusinessInfo()->GetSDYF();
            }
            // The income tables belong to the return modules; a database
            // without them holds no rows to mark.
            if (!db->TableExists(rule.Table)) continue;
            const std::string sql = FormatSQL("UPDATE %s SET GXBZ=1 WHERE NSRID=%q AND SDYF=%q AND SDXM=%q",
                                              {rule.Table, oldItem->GetNSRID(), sdyf, rule.Item});
            if (!command->ExecuteSQL(sql)) {
                LogSQLError(sql, command->GetLastError(), "TNsrItems.UpdateGXBZ");
                lastError_->SetError(1000002, kDBOperationFailed);
                return -1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("TNsrItems.UpdateGXBZ", e);
        return -1;
    }
}

int TNsrItems::IndexOfText(const std::string& text, std::string (INsrItem::*get)()) {
    int found = -1;
    for (int i = 0; i < GetCount(); ++i) {
        if (!SameText((At(i)->*get)(), text)) continue;
        if (found >= 0) return -2;
        found = i;
    }
    return found;
}

int TNsrItems::IndexOfXM(const std::string& xm) { return IndexOfText(xm, &INsrItem::GetXM); }
int TNsrItems::IndexOfZZHM(const std::string& zzhm) { return IndexOfText(zzhm, &INsrItem::GetZZHM); }

// A record's value of the sorted property, read once for the whole sort.
struct TNsrItems::TSortKey {
    TBusinessPropKind Kind;
    std::string Text;
    bool IsInteger = false;
    int64_t Integer = 0;
    double Real = 0;
};

int TNsrItems::CompareForSort(const TSortKey& a, const TSortKey& b, const std::string& prop, bool ascending) {
    int r = 0;
    switch (a.Kind) {
        case TBusinessPropKind::Integer:
        case TBusinessPropKind::Int64: {
            if (!a.IsInteger || !b.IsInteger) throw EConvertError("'" + a.Text + "' is not an integer");
            r = a.Integer < b.Integer ? -1 : a.Integer > b.Integer ? 1 : 0;
            break;
        }
        case TBusinessPropKind::Text:
        case TBusinessPropKind::Date:
        case TBusinessPropKind::Time:
        case TBusinessPropKind::DateTime:
            r = SameText(prop, "GH") ? GetBaseFuncs()->CompareGH(a.Text, b.Text) : a.Text.compare(b.Text);
            r = r < 0 ? -1 : r > 0 ? 1 : 0;
            break;
        case TBusinessPropKind::Float:
        case TBusinessPropKind::Currency:
        case TBusinessPropKind::Enumeration:
            r = a.Real < b.Real ? -1 : a.Real > b.Real ? 1 : 0;
            break;
        default:
            throw Exception("不支持按属性[" + prop + "]排序。");
    }
    return ascending ? r : -r;
}

// The positions of the records in order, partitioned as the list always
// was (so records of equal values keep the order they always got).
void TNsrItems::QuickSort(std::vector<int>& order, int left, int right, const std::vector<TSortKey>& keys,
                          const std::string& prop, bool ascending) {
    while (left < right) {
        int i = left, j = right;
        const TSortKey& pivot = keys[size_t(order[size_t((left + right) / 2)])];
        while (i <= j) {
            while (CompareForSort(keys[size_t(order[size_t(i)])], pivot, prop, ascending) < 0) ++i;
            while (CompareForSort(keys[size_t(order[size_t(j)])], pivot, prop, ascending) > 0) --j;
            if (i <= j) {
                if (i != j) std::swap(order[size_t(i)], order[size_t(j)]);
                ++i;
                --j;
            }
        }
        if (left < j) QuickSort(order, left, j, keys, prop, ascending);
        left = i;
    }
}

int TNsrItems::SortBy(const std::string& first, const std::string& second, bool ascending, bool) {
    try {
        needReHash_ = true;
        const std::string a = Trim(first), b = Trim(second);
        if (a.empty() || items_.empty() || !At(0)->HasProp(a) || (!b.empty() && !At(0)->HasProp(b))) return -1;
        const auto kind = static_cast<TBusinessPropKind>(At(0)->GetPropKindByName(a));
        switch (kind) {
            case TBusinessPropKind::Integer: case TBusinessPropKind::Int64: case TBusinessPropKind::Text:
            case TBusinessPropKind::Date: case TBusinessPropKind::Time: case TBusinessPropKind::DateTime:
            case TBusinessPropKind::Float: case TBusinessPropKind::Currency: case TBusinessPropKind::Enumeration:
                break;
            default:
                return -1;
        }
        // The values are read once; the positions are sorted, so a failing
        // comparison leaves the list as it was.
        std::vector<TSortKey> keys(items_.size());
        bool integers = false, numbers = false;
        for (size_t i = 0; i < items_.size(); ++i) {
            TSortKey& k = keys[i];
            k.Kind = static_cast<TBusinessPropKind>(items_[i]->GetPropKindByName(a));
            k.Text = items_[i]->GetPropAsTextByName(a);
            integers = integers || k.Kind == TBusinessPropKind::Integer || k.Kind == TBusinessPropKind::Int64;
            numbers = numbers || k.Kind == TBusinessPropKind::Float || k.Kind == TBusinessPropKind::Currency ||
                      k.Kind == TBusinessPropKind::Enumeration;
        }
        for (TSortKey& k : keys) {
            if (integers) k.IsInteger = TryStrToInt64(k.Text, k.Integer);
            if (numbers) k.Real = StrToFloatDef(k.Text, 0);
        }
        std::vector<int> order(items_.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        QuickSort(order, 0, GetCount() - 1, keys, a, ascending);
        std::vector<IPtr<INsrItem>> sorted;
        sorted.reserve(items_.size());
        for (const int i : order) sorted.push_back(std::move(items_[size_t(i)]));
        items_ = std::move(sorted);
            return 0;
    } catch (const std::exception& e) {
        Fail("TNsrItems.SortBy", e);
        return -1;
    }
}

}  // namespace kv
