// Record lists, the query condition and the creators of the value objects.
#include "f_CommonIntf.h"

#include <link.h>

namespace kv {

// ---- TInternalList ------------------------------------------------------------

int TInternalList::Add(IInterface* item) {
    items_.emplace_back(item);
    const int index = Count() - 1;
    Notify(item, TItemsChange::Added);
    return index;
}

void TInternalList::Delete(int i) {
    IPtr<IInterface> gone = std::move(items_[size_t(i)]);
    items_.erase(items_.begin() + i);
    Notify(gone.get(), TItemsChange::Deleted);
}

void TInternalList::Clear() {
    while (!items_.empty()) {
        IPtr<IInterface> gone = std::move(items_.back());
        items_.pop_back();
        Notify(gone.get(), TItemsChange::Deleted);
    }
}

// ---- TItems ---------------------------------------------------------------------

TItems::~TItems() {
    try {
        list_.Clear();
    } catch (const std::exception& e) {
        LogMethodError("TItems.Destroy", e);
    }
}

IPtr<IInterface> TItems::GetItem(int index) {
    return list_.InRange(index) ? IPtr<IInterface>(list_.Get(index)) : nullptr;
}

void TItems::SetItem(int index, IInterface* item) {
    if (!list_.InRange(index)) {
        LogErrorFmt("[TItems.SetItem]列表索引越界(%d)", {index});
        return;
    }
    list_.Set(index, item);
}

void TItems::Clear() {
    try {
        list_.Clear();
    } catch (const std::exception& e) {
        LogMethodError("TItems.Clear", e);
    }
    changed_ = true;
}

void TItems::Delete(int index) {
    if (!list_.InRange(index)) {
        LogErrorFmt("[TItems.Delete]列表索引越界(%d)", {index});
        return;
    }
    try {
        list_.Delete(index);
    } catch (const std::exception& e) {
        LogMethodError("TItems.Delete", e);
    }
    changed_ = true;
}

void TItems::Exchange(int index1, int index2) {
    if (!list_.InRange(index1) || !list_.InRange(index2)) {
        LogErrorFmt("[TItems.Exchange]列表索引越界(%d,%d)", {index1, index2});
        return;
    }
    list_.Exchange(index1, index2);
    changed_ = true;
}

int TItems::Add(IInterface* item) {
    try {
        return list_.Add(item);
    } catch (const std::exception& e) {
        LogMethodError("TItems.Add", e);
        return -1;
    }
}

// ---- TQueryCondition ------------------------------------------------------------

TQueryCondition::TQueryCondition() { TQueryCondition::Reset(); }

void TQueryCondition::Reset() {
    FGH.clear();
    FGH_Q.clear();
    FGH_Z.clear();
    FXM.clear();
    FZZLX.clear();
    FZZHM.clear();
    FPreciseQuery = false;
    FGJ.clear();
    FTag.clear();
    FNSRZT = -1;
    FSFCJLSGL = 255;
    FSFGDTZZ = 255;
    FSFGY = -1;
    FReservedFlag = 255;
    FSFWJR = 255;
    FXB = -1;
    FAGE_Q = 0;
    FAGE_Z = 300;
    FGXSJ_Q.clear();
    FGXSJ_Z.clear();
    FRZZT = "-1";
    FSBZT = "-1";
    FNSRSBH.clear();
    FSBFS = -1;
}

KV_PUBLISH(TQueryCondition) {
    p.Prop("GH", &TQueryCondition::FGH);
    p.Prop("GH_Q", &TQueryCondition::FGH_Q);
    p.Prop("GH_Z", &TQueryCondition::FGH_Z);
    p.Prop("XM", &TQueryCondition::FXM);
    p.Prop("ZZLX", &TQueryCondition::FZZLX);
    p.Prop("ZZHM", &TQueryCondition::FZZHM);
    p.Prop("GJ", &TQueryCondition::FGJ);
    p.Prop("PreciseQuery", &TQueryCondition::FPreciseQuery);
    p.Prop("NSRZT", &TQueryCondition::FNSRZT);
    p.Prop("SFGY", &TQueryCondition::FSFGY);
    p.Prop("XB", &TQueryCondition::FXB);
    p.Prop("AGE_Q", &TQueryCondition::FAGE_Q);
    p.Prop("AGE_Z", &TQueryCondition::FAGE_Z);
    p.Prop("Tag", &TQueryCondition::FTag);
    p.Prop("LBBH", &TQueryCondition::FLBBH);
    p.Prop("GXSJ_Q", &TQueryCondition::FGXSJ_Q);
    p.Prop("GXSJ_Z", &TQueryCondition::FGXSJ_Z);
    p.Prop("NSRSBH", &TQueryCondition::FNSRSBH);
    p.Prop("RZZT", &TQueryCondition::FRZZT);
    p.Prop("SBZT", &TQueryCondition::FSBZT);
    p.Prop("SBFS", &TQueryCondition::FSBFS);
}

// ---- TErrorInfo ---------------------------------------------------------------------

KV_PUBLISH(TErrorInfo) {}

void TErrorInfo::Assign(IErrorInfo* other) {
    if (!other) return;
    code_ = other->GetErrorCode();
    msg_ = other->GetErrorMsg();
}

void TErrorInfo::Clear() {
    code_ = 1;
    msg_.clear();
}

void TErrorInfo::SetError(int code, const std::string& msg) {
    code_ = code;
    msg_ = msg;
    if (!msg.empty()) LogDebug("UpdateError:" + msg);
}

void TErrorInfo::SetErrorFmt(int code, std::string_view fmt, TVarRecs args) {
    try {
        SetError(code, Format(fmt, args));
    } catch (const std::exception& e) {
        LogMethodError("TErrorInfo.SetErrorFmt", e);
        SetError(code, std::string(fmt));
    }
}

std::string TErrorInfo::GetErrorText() {
    if (code_ < 1000000 && !msg_.empty()) return msg_;
    return Format("系统处理失败，请联系主管税务机关。错误代码[%d]", {code_});
}

// ---- creators ---------------------------------------------------------------------

namespace {

// How many objects the process has loaded so far: an export missing now can
// only appear once another one is loaded.
unsigned long long LoadedObjectCount() {
    unsigned long long adds = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            *static_cast<unsigned long long*>(out) = info->dlpi_adds;
            return 1;
        },
        &adds);
    return adds;
}

}  // namespace

