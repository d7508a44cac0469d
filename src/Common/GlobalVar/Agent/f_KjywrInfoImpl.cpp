#include "f_KjywrInfoImpl.h"

#include <filesystem>

namespace kv {

KV_PUBLISH(TKjywrInfo) {
#define KV_KJYWR_PUBLISH(T, N, D, A)                                      \
    p.Func<T>(                                                            \
        #N, [](const TKjywrInfo& c) { return c.Read(c.F##N); },           \
        [](TKjywrInfo& c, const T& v) { c.Set##N(v); });
    KV_KJYWR_PROPERTIES(KV_KJYWR_PUBLISH)
#undef KV_KJYWR_PUBLISH
    p.Prop("RegisteTime", &TKjywrInfo::GetRegisteTime, &TKjywrInfo::SetRegisteTime);
}

TKjywrInfo::TKjywrInfo(bool isTemp) : FIsTemp(isTemp) {}

void TKjywrInfo::Clear() {
    TBaseGlobalVar::Clear();
    Write(FInnerFlag, false);
    SetNJBABZ(1);
    SetNJLQBABZ(1);
    SetNeedDownLoad(true);
    SetSFZC(false);
    SetYXBZ(true);
}

bool TKjywrInfo::IsSCJYCompany() {
    static const std::string kTypes = ",410,411,412,413,171,523,420,421,422,423,522,172,290,390,";
    return kTypes.find("," + GetJJLX() + ",") != std::string::npos;
}

// ---- TKjywrInfos ------------------------------------------------------------------

namespace {

IPtr<IKjywrInfo> AsRecord(const IPtr<IInterface>& item) { return Supports<IKjywrInfo>(item); }

}  // namespace

IPtr<IKjywrInfo> TKjywrInfos::GetKjywrInfo(int index) { return AsRecord(GetItem(index)); }

int TKjywrInfos::TempCount() {
    int n = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (auto r = GetKjywrInfo(i); r && r->GetIsTemp()) ++n;
    return n;
}

int TKjywrInfos::IndexOfKJYWRBM(const std::string& code) {
    for (int i = 0; i < GetCount(); ++i)
        if (auto r = GetKjywrInfo(i); r && SameText(r->GetKJYWRBM(), code)) return i;
    return -1;
}

int TKjywrInfos::IndexOfKJYWRID(int id) {
    for (int i = 0; i < GetCount(); ++i)
        if (auto r = GetKjywrInfo(i); r && r->GetKJYWRID() == id) return i;
    return -1;
}

IPtr<IKjywrInfo> TKjywrInfos::FindByKJYWRBM(const std::string& code) {
    const int i = IndexOfKJYWRBM(code);
    return i < 0 ? nullptr : GetKjywrInfo(i);
}

IPtr<IKjywrInfo> TKjywrInfos::FindByKJYWRID(int id) {
    const int i = IndexOfKJYWRID(id);
    return i < 0 ? nullptr : GetKjywrInfo(i);
}

void TKjywrInfos::ReplaceByKJYWRBM(const std::string& code, IKjywrInfo* record) {
    if (const int i = IndexOfKJYWRBM(code); i >= 0) SetItem(i, record);
}

void TKjywrInfos::ReplaceByKJYWRID(int id, IKjywrInfo* record) {
    if (const int i = IndexOfKJYWRID(id); i >= 0) SetItem(i, record);
}

int TKjywrInfos::IndexOf(IKjywrInfo* record) {
    // The same object answers the same IKjywrInfo pointer, whatever path it came by.
    for (int i = 0; i < GetCount(); ++i)
        if (GetKjywrInfo(i).get() == record) return i;
    return -1;
}

void TKjywrInfos::Insert(int index, IKjywrInfo* record) {
    const int n = GetCount();
    if (index < 0 || index > n) return;
    TItems::Add(record);
    for (int i = n; i > index; --i) Exchange(i, i - 1);
}

int TKjywrInfos::Remove(IKjywrInfo* record) {
    const int i = IndexOf(record);
    if (i >= 0) Delete(i);
    return i;
}

// The list of agents that an earlier client version left behind.
namespace {
struct TLeftoverFile {
    ~TLeftoverFile() {
        std::error_code ec;
        const auto dir = std::filesystem::temp_directory_path(ec);
        if (!ec) std::filesystem::remove(dir / "KJYWR" / "KJYWRINFOS.xml", ec);
    }
} g_leftoverFile;
}  // namespace

}  // namespace kv
