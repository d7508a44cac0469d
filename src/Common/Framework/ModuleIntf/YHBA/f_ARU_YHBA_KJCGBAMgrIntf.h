// The technology-achievement award filing (KJCGBA): a filing head owns the
// award persons ("获奖人员", each with the person's staff record) and the
// achievement descriptions ("科技成果基本情况"); the service keeps the
// filings of the current agent and income month, checks, files and
// exchanges them with workbooks. Filing status SBZT: 0 "未申报",
// 1 "申报处理中", 2 "申报成功", 3 "申报失败".
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YHBA_FilingIntf.h"

namespace kv {

// The person's own values in property order; HJSJ not set holds the empty
// date, CZBL is a fraction (1 is 100 %).
#define KV_KJCGBA_HJRY_PROPERTIES(X)                                                               \
    X(std::string, WYSBH) X(std::string, ZW) X(TDateTime, HJSJ) X(double, GFSL) X(double, CZBL)   \
    X(std::string, SJDWMC) X(Currency, HJJE)
#define KV_KJCGBA_JBQK_PROPERTIES(X) X(std::string, WYSBH) X(std::string, KJCGMC) X(std::string, JBQKSM)
// The head's stored values in property order, BARS apart (it is counted).
#define KV_KJCGBA_HEAD_TEXTS_1(X) \
    X(int32_t, KJYWRID) X(std::string, SBJLH) X(std::string, WYSBH) X(std::string, SDYF) X(std::string, LXDZ) \
    X(std::string, LXDH) X(std::string, LXR) X(std::string, BABH)
#define KV_KJCGBA_HEAD_TEXTS_2(X) \
    X(TDateTime, BASJ) X(int32_t, SBZT) X(int32_t, SBLX) X(std::string, FKXX) X(std::string, YBLSH)

struct IARU_YHBA_KJCGBAHJRYItem : virtual IBusinessObject {
    KV_DECLARE_IID("{7348BA40-0E5A-4C72-928D-FB7C7805E7B5}");
    KV_KJCGBA_HJRY_PROPERTIES(KV_YHBA_DECL_GET)
    KV_KJCGBA_HJRY_PROPERTIES(KV_YHBA_DECL_SET)
    // Never nil: a blank staff record until one is set.
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual void SetNsr(INsrItem* nsr) = 0;
    // 0 passed; -1 with the first failed check's message.
    virtual int Verify(std::string& msg) = 0;
    // The values and a copy of the source's staff record (never shared).
    virtual void AssignFromItem(IARU_YHBA_KJCGBAHJRYItem* source) = 0;
    virtual bool IsEmpty() = 0;
};

struct IARU_YHBA_KJCGBAJBQKItem : virtual IBusinessObject {
    KV_DECLARE_IID("{7C70F542-6417-4C1F-A905-C3C61D482B2C}");
    KV_KJCGBA_JBQK_PROPERTIES(KV_YHBA_DECL_GET)
    KV_KJCGBA_JBQK_PROPERTIES(KV_YHBA_DECL_SET)
    // 0 passed (the message left as it was); -1 with the message.
    virtual int Verify(std::string& msg) = 0;
    virtual bool IsEmpty() = 0;
};

struct IARU_YHBA_KJCGBAHJRYItems : virtual IItems {
    KV_DECLARE_IID("{832F7531-BCD1-4164-857E-0046F19E70B8}");
    virtual int AddHJRYItem(IARU_YHBA_KJCGBAHJRYItem* item) = 0;
    // nil outside the list.
    virtual IPtr<IARU_YHBA_KJCGBAHJRYItem> GetHJRYItem(int index) = 0;
    // By identity; -1 when absent.
    virtual int IndexOfHJRYItem(IARU_YHBA_KJCGBAHJRYItem* item) = 0;
};

struct IARU_YHBA_KJCGBAJBQKItems : virtual IItems {
    KV_DECLARE_IID("{237675CF-B136-4F35-841E-9E151426E900}");
    virtual int AddJBQKItem(IARU_YHBA_KJCGBAJBQKItem* item) = 0;
    virtual IPtr<IARU_YHBA_KJCGBAJBQKItem> GetJBQKItem(int index) = 0;
    virtual int IndexOfJBQKItem(IARU_YHBA_KJCGBAJBQKItem* item) = 0;
};

struct IARU_YHBA_KJCGBASBInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{76DFDACD-FDA8-48D5-A6E0-A81EAF4BA0E6}");
    KV_KJCGBA_HEAD_TEXTS_1(KV_YHBA_DECL_GET)
    KV_KJCGBA_HEAD_TEXTS_2(KV_YHBA_DECL_GET)
    KV_KJCGBA_HEAD_TEXTS_1(KV_YHBA_DECL_SET)
    KV_KJCGBA_HEAD_TEXTS_2(KV_YHBA_DECL_SET)
    // The number of distinct staff records (by NSRID) of the persons,
    // counted at every read; the setter's value is kept and never read.
    virtual int32_t GetBARS() = 0;
    virtual void SetBARS(const int32_t& value) = 0;
    // The setters replace the list references; they do not copy.
    virtual IPtr<IARU_YHBA_KJCGBAHJRYItems> GetHJRYItems() = 0;
    virtual IPtr<IARU_YHBA_KJCGBAJBQKItems> GetJBQKItems() = 0;
    virtual void SetHJRYItems(IARU_YHBA_KJCGBAHJRYItems* items) = 0;
    virtual void SetJBQKItems(IARU_YHBA_KJCGBAJBQKItems* items) = 0;
    // A deep copy: new persons with copied staff records, new achievements.
    virtual void AssignFromInfo(IARU_YHBA_KJCGBASBInfo* source) = 0;
    // Every value of the head, of each person (with its staff record's
    // NSRID) and of each achievement, pair by pair; false for nil.
    virtual bool SameAs(IARU_YHBA_KJCGBASBInfo* other) = 0;
};

