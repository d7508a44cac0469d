#include "f_CommonImpl.h"

#include <algorithm>

#include "PluginExports.h"

namespace kv {

// ---- TPageInfo ----------------------------------------------------------------------

KV_PUBLISH(TPageInfo) {}

TPageInfo::TPageInfo() : error_(New<TErrorInfo>()) {}

TPageInfo::~TPageInfo() { Unsubscribe(); }

// The source keeps a plain pointer to this page; take it back before the
// page lets the source go.
void TPageInfo::Unsubscribe() {
    if (source_ && source_->GetOnNotify() == Handler()) source_->SetOnNotify({});
}

int TPageInfo::GetRecordCount() {
    if (recordCount_ >= 0) return recordCount_;
    return source_ ? source_->GetCount() : 0;
}

// A record count set by the loader (which keeps only the page's records)
// stands for the source's.
int TPageInfo::GetPageCount() {
    if (!source_ || pageSize_ < 1) return 0;
    const int n = GetRecordCount();
    return n / pageSize_ + (n % pageSize_ ? 1 : 0);
}

int TPageInfo::GetPageIndex() {
    const int pages = GetPageCount();
    if (pages == 0) return 0;
    if (pageIndex_ > pages) pageIndex_ = pages;
    return pageIndex_;
}

void TPageInfo::SetPageIndex(int index) {
    if (index == pageIndex_) return;
    if (index <= 0) index = 1;
    const int pages = GetPageCount();
    if (pages > 0 && pages < index) index = pages;
    pageIndex_ = index;
    dirty_ = true;
}

void TPageInfo::SetPageSize(int size) {
    if (size == pageSize_) return;
    pageSize_ = size <= 0 ? 1 : size;
    dirty_ = true;
}

bool TPageInfo::NextPage() {
    SetPageIndex(GetPageIndex() + 1);
    return !IsLastPage();
}

bool TPageInfo::PriorPage() {
    SetPageIndex(GetPageIndex() - 1);
    return !IsFirstPage();
}

void TPageInfo::RebuildPage() {
    try {
        if (!dirty_ || !pageItems_) return;
        pageItems_->Clear();
        if (source_ && pageSize_ > 0) {
            const int n = source_->GetCount();
            const int start = std::max(GetPageIndex() - 1, 0) * pageSize_;
            for (int k = 0; k < pageSize_ && start + k < n; ++k) pageItems_->Add(source_->GetItem(start + k).get());
        }
        dirty_ = false;
    } catch (const std::exception& e) {
        LogMethodError("TPageInfo.RebuildPage", e);
    }
}

IPtr<IItems> TPageInfo::GetPageItems() {
    if (pageItems_) RebuildPage();
    return pageItems_;
}

int TPageInfo::Init(IItems* source, IItems* pageItems, int pageSize) {
    KV_TRACE("TPageInfo.Init");
    try {
        error_->Clear();
        Unsubscribe();
        source_ = source;
        if (source_) source_->SetOnNotify(Handler());
        pageItems_ = pageItems;
        pageSize_ = pageSize;
        dirty_ = true;
        return 0;
    } catch (const std::exception& e) {
        const std::string line = std::string("[TPageInfo.Init]") + e.what();
        LogError(line);
        error_->SetError(1000001, line);
        return -1;
    }
}

int TPageInfo::InitNew(IItems* source, int pageSize) {
    const int r = Init(source, nullptr, pageSize);
    pageItems_ = New<TItems>();
    return r;
}

// ---- TImportInfo, TExportInfo, TPrintInfo -------------------------------------------

KV_PUBLISH(TImportInfo) {}

void TImportInfo::Reset() {
    text1_.clear();
    number_ = 0;
    text2_.clear();
    text3_.clear();
}

KV_PUBLISH(TExportInfo) {}

void TExportInfo::Reset() {
    fileName_.clear();
    extraText_.clear();
    fileType_ = 0;
    exportKind_ = -1;
    exportRange_ = 1;
    if (items_) items_->Clear();
}

KV_PUBLISH(TPrintInfo) {}

void TPrintInfo::Reset() {
    index_ = -1;
    data_ = nullptr;
    text_.clear();
}

// ---- registration -------------------------------------------------------------------

namespace {

void RegisterClasses() {
    RegisterServiceClassByName(kErrorInfoClassName, TErrorInfo::ClassRef());
    RegisterServiceClassByName(kColumnInfoClassName, TColumnInfo::ClassRef());
    RegisterServiceClassByName(kColumnInfosClassName, TColumnInfos::ClassRef());
    RegisterServiceClassByName(kPageInfoClassName, TPageInfo::ClassRef());
    RegisterServiceClassByName(kImportInfoClassName, TImportInfo::ClassRef());
    RegisterServiceClassByName(kExportInfoClassName, TExportInfo::ClassRef());
}

void UnregisterClasses() {
    for (const char* name : {kErrorInfoClassName, kColumnInfoClassName, kColumnInfosClassName, kPageInfoClassName,
                             kImportInfoClassName, kExportInfoClassName})
        UnregisterServiceClassByName(name);
}

const TServiceUnit g_unit(&RegisterClasses, &UnregisterClasses);

template <class T, class I>
void NewInto(I** out, const char* where) {
    if (!out) return;
    *out = nullptr;
    try {
        *out = New<T>().detach();
    } catch (const std::exception& e) {
        LogMethodError(where, e);
    }
}

}  // namespace

}  // namespace kv

KV_EXPORT void NewErrorInfo(kv::IErrorInfo** out) { kv::NewInto<kv::TErrorInfo>(out, "NewErrorInfo"); }

KV_EXPORT void NewQueryCondition(kv::IQueryCondition** out) {
    kv::NewInto<kv::TQueryCondition>(out, "NewQueryCondition");
}

KV_EXPORT void NewPrintInfo(kv::IPrintInfo** out) { kv::NewInto<kv::TPrintInfo>(out, "NewPrintInfo"); }
