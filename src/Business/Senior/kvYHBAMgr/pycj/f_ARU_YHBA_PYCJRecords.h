// The records of a report on staff dispatched abroad: the detail row of
// one person, the report head that owns the rows, the query condition of
// the report list and the two lists.
#pragma once

#include <string>

#include "f_ARU_YHBA_Fields.h"
#include "f_ARU_YHBA_PYCJMgrIntf.h"
#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"

namespace kv {

class TARU_YHBA_PYCJDetailItem : public TBusinessObject, public virtual IARU_YHBA_PYCJDetailItem {
    KV_BUSINESS_CLASS(TARU_YHBA_PYCJDetailItem, TBusinessObject)
public:
    TARU_YHBA_PYCJDetailItem();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_PYCJDetailItem)

    KV_PYCJ_ROW_PROPERTIES(KV_YHBA_ACCESS)
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    void SetNsr(INsrItem* nsr) override { FNsr = IPtr<INsrItem>(nsr); }
    int Verify(IARU_YHBA_PYCJBGBSBInfo* head, std::string& msg) override;
    void AssignFromItem(IARU_YHBA_PYCJDetailItem* source) override { AssignFrom(source); }
    bool IsSame(IARU_YHBA_PYCJDetailItem* other) override;
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    KV_PYCJ_ROW_PROPERTIES(KV_YHBA_FIELD)
    IPtr<INsrItem> FNsr;
};

class TARU_YHBA_PYCJDetailItems : public TItems, public virtual IARU_YHBA_PYCJDetailItems {
public:
    KV_INTERFACES(TItems, IARU_YHBA_PYCJDetailItems)
    int AddDetailItem(IARU_YHBA_PYCJDetailItem* item) override { return Add(item); }
    IPtr<IARU_YHBA_PYCJDetailItem> GetDetailItem(int index) override {
        return Supports<IARU_YHBA_PYCJDetailItem>(GetItem(index));
    }
    int IndexOfDetailItem(IARU_YHBA_PYCJDetailItem* item) override;
    void AssignFromItems(IARU_YHBA_PYCJDetailItems* source) override;
    bool IsSame(IARU_YHBA_PYCJDetailItems* other) override;
};

class TARU_YHBA_PYCJBGBSBInfo : public TBusinessObject, public virtual IARU_YHBA_PYCJBGBSBInfo {
    KV_BUSINESS_CLASS(TARU_YHBA_PYCJBGBSBInfo, TBusinessObject)
public:
    // A head of the current agent made now, without WYSBH.
    TARU_YHBA_PYCJBGBSBInfo();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_PYCJBGBSBInfo)

    KV_PYCJ_HEAD_PROPERTIES(KV_YHBA_ACCESS)
    IPtr<IARU_YHBA_PYCJDetailItems> GetDetails() override { return FDetails; }
    void SetDetails(IARU_YHBA_PYCJDetailItems* details) override;
    void AssignFromInfo(IARU_YHBA_PYCJBGBSBInfo* source) override { AssignFrom(source); }
    int CountPersons() override { return 0; }
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    KV_PYCJ_HEAD_PROPERTIES(KV_YHBA_FIELD)
    IPtr<IARU_YHBA_PYCJDetailItems> FDetails;
};

class TARU_YHBA_PYCJBGBSBInfos : public TItems, public virtual IARU_YHBA_PYCJBGBSBInfos {
public:
    KV_INTERFACES(TItems, IARU_YHBA_PYCJBGBSBInfos)
    int AddSBInfo(IARU_YHBA_PYCJBGBSBInfo* head) override { return Add(head); }
    IPtr<IARU_YHBA_PYCJBGBSBInfo> GetSBInfo(int index) override {
        return Supports<IARU_YHBA_PYCJBGBSBInfo>(GetItem(index));
    }
    int IndexOfSBInfo(IARU_YHBA_PYCJBGBSBInfo* head) override;
};

class TARU_YHBA_PYCJQueryCondition : public TBusinessObject, public virtual IARU_YHBA_PYCJQueryCondition {
    KV_BUSINESS_CLASS(TARU_YHBA_PYCJQueryCondition, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YHBA_PYCJQueryCondition)
    std::string GetPCSSND() override { return FPCSSND; }
    int32_t GetReserved() override { return FReserved; }
    std::string GetWYSBH() override { return FWYSBH; }
    bool GetLoadDetails() override { return FLoadDetails; }
    void SetPCSSND(const std::string& value) override { FPCSSND = value; }
    void SetReserved(int32_t value) override { FReserved = value; }
    void SetWYSBH(const std::string& value) override { FWYSBH = value; }
    void SetLoadDetails(bool value) override { FLoadDetails = value; }
    void Reset() override;

private:
    std::string FPCSSND, FWYSBH;
    int32_t FReserved = 0;
    bool FLoadDetails = false;
};

// The number of UTF-16 code units of a UTF-8 text.
size_t Utf16Length(const std::string& text);

}  // namespace kv