struct IARU_YHBA_KJCGBASBInfos : IYHBAHeadList<IARU_YHBA_KJCGBASBInfos, IARU_YHBA_KJCGBASBInfo> {
    KV_DECLARE_IID("{8FE4F0D0-8424-40FC-9A2C-A0EA48AB3712}");
};

// The filing service. Integer results are 0 for success and -1 for failure
// unless said otherwise; the outcome is left in GetLastError. Feedback asks
// about the heads first to last.
struct IARU_YHBA_KJCGBAManager : IYHBAFilingManager<IARU_YHBA_KJCGBAManager, IARU_YHBA_KJCGBASBInfos> {
    KV_DECLARE_IID("{CB2327EF-60A9-48EA-9DB1-479B3A6A4FF8}");
    // A head of the current agent and income month with a new WYSBH.
    virtual IPtr<IARU_YHBA_KJCGBASBInfo> NewSBInfo() = 0;
    virtual IPtr<IARU_YHBA_KJCGBAJBQKItems> NewJBQKItems() = 0;
    virtual IPtr<IARU_YHBA_KJCGBAJBQKItem> NewJBQKItem() = 0;
    virtual IPtr<IARU_YHBA_KJCGBAHJRYItems> NewHJRYItems() = 0;
    virtual IPtr<IARU_YHBA_KJCGBAHJRYItem> NewHJRYItem() = 0;
    // The empty text for any other code; GetSBZTCode gives 0 for any
    // other text.
    virtual void GetSBZTText(int32_t code, std::string& text) = 0;
    // Sends the heads (NO007), last to first; refused heads leave the list.
    // 0 all sent, 1 some, -1 none; the summary file in the error (code 2).
    virtual int Declare(IARU_YHBA_KJCGBASBInfos* heads, IProgressView* progress) = 0;
    // The contact values, then every person and achievement; the failed
    // ones' lines "序号【n】:..." in the error text.
    virtual int VerifyObject(IARU_YHBA_KJCGBASBInfo* head) = 0;
    virtual void Reserved1() = 0;
    // The filings of the current agent and income month replace the list's
    // content (a list is made when none is given).
    virtual int LoadObjects(IPtr<IARU_YHBA_KJCGBASBInfos>& heads, IProgressView* progress) = 0;
    // Replaces the stored filing by the head in one transaction;
    // "SAVETYPE=DELETE" removes it only.
    virtual int SaveObject(IARU_YHBA_KJCGBASBInfo* head, const std::string& params) = 0;
    // Every head or none.
    virtual int SaveObjects(IARU_YHBA_KJCGBASBInfos* heads, const std::string& params, IProgressView* progress) = 0;
    virtual void Reserved2() = 0;
    virtual int ExportObject(IARU_YHBA_KJCGBASBInfo* head, const std::string& fileName) = 0;
    // Prints nothing: 0.
    virtual int PrintObject(IARU_YHBA_KJCGBASBInfo* head) = 0;
    virtual void MakeWYSBH(IARU_YHBA_KJCGBASBInfo* head, std::string& wysbh) = 0;
    // Every workbook of the folder as a new filing, checked and stored.
    virtual int ImportObjects(const std::string& folder, IPtr<IARU_YHBA_KJCGBASBInfos>& heads,
                              IProgressView* progress) = 0;
};

// The one instance of the service; raises when it cannot be made, with
// the factory's own reason after the text.
inline IPtr<IARU_YHBA_KJCGBAManager> ARU_YHBA_KJCGBAManager() {
    static IARU_YHBA_KJCGBAManager* cache = nullptr;  // announced to the factory
    return ReasonedSingletonService(cache, "创建科技成果备案管理接口失败！");
}

}  // namespace kv
