// The equity-incentive situation report ("股权激励情况报告表"): the head
// (the implementing and the subject company, their relationship, the form
// of the incentive, the filing state), the recipient rows (one person
// each with the shares granted, the price and the dates), their lists,
// the query condition of the report list, and the service that makes,
// stores, files, invalidates, exports and imports the reports.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YHBA_FilingIntf.h"

namespace kv {

// SBZT of a report.
enum TGQJLQKBGBState : int32_t {
    kGQJLQKBGB_NotFiled = 0,
    kGQJLQKBGB_Filing = 1,
    kGQJLQKBGB_Accepted = 2,
    kGQJLQKBGB_Failed = 3,
    kGQJLQKBGB_Invalid = 4,
};

// The head's columns in property order. SSQYBDQYGX and GQJLXS: 1 to 4, 9
// other (the text in the ...BZ field), -1 not chosen. SBLX 1: a
// correction of an accepted report. JDSSGQJLJHRQ not given is 0.
#define KV_GQJLQKBGB_HEAD_PROPERTIES(X)                                                                     \
    X(int32_t, KJYWRID) X(std::string, WYSBH) X(std::string, YBLSH) X(std::string, BGBH)                    \
    X(std::string, BAXH) X(std::string, SSQYMC) X(std::string, SSQYNSRSBH) X(std::string, SSQYGJ)          \
    X(std::string, SSQYDZ) X(std::string, SSQYLXR) X(std::string, SSQYDH) X(std::string, SSQYSHENG)        \
    X(std::string, BDQYMC) X(std::string, BDQYNSRSBH) X(std::string, BDQYGJ) X(std::string, BDQYDZ)        \
    X(std::string, BDQYLXR) X(std::string, BDQYDH) X(std::string, BDQYSHENG) X(int32_t, SSQYBDQYGX)        \
    X(std::string, SSQYBDQYGXBZ) X(int32_t, GQJLXS) X(std::string, GQJLXSBZ) X(TDateTime, JDSSGQJLJHRQ)    \
    X(int32_t, BGRS) X(TDateTime, BGSJ) X(int32_t, SBZT) X(int32_t, SBLX) X(std::string, FKXX)
// The row's own columns. ZW: "1" senior, "3" ordinary. Dates not given are 0.
#define KV_BJLDXJBQK_ROW_PROPERTIES(X)                                                                      \
    X(int32_t, KJYWRID) X(std::string, WYSBH) X(std::string, ZW) X(double, SYGS) X(Currency, SYJG)          \
    X(TDateTime, SYR) X(TDateTime, KXQR)

// One recipient; the person is the row's own staff record.
struct IARU_YHBA_BJLDXJBQKItem : virtual IBusinessObject {
    KV_DECLARE_IID("{0BBEB29E-0D03-473C-B31E-97B835A790DB}");
    KV_BJLDXJBQK_ROW_PROPERTIES(KV_YHBA_DECL_GET)
    KV_BJLDXJBQK_ROW_PROPERTIES(KV_YHBA_DECL_SET)
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual void SetNsr(INsrItem* value) = 0;
    // 0 valid, -1 with the first reason.
    virtual int Verify(std::string& msg) = 0;
};

struct IARU_YHBA_BJLDXJBQKItems : virtual IItems {
    KV_DECLARE_IID("{7D4F451A-6F42-433A-9505-E5B8A85ADBA1}");
    virtual int AddItem(IARU_YHBA_BJLDXJBQKItem* row) = 0;
    // nil outside the list.
    virtual IPtr<IARU_YHBA_BJLDXJBQKItem> GetBJLDXJBQKItem(int index) = 0;
    // By identity; -1 when absent.
    virtual int IndexOfItem(IARU_YHBA_BJLDXJBQKItem* row) = 0;
};

struct IARU_YHBA_GQJLQKBGBSBInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{0AA82443-25C5-4CEF-A32D-5340D04BE0F7}");
    KV_GQJLQKBGB_HEAD_PROPERTIES(KV_YHBA_DECL_GET)
    KV_GQJLQKBGB_HEAD_PROPERTIES(KV_YHBA_DECL_SET)
    // The head's own list, not a copy.
    virtual IPtr<IARU_YHBA_BJLDXJBQKItems> GetItems() = 0;
    virtual void SetItems(IARU_YHBA_BJLDXJBQKItems* rows) = 0;
    // 0 when the head and every row are valid, -1 with the first reason.
    virtual int Verify(std::string& msg) = 0;
    // The distinct archive numbers (ZRRDZDAH) of the rows' persons; the
    // rows without one count once together.
    virtual int CountPersons() = 0;
};

