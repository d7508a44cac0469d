// The technology-achievement transfer cash-reward filing (KJCGZHXJJLBA,
// "科技成果转化现金奖励备案"): a filing head describes the achievement, the
// technology contract, the conversion income and the publicity document
// and owns one row per person rewarded (each with the person's staff
// record); the service keeps the filings of the current agent and income
// month, checks, files and exports them. Filing status SBZT: 0 "未申报",
// 1 "申报处理中", 2 "申报成功", 3 "申报失败".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "f_ARU_YHBA_FilingIntf.h"

namespace kv {

// The row's values in property order; XJJLHQSJ a date as text.
#define KV_KJCGZHXJ_ITEM_PROPERTIES(X) \
    X(std::string, WYSBH) X(int32_t, KJYWRID) X(Currency, XJJLJE) X(std::string, XJJLHQSJ)
// The head's values in property order, also the columns of its table.
#define KV_KJCGZHXJ_HEAD_PROPERTIES(X)                                                                              \
    X(int32_t, KJYWRID) X(std::string, WYSBH) X(std::string, SBJLH) X(std::string, SDYF) X(std::string, KJYWRLX)  \
    X(std::string, KJYWRLXBZ) X(std::string, KJCGMC) X(std::string, KJCGLX) X(std::string, FZBM)                   \
    X(std::string, KJCGZSBH) X(std::string, ZHFS) X(std::string, JSHTDJJG) X(std::string, JSHTBH)                  \
    X(std::string, JSHTXMMC) X(Currency, QDZHSRJE) X(std::string, QDZHSRSJ) X(std::string, GSJGWJWH)               \
    X(std::string, GSJGWJMC) X(std::string, BASJ) X(int32_t, SBZT) X(std::string, BABH) X(int32_t, SBLX)          \
    X(std::string, FKXX) X(std::string, YBLSH)

struct IARU_YHBA_KJCGZHXJJLBAItem : virtual IBusinessObject {
    KV_DECLARE_IID("{6202639A-0D3A-412E-8C4B-035B8C50AF29}");
    KV_KJCGZHXJ_ITEM_PROPERTIES(KV_YHBA_DECL_GET)
    KV_KJCGZHXJ_ITEM_PROPERTIES(KV_YHBA_DECL_SET)
    // Never nil: a blank staff record until one is set.
    virtual IPtr<INsrItem> GetNsr() = 0;
    // Nil gives a new blank staff record.
    virtual void SetNsr(INsrItem* nsr) = 0;
    // 0 passed; -1 with the first failed check's message.
    virtual int Verify(std::string& msg) = 0;
};

struct IARU_YHBA_KJCGZHXJJLBAItems : virtual IItems {
    KV_DECLARE_IID("{68D41AE7-B10D-418C-B630-D4E0A0858DFE}");
    virtual int AddXJJLItem(IARU_YHBA_KJCGZHXJJLBAItem* item) = 0;
    // nil outside the list.
    virtual IPtr<IARU_YHBA_KJCGZHXJJLBAItem> GetXJJLItem(int index) = 0;
    // By identity; -1 when absent.
    virtual int IndexOfXJJLItem(IARU_YHBA_KJCGZHXJJLBAItem* item) = 0;
};

struct IARU_YHBA_KJCGZHXJJLBASBInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{74524203-FDF2-4FC2-92AB-64AA91797D3D}");
    KV_KJCGZHXJ_HEAD_PROPERTIES(KV_YHBA_DECL_GET)
    KV_KJCGZHXJ_HEAD_PROPERTIES(KV_YHBA_DECL_SET)
    virtual int GetItemCount() = 0;
    virtual IPtr<IARU_YHBA_KJCGZHXJJLBAItems> GetItems() = 0;
    // Replaces the list reference (nil: a new empty list); does not copy.
    virtual void SetItems(IARU_YHBA_KJCGZHXJJLBAItems* items) = 0;
    // The exact sum of the rows' XJJLJE; 0 without rows.
    virtual Currency GetXJJLJEHJ() = 0;
    // Checks nothing: the service's VerifyObject checks a head.
    virtual int Verify(std::string& msg) = 0;
};

