// The filing service of the instalment filings: it owns one head manager
// per kind and hands them mixed lists of heads sorted by kind.
#pragma once

#include "f_ARU_YHBA_FQBADeclareMgr.h"

namespace kv {

class TARU_YHBA_FQBADeclareInfoMgr : public TBusinessObject, public virtual IARU_YHBA_FQBADeclareInfoMgr {
    KV_BUSINESS_CLASS(TARU_YHBA_FQBADeclareInfoMgr, TBusinessObject)
public:
    KV_SERVICE_CLASS(TARU_YHBA_FQBADeclareInfoMgr)
    TARU_YHBA_FQBADeclareInfoMgr();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_FQBADeclareInfoMgr)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    void GetGPQQDeclareMgr(IPtr<IARU_YHBA_FQBAGPQQDeclareMgr>& manager) override { manager = FGPQQ; }
    void GetGQJLDeclareMgr(IPtr<IARU_YHBA_FQBAGQJLDeclareMgr>& manager) override { manager = FGQJL; }
    void GetZZGBDeclareMgr(IPtr<IARU_YHBA_FQBAZZGBDeclareMgr>& manager) override { manager = FZZGB; }
    void NewDeclareInfos(IPtr<IARU_YHBA_FQBADeclareInfos>& heads) override;
    int LoadObjects(IPtr<IARU_YHBA_FQBADeclareInfos>& heads, const std::string& sdyf,
                    IProgressView* progress) override;
    int SaveObjects(IItems* heads, const std::string& saveType, IProgressView* progress) override;
    int Declare(IItems* heads, IProgressView* progress) override;
    int Feedback(IItems* heads, IProgressView* progress) override;

    // The manager of a kind code; nil for another code.
    IPtr<IARU_YHBA_FQBADeclareMgr> KindManager(int32_t kind) const;

private:
    IPtr<IErrorInfo> FLastError;
    IPtr<IARU_YHBA_FQBAGPQQDeclareMgr> FGPQQ;
    IPtr<IARU_YHBA_FQBAGQJLDeclareMgr> FGQJL;
    IPtr<IARU_YHBA_FQBAZZGBDeclareMgr> FZZGB;
};

}  // namespace kv
