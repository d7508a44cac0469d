// The records of a cash-reward filing: the rewarded person's row with its
// own staff record, the filing head that owns the rows, and both lists.
#pragma once

#include <string>

#include "f_ARU_YHBA_Fields.h"
#include "f_ARU_YHBA_KJCGZHXJBAMgrIntf.h"
#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"

namespace kv {

class TARU_YHBA_KJCGZHXJJLBAItem : public TBusinessObject, public virtual IARU_YHBA_KJCGZHXJJLBAItem {
    KV_BUSINESS_CLASS(TARU_YHBA_KJCGZHXJJLBAItem, TBusinessObject)
public:
    // A row of the current agent with a blank staff record.
    TARU_YHBA_KJCGZHXJJLBAItem();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_KJCGZHXJJLBAItem)

    KV_KJCGZHXJ_ITEM_PROPERTIES(KV_YHBA_ACCESS)
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    void SetNsr(INsrItem* nsr) override;
    int Verify(std::string& msg) override;
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    KV_KJCGZHXJ_ITEM_PROPERTIES(KV_YHBA_FIELD)
    IPtr<INsrItem> FNsr;
};

class TARU_YHBA_KJCGZHXJJLBAItems : public TItems, public virtual IARU_YHBA_KJCGZHXJJLBAItems {
public:
    KV_INTERFACES(TItems, IARU_YHBA_KJCGZHXJJLBAItems)
    int AddXJJLItem(IARU_YHBA_KJCGZHXJJLBAItem* item) override { return Add(item); }
    IPtr<IARU_YHBA_KJCGZHXJJLBAItem> GetXJJLItem(int index) override {
        return Supports<IARU_YHBA_KJCGZHXJJLBAItem>(GetItem(index));
    }
    int IndexOfXJJLItem(IARU_YHBA_KJCGZHXJJLBAItem* item) override;
};

class TARU_YHBA_KJCGZHXJJLBASBInfo : public TBusinessObject, public virtual IARU_YHBA_KJCGZHXJJLBASBInfo {
    KV_BUSINESS_CLASS(TARU_YHBA_KJCGZHXJJLBASBInfo, TBusinessObject)
public:
    // A new filing of the current agent and income month; raises while the
    // filing service cannot be had.
    TARU_YHBA_KJCGZHXJJLBASBInfo();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_KJCGZHXJJLBASBInfo)

    KV_KJCGZHXJ_HEAD_PROPERTIES(KV_YHBA_ACCESS)
    int GetItemCount() override { return FItems->GetCount(); }
    IPtr<IARU_YHBA_KJCGZHXJJLBAItems> GetItems() override { return FItems; }
    void SetItems(IARU_YHBA_KJCGZHXJJLBAItems* items) override;
    Currency GetXJJLJEHJ() override;
    int Verify(std::string&) override { return 0; }
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    KV_KJCGZHXJ_HEAD_PROPERTIES(KV_YHBA_FIELD)
    IPtr<IARU_YHBA_KJCGZHXJJLBAItems> FItems;
};

class TARU_YHBA_KJCGZHXJJLBASBInfos : public TItems, public virtual IARU_YHBA_KJCGZHXJJLBASBInfos {
public:
    KV_INTERFACES(TItems, IARU_YHBA_KJCGZHXJJLBASBInfos)
    int AddSBInfo(IARU_YHBA_KJCGZHXJJLBASBInfo* head) override { return Add(head); }
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> GetSBInfo(int index) override {
        return Supports<IARU_YHBA_KJCGZHXJJLBASBInfo>(GetItem(index));
    }
    int IndexOfSBInfo(IARU_YHBA_KJCGZHXJJLBASBInfo* head) override;
};

// The loaded staff register; raises before the staff service has loaded it.
IPtr<INsrItems> KJCGZHXJStaff();

enum class TDateAgainstNow { NotLater, Later, Unreadable };
// A date (and time) text as the host reads it, against the current time:
// a date of today is not later.
TDateAgainstNow CompareWithNow(const std::string& text);

// Sets the WYSBH of the head and of every row.
void SetKJCGZHXJWYSBH(IARU_YHBA_KJCGZHXJJLBASBInfo& head, const std::string& wysbh);

}  // namespace kv