IPtr<IErrorInfo> MakeErrorInfo() {
    static TNewErrorInfoProc proc = nullptr;  // held once found
    // A miss is asked of the same factory again only after a load: the
    // search runs through every loaded object's symbols, and records make an
    // error object each.
    struct TMiss {
        IServiceFactory* Factory;
        unsigned long long Loaded;
    };
    static thread_local TMiss missed{nullptr, 0};
    try {
        if (!proc) {
            IPtr<IServiceFactory> factory = GetServiceFactory();
            if (!factory) return nullptr;
            const unsigned long long loaded = LoadedObjectCount();
            if (missed.Factory == factory.get() && missed.Loaded == loaded) return nullptr;
            proc = reinterpret_cast<TNewErrorInfoProc>(factory->GetProcByName(kExportNewErrorInfo));
            if (!proc) {
                missed = {factory.get(), loaded};
                return nullptr;
            }
        }
        IErrorInfo* raw = nullptr;
        proc(&raw);
        return IPtr<IErrorInfo>::Adopt(raw);
    } catch (const std::exception& e) {
        LogMethodError("MakeErrorInfo", e);
        return nullptr;
    }
}

IPtr<IErrorInfo> NewModuleErrorInfo() {
    if (IPtr<IErrorInfo> e = MakeErrorInfo()) return e;
    return New<TErrorInfo>();
}

namespace {

template <class I>
IPtr<I> CreateValueObject(const char* className) {
    try {
        IPtr<IServiceFactory> factory = GetServiceFactory();
        if (!factory) return nullptr;
        IPtr<I> obj;
        if (!factory->CreateService(className, I::IID, obj.out())) return nullptr;
        return obj;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

IPtr<IColumnInfo> CreateColumnInfo() { return CreateValueObject<IColumnInfo>(kColumnInfoClassName); }
IPtr<IColumnInfos> CreateColumnInfos() { return CreateValueObject<IColumnInfos>(kColumnInfosClassName); }
IPtr<IPageInfo> CreatePageInfo() { return CreateValueObject<IPageInfo>(kPageInfoClassName); }
IPtr<IExportInfo> CreateExportInfo() { return CreateValueObject<IExportInfo>(kExportInfoClassName); }

}  // namespace kv
