// The one object through which every module obtains a code dictionary:
// created on first request, loaded at once, kept and handed to every later
// caller; refreshed on request.
#pragma once

#include "f_CodeDictIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

// Each dictionary with a getter Get<Name>CodeDict: its interface and name.
#define KV_CODE_DICTS(X)                                 \
    X(IZZLXCodeDict, ZZLX)                               \
    X(ISDXMCodeDict, SDXM)                               \
    X(IGJDQCodeDict, GJDQ)                               \
    X(ISYGSCodeDict, SYGS)                               \
    X(IZIWUCodeDict, ZIWU)                               \
    X(IXELICodeDict, XELI)                               \
    X(IXDSLCodeDict, XDSL)                               \
    X(IZHCSCodeDict, ZHCS)                               \
    X(INSRZTCodeDict, NSRZT)                             \
    X(INSRXBCodeDict, NSRXB)                             \
    X(ISIFUCodeDict, SIFU)                               \
    X(IJSGSCodeDict, JSGS)                               \
    X(IXZQHDMCodeDict, XZQHDM)                           \
    X(IFollowHelpCodeDict, FollowHelp)                   \
    X(IJMXXCodeDict, JMXX)                               \
    X(IFQBALXCodeDict, FQBALX)                           \
    X(IYXLZJZECodeDict, YXLZJZE)                         \
    X(IDYBASBLBCodeDict, DYBASBLB)                       \
    X(IDYBASJLBCodeDict, DYBASJLB)                       \
    X(IDYBAJSCGCodeDict, DYBAJSCG)                       \
    X(ITaxDeductCodeDict, TaxDeduct)                     \
    X(IJZDZCodeDict, JZDZ)                               \
    X(IBanksCodeDict, Banks)                             \
    X(IEduPhaseCodeDict, EduPhase)                       \
    X(IRelationShipCodeDict, RelationShip)               \
    X(IXTCSCodeDict, XTCS)                               \
    X(IJMXXYHCodeDict, JMXXYH)                           \
    X(IFWZSLXCodeDict, FWZSLX)                           \
    X(IDKFSCodeDict, DKFS)                               \
    X(IJXJYLXCodeDict, JXJYLX)                           \
    X(ICZFLXCodeDict, CZFLX)                             \
    X(ISYLRFTFSCodeDict, SYLRFTFS)                       \
    X(INSRSFCodeDict, NSRSF)                             \
    X(IZFZJDKJECodeDict, ZFZJDKJE)                       \
    X(IZXFJKCCodeDict, ZXFJKC)                           \
    X(IJNRYZYZGCodeDict, JNRYZYZG)                       \
    X(IZYJSRYZYZGCodeDict, ZYJSRYZYZG)                   \
    X(IRZSGCYLXCodeDict, RZSGCYLX)                       \
    X(IHZSBKTXXCodeDict, HZSBKTXX)                       \
    X(ISSSYCodeDict, SSSY)                               \
    X(ILJJZTSCodeDict, LJJZTS)                           \
    X(IKVAPPDownLoadUrlCodeDict, KVAPPDownLoadUrl)       \
    X(ISBFSCodeDict, SBFS)                               \
    X(IKCBLCodeDict, KCBL)                               \
    X(IRZNDJYQKCodeDict, RZNDJYQK)                       \
    X(IYQQRZTCodeDict, YQQRZT)                           \
    X(ISKZLCodeDict, SKZL)                               \
    X(IXSXZFXXCLXCodeDict, XSXZFXXCLX)                   \
    X(INJLQFSCodeDict, NJLQFS)                           \
    X(INJLQYYCodeDict, NJLQYY)

class TCodeDictService : public TBusinessObject, public virtual ICodeDictService, public virtual IBackgroundWork {
public:
    TCodeDictService();
    KV_INTERFACES(TBusinessObject, ICodeDictService, IBackgroundWork)
    KV_SERVICE_CLASS(TCodeDictService)

    IPtr<IErrorInfo> GetLastError() override { return ErrorInfo; }
    IPtr<IInterLigentMatchDict> GetInterLigentMatchDict() override;
#define KV_GETTER(Intf, Name) IPtr<Intf> Get##Name##CodeDict() override;
    KV_CODE_DICTS(KV_GETTER)
#undef KV_GETTER
    int UpdateAllDict(int mode) override;
    uint64_t GetRevision() override;
    // Finishes the reloads the dictionaries run on their own threads.
    void FinishBackgroundWork() override;

private:
    // The cached dictionary, made on first request and, when load is set,
    // loaded at once.
    template <class Impl, bool Load = true, class I>
    IPtr<I> Get(IPtr<I>& cache, const char* getter);

    IPtr<IErrorInfo> ErrorInfo;
#define KV_CACHE(Intf, Name) IPtr<Intf> Name;
    KV_CODE_DICTS(KV_CACHE)
#undef KV_CACHE
    IPtr<IInterLigentMatchDict> InterLigentMatch;
};

}  // namespace kv
