// The one object through which every module obtains a code dictionary:
// created on first request, loaded at once, kept and handed to every later
// caller; refreshed on request.
#pragma once

#include "f_CodeDictIntf.h"

namespace kv {

#define KV_NOT_BUILT(Intf, Getter) \
    IPtr<Intf> Getter() override { return NotBuilt<Intf>("TCodeDictService." #Getter); }

class TCodeDictService : public TBusinessObject, public virtual ICodeDictService {
public:
    TCodeDictService();
    KV_INTERFACES(TBusinessObject, ICodeDictService)
    KV_SERVICE_CLASS(TCodeDictService)

    IPtr<IErrorInfo> GetLastError() override { return ErrorInfo; }
    IPtr<IZZLXCodeDict> GetZZLXCodeDict() override;
    IPtr<ISDXMCodeDict> GetSDXMCodeDict() override;
    KV_NOT_BUILT(IGJDQCodeDict, GetGJDQCodeDict)
    KV_NOT_BUILT(ISYGSCodeDict, GetSYGSCodeDict)
    KV_NOT_BUILT(IZIWUCodeDict, GetZIWUCodeDict)
    KV_NOT_BUILT(IXELICodeDict, GetXELICodeDict)
    KV_NOT_BUILT(IXDSLCodeDict, GetXDSLCodeDict)
    IPtr<IZHCSCodeDict> GetZHCSCodeDict() override;
    KV_NOT_BUILT(INSRZTCodeDict, GetNSRZTCodeDict)
    KV_NOT_BUILT(INSRXBCodeDict, GetNSRXBCodeDict)
    KV_NOT_BUILT(ISIFUCodeDict, GetSIFUCodeDict)
    IPtr<IJSGSCodeDict> GetJSGSCodeDict() override;
    KV_NOT_BUILT(IXZQHDMCodeDict, GetXZQHDMCodeDict)
    KV_NOT_BUILT(IFollowHelpCodeDict, GetFollowHelpCodeDict)
    KV_NOT_BUILT(IJMXXCodeDict, GetJMXXCodeDict)
    int UpdateAllDict(int mode) override;
    KV_NOT_BUILT(IInterLigentMatchDict, GetInterLigentMatchDict)
    KV_NOT_BUILT(IFQBALXCodeDict, GetFQBALXCodeDict)
    KV_NOT_BUILT(IYXLZJZECodeDict, GetYXLZJZECodeDict)
    KV_NOT_BUILT(IDYBASBLBCodeDict, GetDYBASBLBCodeDict)
    KV_NOT_BUILT(IDYBASJLBCodeDict, GetDYBASJLBCodeDict)
    KV_NOT_BUILT(IDYBAJSCGCodeDict, GetDYBAJSCGCodeDict)
    KV_NOT_BUILT(ITaxDeductCodeDict, GetTaxDeductCodeDict)
    KV_NOT_BUILT(IJZDZCodeDict, GetJZDZCodeDict)
    KV_NOT_BUILT(IBanksCodeDict, GetBanksCodeDict)
    KV_NOT_BUILT(IEduPhaseCodeDict, GetEduPhaseCodeDict)
    KV_NOT_BUILT(IRelationShipCodeDict, GetRelationShipCodeDict)
    KV_NOT_BUILT(IXTCSCodeDict, GetXTCSCodeDict)
    KV_NOT_BUILT(IJMXXYHCodeDict, GetJMXXYHCodeDict)
    KV_NOT_BUILT(IFWZSLXCodeDict, GetFWZSLXCodeDict)
    KV_NOT_BUILT(IDKFSCodeDict, GetDKFSCodeDict)
    KV_NOT_BUILT(IJXJYLXCodeDict, GetJXJYLXCodeDict)
    KV_NOT_BUILT(ICZFLXCodeDict, GetCZFLXCodeDict)
    KV_NOT_BUILT(ISYLRFTFSCodeDict, GetSYLRFTFSCodeDict)
    KV_NOT_BUILT(INSRSFCodeDict, GetNSRSFCodeDict)
    KV_NOT_BUILT(IZFZJDKJECodeDict, GetZFZJDKJECodeDict)
    KV_NOT_BUILT(IZXFJKCCodeDict, GetZXFJKCCodeDict)
    KV_NOT_BUILT(IJNRYZYZGCodeDict, GetJNRYZYZGCodeDict)
    KV_NOT_BUILT(IZYJSRYZYZGCodeDict, GetZYJSRYZYZGCodeDict)
    IPtr<IRZSGCYLXCodeDict> GetRZSGCYLXCodeDict() override;
    KV_NOT_BUILT(IHZSBKTXXCodeDict, GetHZSBKTXXCodeDict)
    IPtr<ISSSYCodeDict> GetSSSYCodeDict() override;
    IPtr<ILJJZTSCodeDict> GetLJJZTSCodeDict() override;
    KV_NOT_BUILT(IKVAPPDownLoadUrlCodeDict, GetKVAPPDownLoadUrlCodeDict)
    IPtr<ISBFSCodeDict> GetSBFSCodeDict() override;
    IPtr<IKCBLCodeDict> GetKCBLCodeDict() override;
    IPtr<IRZNDJYQKCodeDict> GetRZNDJYQKCodeDict() override;
    IPtr<IYQQRZTCodeDict> GetYQQRZTCodeDict() override;
    IPtr<ISKZLCodeDict> GetSKZLCodeDict() override;
    IPtr<IXSXZFXXCLXCodeDict> GetXSXZFXXCLXCodeDict() override;
    IPtr<INJLQFSCodeDict> GetNJLQFSCodeDict() override;
    IPtr<INJLQYYCodeDict> GetNJLQYYCodeDict() override;

private:
    // Records that the dictionary's unit is not in this build; nil.
    template <class I>
    IPtr<I> NotBuilt(const char* getter) {
        RecordNotBuilt(getter);
        return nullptr;
    }
    void RecordNotBuilt(const char* getter);
    // The cached dictionary, created and loaded on first request.
    template <class Impl, class I>
    IPtr<I> Get(IPtr<I>& cache, const char* getter);

    IPtr<IErrorInfo> ErrorInfo;
    IPtr<IZZLXCodeDict> ZZLX;
    IPtr<ISDXMCodeDict> SDXM;
    IPtr<IZHCSCodeDict> ZHCS;
    IPtr<IJSGSCodeDict> JSGS;
    IPtr<IRZSGCYLXCodeDict> RZSGCYLX;
    IPtr<ISSSYCodeDict> SSSY;
    IPtr<ILJJZTSCodeDict> LJJZTS;
    IPtr<ISBFSCodeDict> SBFS;
    IPtr<IKCBLCodeDict> KCBL;
    IPtr<IRZNDJYQKCodeDict> RZNDJYQK;
    IPtr<IYQQRZTCodeDict> YQQRZT;
    IPtr<ISKZLCodeDict> SKZL;
    IPtr<IXSXZFXXCLXCodeDict> XSXZFXXCLX;
    IPtr<INJLQFSCodeDict> NJLQFS;
    IPtr<INJLQYYCodeDict> NJLQYY;
};

#undef KV_NOT_BUILT

}  // namespace kv
