#include "f_CodeDictServiceImpl.h"

#include "f_CommonImpl.h"
#include "f_FilingCodeDictImpl.h"
#include "f_FixedCodeDictImpl.h"
#include "f_GJDQCodeDictImpl.h"
#include "f_HousingCodeDictImpl.h"
#include "f_JMXXCodeDictImpl.h"
#include "f_JMXXYHCodeDictImpl.h"
#include "f_JSGSCodeDictImpl.h"
#include "f_JXJYCodeDictImpl.h"
#include "f_JZDZCodeDictImpl.h"
#include "f_MatchDictImpl.h"
#include "f_SDXMCodeDictImpl.h"
#include "f_StaffAttrCodeDictImpl.h"
#include "f_XELICodeDictImpl.h"
#include "f_XTCSCodeDictImpl.h"
#include "f_ZHCSCodeDictImpl.h"
#include "f_ZXFJKCCodeDictImpl.h"
#include "f_ZZLXCodeDictImpl.h"

namespace kv {

// A new service: what was worked out from an earlier one's dictionaries
// does not hold for its own.
TCodeDictService::TCodeDictService() : ErrorInfo(New<TErrorInfo>()) { MoveCodeDictsRevision(); }

uint64_t TCodeDictService::GetRevision() { return CodeDictsRevision(); }

void TCodeDictService::FinishBackgroundWork() {
#define KV_FINISH(Intf, Name) \
    if (IPtr<IBackgroundWork> work = Supports<IBackgroundWork>(Name)) work->FinishBackgroundWork();
    KV_CODE_DICTS(KV_FINISH)
#undef KV_FINISH
}

template <class Impl, bool Load, class I>
IPtr<I> TCodeDictService::Get(IPtr<I>& cache, const char* getter) {
    try {
        if (!cache) {
            IPtr<Impl> dict = New<Impl>();
            cache = IPtr<I>(dict.get());
            // A failed load still hands out the dictionary: its error info
            // tells why.
            if constexpr (Load) dict->UpdateDict(0);
        }
        return cache;
    } catch (const std::exception& e) {
        LogMethodError(getter, e);
        ErrorInfo->SetError(1000001, std::string("[") + getter + "]" + e.what());
        return nullptr;
    }
}

// Created and loaded on first request.
#define KV_LOADED_GETTER(Intf, Name, Impl)                                   \
    IPtr<Intf> TCodeDictService::Get##Name##CodeDict() {                     \
        return Get<Impl>(Name, "TCodeDictService.Get" #Name "CodeDict");     \
    }
KV_LOADED_GETTER(IZZLXCodeDict, ZZLX, TZZLXCodeDict)
KV_LOADED_GETTER(ISDXMCodeDict, SDXM, TSDXMCodeDict)
KV_LOADED_GETTER(IGJDQCodeDict, GJDQ, TGJDQCodeDict)
KV_LOADED_GETTER(ISYGSCodeDict, SYGS, TSYGSCodeDict)
KV_LOADED_GETTER(IZIWUCodeDict, ZIWU, TZIWUCodeDict)
KV_LOADED_GETTER(IXELICodeDict, XELI, TXELICodeDict)
KV_LOADED_GETTER(IXDSLCodeDict, XDSL, TXDSLCodeDict)
KV_LOADED_GETTER(IZHCSCodeDict, ZHCS, TZHCSCodeDict)
KV_LOADED_GETTER(INSRZTCodeDict, NSRZT, TNSRZTCodeDict)
KV_LOADED_GETTER(INSRXBCodeDict, NSRXB, TNSRXBCodeDict)
KV_LOADED_GETTER(ISIFUCodeDict, SIFU, TSIFUCodeDict)
KV_LOADED_GETTER(IJSGSCodeDict, JSGS, TJSGSCodeDict)
KV_LOADED_GETTER(IXZQHDMCodeDict, XZQHDM, TXZQHDMCodeDict)
KV_LOADED_GETTER(IFollowHelpCodeDict, FollowHelp, TFollowHelpCodeDict)
KV_LOADED_GETTER(IFQBALXCodeDict, FQBALX, TFQBALXCodeDict)
KV_LOADED_GETTER(IYXLZJZECodeDict, YXLZJZE, TYXLZJZECodeDict)
KV_LOADED_GETTER(IDYBASBLBCodeDict, DYBASBLB, TDYBASBLBCodeDict)
KV_LOADED_GETTER(IDYBASJLBCodeDict, DYBASJLB, TDYBASJLBCodeDict)
KV_LOADED_GETTER(IDYBAJSCGCodeDict, DYBAJSCG, TDYBAJSCGCodeDict)
KV_LOADED_GETTER(ITaxDeductCodeDict, TaxDeduct, TTaxDeductCodeDict)
KV_LOADED_GETTER(IJZDZCodeDict, JZDZ, TJZDZCodeDict)
KV_LOADED_GETTER(IBanksCodeDict, Banks, TBanksCodeDict)
KV_LOADED_GETTER(IEduPhaseCodeDict, EduPhase, TEduPhaseCodeDict)
KV_LOADED_GETTER(IRelationShipCodeDict, RelationShip, TRelationShipCodeDict)
KV_LOADED_GETTER(IXTCSCodeDict, XTCS, TXTCSCodeDict)
KV_LOADED_GETTER(IJMXXYHCodeDict, JMXXYH, TJMXXYHCodeDict)
KV_LOADED_GETTER(IFWZSLXCodeDict, FWZSLX, TFWZSLXCodeDict)
KV_LOADED_GETTER(IDKFSCodeDict, DKFS, TDKFSCodeDict)
KV_LOADED_GETTER(IJXJYLXCodeDict, JXJYLX, TJXJYLXCodeDict)
KV_LOADED_GETTER(ICZFLXCodeDict, CZFLX, TCZFLXCodeDict)
KV_LOADED_GETTER(ISYLRFTFSCodeDict, SYLRFTFS, TSYLRFTFSCodeDict)
KV_LOADED_GETTER(INSRSFCodeDict, NSRSF, TNSRSFCodeDict)
KV_LOADED_GETTER(IZFZJDKJECodeDict, ZFZJDKJE, TZFZJDKJECodeDict)
KV_LOADED_GETTER(IJNRYZYZGCodeDict, JNRYZYZG, TJNRYZYZGCodeDict)
KV_LOADED_GETTER(IZYJSRYZYZGCodeDict, ZYJSRYZYZG, TZYJSRYZYZGCodeDict)
KV_LOADED_GETTER(IRZSGCYLXCodeDict, RZSGCYLX, TRZSGCYLXCodeDict)
KV_LOADED_GETTER(IHZSBKTXXCodeDict, HZSBKTXX, THZSBKTXXCodeDict)
KV_LOADED_GETTER(ISSSYCodeDict, SSSY, TSSSYCodeDict)
KV_LOADED_GETTER(ILJJZTSCodeDict, LJJZTS, TLJJZTSCodeDict)
KV_LOADED_GETTER(IKVAPPDownLoadUrlCodeDict, KVAPPDownLoadUrl, TKVAPPDownLoadUrlCodeDict)
KV_LOADED_GETTER(ISBFSCodeDict, SBFS, TSBFSCodeDict)
KV_LOADED_GETTER(IKCBLCodeDict, KCBL, TKCBLCodeDict)
KV_LOADED_GETTER(IRZNDJYQKCodeDict, RZNDJYQK, TRZNDJYQKCodeDict)
KV_LOADED_GETTER(IYQQRZTCodeDict, YQQRZT, TYQQRZTCodeDict)
KV_LOADED_GETTER(ISKZLCodeDict, SKZL, TSKZLCodeDict)
KV_LOADED_GETTER(IXSXZFXXCLXCodeDict, XSXZFXXCLX, TXSXZFXXCLXCodeDict)
KV_LOADED_GETTER(INJLQFSCodeDict, NJLQFS, TNJLQFSCodeDict)
KV_LOADED_GETTER(INJLQYYCodeDict, NJLQYY, TNJLQYYCodeDict)
#undef KV_LOADED_GETTER

// Made without a load: these load themselves or hold constants only.
IPtr<IJMXXCodeDict> TCodeDictService::GetJMXXCodeDict() {
    return Get<TJMXXCodeDict, false>(JMXX, "TCodeDictService.GetJMXXCodeDict");
}
IPtr<IZXFJKCCodeDict> TCodeDictService::GetZXFJKCCodeDict() {
    return Get<TZXFJKCCodeDict, false>(ZXFJKC, "TCodeDictService.GetZXFJKCCodeDict");
}
IPtr<IInterLigentMatchDict> TCodeDictService::GetInterLigentMatchDict() {
    return Get<TInterLigentMatchDict, false>(InterLigentMatch, "TCodeDictService.GetInterLigentMatchDict");
}

int TCodeDictService::UpdateAllDict(int mode) {
    KV_TRACE("TCodeDictService.UpdateAllDict");
    try {
        // Dropped: the next request creates and loads a new one, while a
        // caller holding the old one keeps its contents.
        GJDQ = nullptr;
        SDXM = nullptr;
        XDSL = nullptr;
        ZHCS = nullptr;
        ZZLX = nullptr;
        JMXX = nullptr;
        HZSBKTXX = nullptr;
        SSSY = nullptr;
        ZFZJDKJE = nullptr;
        MoveCodeDictsRevision();
        // Reloaded in place, with the mode or with 0.
        for (ICodeDict* dict : {static_cast<ICodeDict*>(SYGS.get()), static_cast<ICodeDict*>(ZIWU.get()),
                                static_cast<ICodeDict*>(XELI.get()), static_cast<ICodeDict*>(JSGS.get())})
            if (dict) dict->UpdateDict(mode);
        for (ICodeDict* dict :
             {static_cast<ICodeDict*>(FQBALX.get()), static_cast<ICodeDict*>(JZDZ.get()),
              static_cast<ICodeDict*>(Banks.get()), static_cast<ICodeDict*>(RelationShip.get()),
              static_cast<ICodeDict*>(TaxDeduct.get()), static_cast<ICodeDict*>(EduPhase.get()),
              static_cast<ICodeDict*>(XTCS.get()), static_cast<ICodeDict*>(FWZSLX.get()),
              static_cast<ICodeDict*>(DKFS.get()), static_cast<ICodeDict*>(JXJYLX.get())})
            if (dict) dict->UpdateDict(0);
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TCodeDictService.UpdateAllDict", e);
        ErrorInfo->SetError(1000001, std::string("[TCodeDictService.UpdateAllDict]") + e.what());
        return -1;
    }
}

}  // namespace kv
