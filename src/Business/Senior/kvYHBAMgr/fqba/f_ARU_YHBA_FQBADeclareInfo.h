// The instalment-filing heads: the head every kind shares with its
// company checks, the three kinds with theirs, and the list of heads.
#pragma once

#include <string>

#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_Fields.h"
#include "f_BusinessIntf.h"

namespace kv {

class TARU_YHBA_FQBADeclareInfo : public TBusinessObject, public virtual IARU_YHBA_FQBADeclareInfo {
    KV_BUSINESS_CLASS(TARU_YHBA_FQBADeclareInfo, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YHBA_FQBADeclareInfo)

    KV_FQBA_HEAD_PROPERTIES(KV_YHBA_ACCESS)
    std::string GetFQBALBName() override;
    // The company's address, contact, telephone and share capital.
    bool Verify(bool full, std::string& msg, std::string& field) override;

private:
    KV_FQBA_HEAD_PROPERTIES(KV_YHBA_FIELD)
};

#define KV_FQBA_HEAD_CLASS(Class, Intf, PROPS)                                  \
    class Class : public TARU_YHBA_FQBADeclareInfo, public virtual Intf {       \
        KV_BUSINESS_CLASS(Class, TARU_YHBA_FQBADeclareInfo)                     \
    public:                                                                     \
        KV_INTERFACES(TARU_YHBA_FQBADeclareInfo, Intf)                          \
        PROPS(KV_YHBA_ACCESS)                                                   \
        bool Verify(bool full, std::string& msg, std::string& field) override;  \
    private:                                                                    \
        PROPS(KV_YHBA_FIELD)                                                    \
    };
KV_FQBA_HEAD_CLASS(TARU_YHBA_FQBAGPQQDeclareInfo, IARU_YHBA_FQBAGPQQDeclareInfo, KV_FQBA_GPQQ_HEAD_PROPERTIES)
KV_FQBA_HEAD_CLASS(TARU_YHBA_FQBAGQJLDeclareInfo, IARU_YHBA_FQBAGQJLDeclareInfo, KV_FQBA_GQJL_HEAD_PROPERTIES)
KV_FQBA_HEAD_CLASS(TARU_YHBA_FQBAZZGBDeclareInfo, IARU_YHBA_FQBAZZGBDeclareInfo, KV_FQBA_ZZGB_HEAD_PROPERTIES)
#undef KV_FQBA_HEAD_CLASS

class TARU_YHBA_FQBADeclareInfos : public TItems, public virtual IARU_YHBA_FQBADeclareInfos {
public:
    KV_INTERFACES(TItems, IARU_YHBA_FQBADeclareInfos)

    IPtr<IARU_YHBA_FQBADeclareInfo> GetDeclareInfo(int index) override {
        return Supports<IARU_YHBA_FQBADeclareInfo>(GetItem(index));
    }
    void SetDeclareInfo(int index, IARU_YHBA_FQBADeclareInfo* head) override { SetItem(index, head); }
    int AddDeclareInfo(IARU_YHBA_FQBADeclareInfo* head) override { return Add(head); }
    int IndexOfWYSBH(const std::string& wysbh) override;
    IPtr<IARU_YHBA_FQBADeclareInfo> FindByWYSBH(const std::string& wysbh) override;
};

// A new head of the kind code (1 to 3) with nothing set; nil for another code.
IPtr<IARU_YHBA_FQBADeclareInfo> NewFQBAHead(int32_t kind);

}  // namespace kv