struct IARU_YHBA_KJCGZHXJJLBASBInfos : IYHBAHeadList<IARU_YHBA_KJCGZHXJJLBASBInfos, IARU_YHBA_KJCGZHXJJLBASBInfo> {
    KV_DECLARE_IID("{176DC176-0AEE-4F75-AA20-95DD8DCA0B7F}");
};

// The filing service. Integer results are 0 for success and -1 for failure
// unless said otherwise; the outcome is left in GetLastError. Codes and
// names outside the tables convert to the empty text. Feedback asks about
// the heads first to last.
struct IARU_YHBA_KJCGZHXJJLBAManager : IYHBAFilingManager<IARU_YHBA_KJCGZHXJJLBAManager, IARU_YHBA_KJCGZHXJJLBASBInfos> {
    KV_DECLARE_IID("{7F3DF358-E2C7-4BFC-8CB3-B552444524A4}");
    // The names in the order of their code tables (owned by the service).
    virtual const std::vector<std::string>& GetKJCGLXList() = 0;
    virtual const std::vector<std::string>& GetKJYWRLXList() = 0;
    virtual const std::vector<std::string>& GetZHFSList() = 0;
    // A head of the current agent and income month with a new WYSBH.
    virtual IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> NewSBInfo() = 0;
    virtual IPtr<IARU_YHBA_KJCGZHXJJLBAItem> NewItem() = 0;
    virtual IPtr<IARU_YHBA_KJCGZHXJJLBAItems> NewItems() = 0;
    // The empty text for any other state; GetSBZTCode gives 0 for any
    // other text.
    virtual void GetSBZTText(int32_t code, std::string& text) = 0;
    virtual void GetZHFSName(const std::string& code, std::string& name) = 0;
    virtual void GetZHFSCode(const std::string& name, std::string& code) = 0;
    virtual void GetKJCGLXName(const std::string& code, std::string& name) = 0;
    virtual void GetKJCGLXCode(const std::string& name, std::string& code) = 0;
    virtual void GetKJYWRLXName(const std::string& code, std::string& name) = 0;
    virtual void GetKJYWRLXCode(const std::string& name, std::string& code) = 0;
    // Sends the heads (NO007), last to first; refused heads leave the list.
    // 0 all sent, 1 some, -1 none; the summary file in the error (code 2).
    virtual int Declare(IARU_YHBA_KJCGZHXJJLBASBInfos* heads, IProgressView* progress) = 0;
    // The head's first failed check, else the failed rows' lines
    // "序号【n】:..." in the error text.
    virtual int VerifyObject(IARU_YHBA_KJCGZHXJJLBASBInfo* head) = 0;
    // The filings of the current agent and income month replace the list's
    // content (a list is made when none is given).
    virtual int LoadObjects(IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos>& heads, IProgressView* progress) = 0;
    // Replaces the stored filing by the head in one transaction;
    // "SAVETYPE=DELETE" removes it only.
    virtual int SaveObject(IARU_YHBA_KJCGZHXJJLBASBInfo* head, const std::string& params) = 0;
    // Every head or none.
    virtual int SaveObjects(IARU_YHBA_KJCGZHXJJLBASBInfos* heads) = 0;
    virtual int ExportObject(IARU_YHBA_KJCGZHXJJLBASBInfo* head, const std::string& fileName) = 0;
    virtual void MakeWYSBH(IARU_YHBA_KJCGZHXJJLBASBInfo* head, std::string& wysbh) = 0;
};

// The one instance of the service; raises when it cannot be made, with
// the factory's own reason after the text.
inline IPtr<IARU_YHBA_KJCGZHXJJLBAManager> ARU_YHBA_KJCGZHXJJLBAManager() {
    static IARU_YHBA_KJCGZHXJJLBAManager* cache = nullptr;  // announced to the factory
    return ReasonedSingletonService(cache, "创建科技成果转化现金奖励备案管理接口失败！");
}

}  // namespace kv
