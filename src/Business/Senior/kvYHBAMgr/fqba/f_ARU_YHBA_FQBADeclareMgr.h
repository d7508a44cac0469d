// The storage of the instalment-filing heads: one manager per kind keeps
// the kind's heads of the current agent in the kind's head table, numbers
// new ones, recounts a head from its detail rows and saves lists after the
// YHBA save protocol. Stock-option filings have lapsed: their heads are
// loaded, deleted and recounted, never inserted or updated.
#pragma once

#include <string>

#include "f_ARU_YHBA_Envelope.h"
#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_BusinessIntf.h"
#include "f_ARU_YHBA_FQBAStorage.h"
#include "f_DBIntf.h"

namespace kv {

// What tells the three kinds apart in storage.
struct TFQBAHeadStore {
    int32_t Kind;
    const char* HeadTable;
    const char* DetailTable;
    // nullptr: the kind is not inserted.
    std::string (*InsertSQL)(IARU_YHBA_FQBADeclareInfo& head, TDateTime now);
    std::string (*UpdateSQL)(IARU_YHBA_FQBADeclareInfo& head);
};

inline constexpr const char* kGPQQLapsed = "股票期权或认购股票个人所得税分期缴纳备案类别已失效。";

class TARU_YHBA_FQBADeclareMgr : public TARU_YHBA_FQBAStorage, public virtual IARU_YHBA_FQBADeclareMgr {
    KV_BUSINESS_CLASS(TARU_YHBA_FQBADeclareMgr, TARU_YHBA_FQBAStorage)
public:
    explicit TARU_YHBA_FQBADeclareMgr(const TFQBAHeadStore& store);
    KV_INTERFACES(TBusinessObject, IARU_YHBA_FQBADeclareMgr)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    void NewDeclareInfo(IPtr<IARU_YHBA_FQBADeclareInfo>& head) override;
    int LoadObjects(IPtr<IARU_YHBA_FQBADeclareInfos>& heads, const std::string& sdyf,
                    IProgressView* progress) override;
    int SaveObjects(IItems* heads, const std::string& saveType, IProgressView* progress) override;
    int UpdateStatus(IARU_YHBA_FQBADeclareInfo* head) override;
    int Declare(IItems* heads, IProgressView* progress) override;
    int Feedback(IItems* heads, IProgressView* progress) override;

    const TFQBAHeadStore& Store() const { return FStore; }

private:
    // Filing (NO007) and feedback (NO008), in f_ARU_YHBA_FQBADeclare.cpp.
    bool DoDeclare(IARU_YHBA_FQBADeclareInfo& head, IProgressView& progress);
    bool DoGenerateDeclareReportJSon(IARU_YHBA_FQBADeclareInfo& head, std::string& body);
    bool DoGenerateDeclareFileJSon(IARU_YHBA_FQBADeclareInfo& head, std::string& request);
    TYHBASending SendNetDeclareRequestJSon(IARU_YHBA_FQBADeclareInfo& head, std::string&& request);
    int DoFeedback(IItems& heads, IProgressView& progress);
    std::string FeedbackOne(IARU_YHBA_FQBADeclareInfo& head);
    std::string StoreFeedback(IARU_YHBA_FQBADeclareInfo& head);

    bool GetItemByDBQuery(IARU_YHBA_FQBADeclareInfo& head, IDBQuery& query);
    bool SaveOne(IARU_YHBA_FQBADeclareInfo& head, int type);
    bool SaveObject_Insert(IARU_YHBA_FQBADeclareInfo& head);
    bool SaveObject_Update(IARU_YHBA_FQBADeclareInfo& head);
    bool SaveObject_Delete(IARU_YHBA_FQBADeclareInfo& head);

    const TFQBAHeadStore& FStore;
};

#define KV_FQBA_HEAD_MANAGER(Class, Intf)                                   \
    class Class : public TARU_YHBA_FQBADeclareMgr, public virtual Intf {    \
        KV_BUSINESS_CLASS(Class, TARU_YHBA_FQBADeclareMgr)                  \
    public:                                                                 \
        Class();                                                            \
        KV_INTERFACES(TARU_YHBA_FQBADeclareMgr, Intf)                       \
    };
KV_FQBA_HEAD_MANAGER(TARU_YHBA_FQBAGPQQDeclareMgr, IARU_YHBA_FQBAGPQQDeclareMgr)
KV_FQBA_HEAD_MANAGER(TARU_YHBA_FQBAGQJLDeclareMgr, IARU_YHBA_FQBAGQJLDeclareMgr)
KV_FQBA_HEAD_MANAGER(TARU_YHBA_FQBAZZGBDeclareMgr, IARU_YHBA_FQBAZZGBDeclareMgr)
#undef KV_FQBA_HEAD_MANAGER

}  // namespace kv
