#include "f_CodeDictServiceImpl.h"

#include "f_CommonImpl.h"
#include "f_FixedCodeDictImpl.h"
#include "f_JSGSCodeDictImpl.h"
#include "f_SDXMCodeDictImpl.h"
#include "f_ZHCSCodeDictImpl.h"
#include "f_ZZLXCodeDictImpl.h"

namespace kv {

TCodeDictService::TCodeDictService() : ErrorInfo(New<TErrorInfo>()) {}

void TCodeDictService::RecordNotBuilt(const char* getter) {
    ErrorInfo->SetError(1000003, "需求未确定。");
    LogError(std::string("[") + getter + "]需求未确定。");
}

template <class Impl, class I>
IPtr<I> TCodeDictService::Get(IPtr<I>& cache, const char* getter) {
    try {
        if (!cache) {
            IPtr<Impl> dict = New<Impl>();
            cache = IPtr<I>(dict.get());
            // A failed load still hands out the dictionary: its error info
            // tells why.
            dict->UpdateDict(0);
        }
        return cache;
    } catch (const std::exception& e) {
        LogMethodError(getter, e);
        ErrorInfo->SetError(1000001, std::string("[") + getter + "]" + e.what());
        return nullptr;
    }
}

IPtr<IZZLXCodeDict> TCodeDictService::GetZZLXCodeDict() {
    return Get<TZZLXCodeDict>(ZZLX, "TCodeDictService.GetZZLXCodeDict");
}
IPtr<ISDXMCodeDict> TCodeDictService::GetSDXMCodeDict() {
    return Get<TSDXMCodeDict>(SDXM, "TCodeDictService.GetSDXMCodeDict");
}
IPtr<IZHCSCodeDict> TCodeDictService::GetZHCSCodeDict() {
    return Get<TZHCSCodeDict>(ZHCS, "TCodeDictService.GetZHCSCodeDict");
}
IPtr<IJSGSCodeDict> TCodeDictService::GetJSGSCodeDict() {
    return Get<TJSGSCodeDict>(JSGS, "TCodeDictService.GetJSGSCodeDict");
}
IPtr<IRZSGCYLXCodeDict> TCodeDictService::GetRZSGCYLXCodeDict() {
    return Get<TRZSGCYLXCodeDict>(RZSGCYLX, "TCodeDictService.GetRZSGCYLXCodeDict");
}
IPtr<ISSSYCodeDict> TCodeDictService::GetSSSYCodeDict() {
    return Get<TSSSYCodeDict>(SSSY, "TCodeDictService.GetSSSYCodeDict");
}
IPtr<ILJJZTSCodeDict> TCodeDictService::GetLJJZTSCodeDict() {
    return Get<TLJJZTSCodeDict>(LJJZTS, "TCodeDictService.GetLJJZTSCodeDict");
}
IPtr<ISBFSCodeDict> TCodeDictService::GetSBFSCodeDict() {
    return Get<TSBFSCodeDict>(SBFS, "TCodeDictService.GetSBFSCodeDict");
}
IPtr<IKCBLCodeDict> TCodeDictService::GetKCBLCodeDict() {
    return Get<TKCBLCodeDict>(KCBL, "TCodeDictService.GetKCBLCodeDict");
}
IPtr<IRZNDJYQKCodeDict> TCodeDictService::GetRZNDJYQKCodeDict() {
    return Get<TRZNDJYQKCodeDict>(RZNDJYQK, "TCodeDictService.GetRZNDJYQKCodeDict");
}
IPtr<IYQQRZTCodeDict> TCodeDictService::GetYQQRZTCodeDict() {
    return Get<TYQQRZTCodeDict>(YQQRZT, "TCodeDictService.GetYQQRZTCodeDict");
}
IPtr<ISKZLCodeDict> TCodeDictService::GetSKZLCodeDict() {
    return Get<TSKZLCodeDict>(SKZL, "TCodeDictService.GetSKZLCodeDict");
}
IPtr<IXSXZFXXCLXCodeDict> TCodeDictService::GetXSXZFXXCLXCodeDict() {
    return Get<TXSXZFXXCLXCodeDict>(XSXZFXXCLX, "TCodeDictService.GetXSXZFXXCLXCodeDict");
}
IPtr<INJLQFSCodeDict> TCodeDictService::GetNJLQFSCodeDict() {
    return Get<TNJLQFSCodeDict>(NJLQFS, "TCodeDictService.GetNJLQFSCodeDict");
}
IPtr<INJLQYYCodeDict> TCodeDictService::GetNJLQYYCodeDict() {
    return Get<TNJLQYYCodeDict>(NJLQYY, "TCodeDictService.GetNJLQYYCodeDict");
}

int TCodeDictService::UpdateAllDict(int mode) {
    KV_TRACE("TCodeDictService.UpdateAllDict");
    try {
        // Dropped: the next request creates and loads a new one, while a
        // caller holding the old one keeps its contents.
        SDXM = nullptr;
        ZHCS = nullptr;
        ZZLX = nullptr;
        SSSY = nullptr;
        if (JSGS) JSGS->UpdateDict(mode);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TCodeDictService.UpdateAllDict", e);
        ErrorInfo->SetError(1000001, std::string("[TCodeDictService.UpdateAllDict]") + e.what());
        return -1;
    }
}

}  // namespace kv
