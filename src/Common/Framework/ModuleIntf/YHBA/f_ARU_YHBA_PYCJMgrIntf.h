// The report on staff dispatched abroad (派员出境个人所得税事项报告表, PYCJ):
// per dispatch year a report head owns one detail row per person (each
// sharing the person's staff record): where the person works abroad, for
// how long, what was earned and paid there. The service keeps the reports
// of the current agent, files them, fetches the answers and exchanges them
// with workbooks. Filing status SBZT: 0 "未申报", 1 "申报处理中",
// 2 "申报成功", 3 "申报失败", 4 "作废".
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YHBA_FilingIntf.h"

namespace kv {

// The row's stored values in property order; ID is -1 until stored, the
// dates 0 until set.
#define KV_PYCJ_ROW_PROPERTIES(X)                                                                          \
    X(int32_t, ID) X(int32_t, KJYWRID) X(std::string, WYSBH) X(int32_t, SBCS) X(std::string, ZW)          \
    X(std::string, PWJGHDQ) X(std::string, JWGZDWMC) X(std::string, JWGZDWDZ) X(TDateTime, PQQXQ)         \
    X(TDateTime, PQQXZ) X(Currency, JNWSR) X(std::string, JSQK) X(std::string, BZ)
// The head's stored values in property order.
#define KV_PYCJ_HEAD_PROPERTIES(X)                                                                          \
    X(int32_t, KJYWRID) X(std::string, WYSBH) X(std::string, YBLSH) X(std::string, BABH) X(std::string, BAXH) \
    X(std::string, PCSSND) X(int32_t, BARS) X(TDateTime, BASJ) X(int32_t, SBZT) X(int32_t, SBLX)            \
    X(std::string, FKXX)

struct IARU_YHBA_PYCJBGBSBInfo;

struct IARU_YHBA_PYCJQueryCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{9BBEA081-3DB8-42D5-A15B-57B97C205D03}");
    virtual std::string GetPCSSND() = 0;
    // Kept for the caller; the service reads it nowhere.
    virtual int32_t GetReserved() = 0;
    virtual std::string GetWYSBH() = 0;
    virtual bool GetLoadDetails() = 0;
    virtual void SetPCSSND(const std::string& value) = 0;
    virtual void SetReserved(int32_t value) = 0;
    virtual void SetWYSBH(const std::string& value) = 0;
    virtual void SetLoadDetails(bool value) = 0;
    // PCSSND and WYSBH empty, the integer 0; LoadDetails stays.
    virtual void Reset() = 0;
};

struct IARU_YHBA_PYCJDetailItem : virtual IBusinessObject {
    KV_DECLARE_IID("{AF2E6BA5-A215-4F16-8F14-268154B4A5A4}");
    KV_PYCJ_ROW_PROPERTIES(KV_YHBA_DECL_GET)
    KV_PYCJ_ROW_PROPERTIES(KV_YHBA_DECL_SET)
    // The person's staff record, shared and never copied; nil until set.
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual void SetNsr(INsrItem* nsr) = 0;
    // 0 passed (the message left as it was); -1 with the first failed
    // check's message. Without a head the dispatch year is not checked.
    virtual int Verify(IARU_YHBA_PYCJBGBSBInfo* head, std::string& msg) = 0;
    // The values and the source's staff record itself.
    virtual void AssignFromItem(IARU_YHBA_PYCJDetailItem* source) = 0;
    // The same staff record object and every value's text alike, letter
    // case aside; false for nil.
    virtual bool IsSame(IARU_YHBA_PYCJDetailItem* other) = 0;
};

struct IARU_YHBA_PYCJDetailItems : virtual IItems {
    KV_DECLARE_IID("{55ECAC3D-B5E3-4160-86BC-EF7C2C27FFC3}");
    virtual int AddDetailItem(IARU_YHBA_PYCJDetailItem* item) = 0;
    // nil outside the list.
    virtual IPtr<IARU_YHBA_PYCJDetailItem> GetDetailItem(int index) = 0;
    // By identity; -1 when absent.
    virtual int IndexOfDetailItem(IARU_YHBA_PYCJDetailItem* item) = 0;
    // New rows copied from the source's (nil leaves the list empty).
    virtual void AssignFromItems(IARU_YHBA_PYCJDetailItems* source) = 0;
    // Row by row IsSame; false for nil or another count.
    virtual bool IsSame(IARU_YHBA_PYCJDetailItems* other) = 0;
};