struct IARU_YHBA_GQJLQKBGBSBInfos : IYHBAHeadList<IARU_YHBA_GQJLQKBGBSBInfos, IARU_YHBA_GQJLQKBGBSBInfo> {
    KV_DECLARE_IID("{6BAFD85D-8F69-410B-8C4E-3C8E5601AC1E}");
};

// The report list's condition: report days "yyyy-mm-dd" (empty: open), a
// part of either company's name, a state (-1 any).
struct IARU_YHBA_BJLDXJBQKQueryCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{5D25C54A-0F53-4018-94F0-2757EF8FDAB6}");
    virtual std::string GetBGSJQ() = 0;
    virtual std::string GetBGSJZ() = 0;
    virtual std::string GetQYMC() = 0;
    virtual int32_t GetSBZT() = 0;
    virtual void SetBGSJQ(const std::string& value) = 0;
    virtual void SetBGSJZ(const std::string& value) = 0;
    virtual void SetQYMC(const std::string& value) = 0;
    virtual void SetSBZT(const int32_t& value) = 0;
    virtual void Reset() = 0;
};

// Results 0 success, -1 failure with the reason in GetLastError, unless
// said otherwise. A nil progress view shows nothing. Feedback: 0 every
// report's outcome succeeded, 1 some, -1 none; the report in a result file
// (code 2).
struct IARU_YHBA_GQJLQKBGBManager : IYHBAFilingManager<IARU_YHBA_GQJLQKBGBManager, IARU_YHBA_GQJLQKBGBSBInfos> {
    KV_DECLARE_IID("{6A96D4B9-8DD5-42B8-AD4F-3280375E3EBA}");
    // A numbered head of the current agent.
    virtual IPtr<IARU_YHBA_GQJLQKBGBSBInfo> NewSBInfo() = 0;
    virtual IPtr<IARU_YHBA_BJLDXJBQKItems> NewItems() = 0;
    virtual IPtr<IARU_YHBA_BJLDXJBQKItem> NewItem() = 0;
    virtual IPtr<IARU_YHBA_BJLDXJBQKQueryCondition> NewQueryCondition() = 0;
    // "未申报" .. "作废" for 0..4, empty otherwise; GetSBZTCode gives -1
    // for any other text.
    virtual std::string GetSBZTText(int32_t state) = 0;
    // Sends the report (NO007) and stores it as being filed.
    virtual int Declare(IARU_YHBA_GQJLQKBGBSBInfo* head, IProgressView* progress) = 0;
    // Invalidates the accepted reports of the list (NO022).
    virtual int Invalid(IARU_YHBA_GQJLQKBGBSBInfos* heads, IProgressView* progress) = 0;
    // The agent's reports of the condition, newest first, with their rows;
    // a list is made when none is given.
    virtual int LoadObjects(IPtr<IARU_YHBA_GQJLQKBGBSBInfos>& heads, IARU_YHBA_BJLDXJBQKQueryCondition* condition,
                            IProgressView* progress) = 0;
    // Stores the head and its rows in place of what was stored.
    virtual int SaveObject(IARU_YHBA_GQJLQKBGBSBInfo* head) = 0;
    virtual int DeleteObject(IARU_YHBA_GQJLQKBGBSBInfo* head) = 0;
    // Deletes the reports not filed or failed; 0 with the outcome in
    // GetLastError (code 1 for one head, else a result file, code 2).
    virtual int DeleteObjects(IARU_YHBA_GQJLQKBGBSBInfos* heads, IProgressView* progress) = 0;
    // Appends the sheet's valid rows to the head's rows; 0 with the
    // report in a result file (code 2).
    virtual int ImportObjectsFromFile(const std::string& fileName, IARU_YHBA_GQJLQKBGBSBInfo* head,
                                      IProgressView* progress) = 0;
    virtual int ExportObject(IARU_YHBA_GQJLQKBGBSBInfo* head, const std::string& fileName) = 0;
    virtual std::string MakeWYSBH(IARU_YHBA_GQJLQKBGBSBInfo* head) = 0;
};

// The service through the factory; raises "创建股权激励情况报告表管理接口失败！"
// with the factory's own reason after it when it cannot be made.
inline IPtr<IARU_YHBA_GQJLQKBGBManager> ARU_YHBA_GQJLQKBGBManager() {
    static IARU_YHBA_GQJLQKBGBManager* cache = nullptr;  // announced to the factory
    return ReasonedSingletonService(cache, "创建股权激励情况报告表管理接口失败！");
}

}  // namespace kv
