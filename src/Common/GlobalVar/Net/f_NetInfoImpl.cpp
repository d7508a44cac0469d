#include "f_NetInfoImpl.h"

#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kRzxxHeader = "rzxxDynr";

constexpr const char* kFieldNames[] = {
#define KV_HEAD_NAME(N) #N,
    KV_HTTP_HEAD_FIELDS(KV_HEAD_NAME) KV_HTTP_HEAD_MORE_FIELDS(KV_HEAD_NAME)
#undef KV_HEAD_NAME
};

int FieldIndex(const std::string& name) {
    for (int i = 0; i < THttpHead::kFieldCount; ++i)
        if (name == kFieldNames[i]) return i;
    return -1;
}

}  // namespace

// ---- file lists -----------------------------------------------------------------------

IPtr<INetFileItem> TNetFileItems::GetFileItem(int index) {
    IPtr<IInterface> item = GetItem(index);
    IPtr<INetFileItem> file;
    if (item) item->QueryInterface(INetFileItem::IID, reinterpret_cast<void**>(file.out()));
    return file;
}

int TNetFileItems::IndexOfItem(INetFileItem* item) {
    if (!item) return -1;
    for (int i = 0; i < GetCount(); ++i)
        if (GetFileItem(i).get() == item) return i;
    return -1;
}

void TNetFileItems::InsertItem(int index, INetFileItem* item) {
    const int count = Add(item) + 1;
    for (int i = count - 1; i > index && i > 0; --i) Exchange(i, i - 1);
}

int TNetFileItems::RemoveItem(INetFileItem* item) {
    const int i = IndexOfItem(item);
    if (i >= 0) Delete(i);
    return i;
}

// ---- heads ---------------------------------------------------------------------------

THttpHead::THttpHead() {
    fields_[fRESUME] = "0";
    fields_[fRESUME_BEGIN] = "0";
}

std::string THttpHead::GetField(const std::string& name) {
    const int i = FieldIndex(name);
    return i < 0 ? std::string() : fields_[size_t(i)];
}

bool THttpHead::SetField(const std::string& name, const std::string& value) {
    const int i = FieldIndex(name);
    if (i < 0) return false;
    fields_[size_t(i)] = value;
    return true;
}

bool THttpHead::EnabledCustomerHttpHeader() {
    try {
        IPtr<IHttpClient> client = GetGlobalVars()->GetHttpClient();
        IPtr<ICustomerReqHeader> header = client ? client->NewCustomerReqHeader() : nullptr;
        if (!header) return false;
        header_ = header;
        return true;
    } catch (const std::exception& e) {
        LogMethodError("THttpHead.EnabledCustomerHttpHeader", e);
        return false;
    }
}

std::string THttpHead::GetRZXXDYNR() {
    if (!header_) return {};
    std::string bytes;
    if (!DecodeBase64(header_->GetHeader(kRzxxHeader), bytes)) return {};
    return GbkToUtf8(bytes);
}

void THttpHead::SetRZXXDYNR(const std::string& text) {
    if (EnabledCustomerHttpHeader()) header_->SetHeader(kRzxxHeader, EncodeBase64(Utf8ToGbk(text)));
}

// ---- the request -----------------------------------------------------------------------

TNetInfo::TNetInfo() {
    KV_TRACE("TNetInfo.Create");
    try {
        reqHead_ = New<THttpHead>();
        respHead_ = New<THttpHead>();
        reqFiles_ = New<TNetFileItems>();
        respFiles_ = New<TNetFileItems>();
    } catch (const std::exception& e) {
        LogError(std::string("[TNetInfo.Create]") + e.what());
    }
}

}  // namespace kv