struct IARU_YHBA_PYCJBGBSBInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{7F89E092-096C-445C-BD1C-E872A7F05592}");
    KV_PYCJ_HEAD_PROPERTIES(KV_YHBA_DECL_GET)
    KV_PYCJ_HEAD_PROPERTIES(KV_YHBA_DECL_SET)
    // Never nil: an empty list until rows are added. The setter replaces
    // the reference, it does not copy.
    virtual IPtr<IARU_YHBA_PYCJDetailItems> GetDetails() = 0;
    virtual void SetDetails(IARU_YHBA_PYCJDetailItems* details) = 0;
    // The values and new rows copied from the source's.
    virtual void AssignFromInfo(IARU_YHBA_PYCJBGBSBInfo* source) = 0;
    // 0: storage counts the persons (BARS) from the stored rows.
    virtual int CountPersons() = 0;
};

struct IARU_YHBA_PYCJBGBSBInfos : IYHBAHeadList<IARU_YHBA_PYCJBGBSBInfos, IARU_YHBA_PYCJBGBSBInfo> {
    KV_DECLARE_IID("{3D97EBF2-769A-4078-A998-0CE896F09A80}");
};

// The report service. Integer results are 0 for success and -1 for
// failure; the reason is left in GetLastError (code 2: the path of a
// result file that the caller shows and deletes).
struct IARU_YHBA_PYCJBGBManager : IYHBAFilingManager<IARU_YHBA_PYCJBGBManager, IARU_YHBA_PYCJBGBSBInfos> {
    KV_DECLARE_IID("{9B07D1F3-F305-4604-BC8E-E14A60EDC650}");
    // A head of the current agent for the dispatch year with a new WYSBH.
    virtual IPtr<IARU_YHBA_PYCJBGBSBInfo> NewSBInfo(const std::string& year) = 0;
    virtual IPtr<IARU_YHBA_PYCJDetailItems> NewDetailItems() = 0;
    // A row carrying the head's agent and WYSBH, not added to the head;
    // nil for a nil head or one without WYSBH.
    virtual IPtr<IARU_YHBA_PYCJDetailItem> NewDetailItem(IARU_YHBA_PYCJBGBSBInfo* head) = 0;
    virtual IPtr<IARU_YHBA_PYCJQueryCondition> NewQueryCondition() = 0;
    // The empty text for a code not listed; GetSBZTCode gives -1 for a
    // name not listed.
    virtual std::string GetSBZTText(int32_t code) = 0;
    // Files each head's stored rows (NO007); 0 when one was sent.
    virtual int Declare(IARU_YHBA_PYCJBGBSBInfos* heads, IProgressView* progress) = 0;
    // Reports cannot be invalidated: -1 with the reason.
    virtual int Invalid(IARU_YHBA_PYCJBGBSBInfos* heads, IProgressView* progress) = 0;
    // The reports of the condition's dispatch year (or its one WYSBH),
    // newest first, replace the list's content (a list is made when none
    // is given); with LoadDetails each head's rows too.
    virtual int LoadObjects(IPtr<IARU_YHBA_PYCJBGBSBInfos>& heads, IARU_YHBA_PYCJQueryCondition* condition,
                            IProgressView* progress) = 0;
    // The report of that WYSBH, whatever the agent; nil and 0 when none.
    virtual int LoadObject(const std::string& wysbh, IPtr<IARU_YHBA_PYCJBGBSBInfo>& head,
                           IProgressView* progress) = 0;
    // Stores the head with exactly the rows of its list, in one
    // transaction; a head left without persons is removed.
    virtual int SaveObject(IARU_YHBA_PYCJBGBSBInfo* head, IProgressView* progress) = 0;
    virtual int DeleteObject(IARU_YHBA_PYCJBGBSBInfo* head) = 0;
    // Deletes the reports not filed, all or none.
    virtual int DeleteObjects(IARU_YHBA_PYCJBGBSBInfos* heads, IProgressView* progress) = 0;
    // Deletes the stored rows not yet filed.
    virtual int DeleteDetails(IARU_YHBA_PYCJBGBSBInfo* head, IARU_YHBA_PYCJDetailItems* rows,
                              IProgressView* progress) = 0;
    // The workbook's rows replace the report's stored rows; the head
    // object is left as it was.
    virtual int ImportObject(const std::string& fileName, IARU_YHBA_PYCJBGBSBInfo* head, IProgressView* progress) = 0;
    // The head and its rows in memory written into a copy of the template.
    virtual int ExportObject(IARU_YHBA_PYCJBGBSBInfo* head, const std::string& fileName, IProgressView* progress) = 0;
};

// The one instance of the service; raises when it cannot be made.
inline IPtr<IARU_YHBA_PYCJBGBManager> ARU_YHBA_PYCJBGBManager() {
    static IARU_YHBA_PYCJBGBManager* cache = nullptr;  // announced to the factory
    return SingletonService(cache, "创建派员出境个人所得税事项报告表管理接口失败！");
}

}  // namespace kv
