// The records of a technology-achievement award filing: the award person
// with its own staff record, the achievement description, the filing head
// that owns both lists, and the three lists.
#pragma once

#include <string>

#include "f_ARU_YHBA_Fields.h"
#include "f_ARU_YHBA_KJCGBAMgrIntf.h"
#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"

namespace kv {

class TARU_YHBA_KJCGBAHJRYItem : public TBusinessObject, public virtual IARU_YHBA_KJCGBAHJRYItem {
    KV_BUSINESS_CLASS(TARU_YHBA_KJCGBAHJRYItem, TBusinessObject)
public:
    TARU_YHBA_KJCGBAHJRYItem();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_KJCGBAHJRYItem)

    KV_KJCGBA_HJRY_PROPERTIES(KV_YHBA_ACCESS)
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    // Nil gives a new blank staff record.
    void SetNsr(INsrItem* nsr) override;
    int Verify(std::string& msg) override;
    void AssignFromItem(IARU_YHBA_KJCGBAHJRYItem* source) override { AssignFrom(source); }
    bool IsEmpty() override;
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    KV_KJCGBA_HJRY_PROPERTIES(KV_YHBA_FIELD)
    IPtr<INsrItem> FNsr;
};

class TARU_YHBA_KJCGBAJBQKItem : public TBusinessObject, public virtual IARU_YHBA_KJCGBAJBQKItem {
    KV_BUSINESS_CLASS(TARU_YHBA_KJCGBAJBQKItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YHBA_KJCGBAJBQKItem)

    KV_KJCGBA_JBQK_PROPERTIES(KV_YHBA_ACCESS)
    int Verify(std::string& msg) override;
    bool IsEmpty() override { return FKJCGMC.empty() && FJBQKSM.empty(); }

private:
    KV_KJCGBA_JBQK_PROPERTIES(KV_YHBA_FIELD)
};

class TARU_YHBA_KJCGBAHJRYItems : public TItems, public virtual IARU_YHBA_KJCGBAHJRYItems {
public:
    KV_INTERFACES(TItems, IARU_YHBA_KJCGBAHJRYItems)
    int AddHJRYItem(IARU_YHBA_KJCGBAHJRYItem* item) override { return Add(item); }
    IPtr<IARU_YHBA_KJCGBAHJRYItem> GetHJRYItem(int index) override {
        return Supports<IARU_YHBA_KJCGBAHJRYItem>(GetItem(index));
    }
    int IndexOfHJRYItem(IARU_YHBA_KJCGBAHJRYItem* item) override;
};

class TARU_YHBA_KJCGBAJBQKItems : public TItems, public virtual IARU_YHBA_KJCGBAJBQKItems {
public:
    KV_INTERFACES(TItems, IARU_YHBA_KJCGBAJBQKItems)
    int AddJBQKItem(IARU_YHBA_KJCGBAJBQKItem* item) override { return Add(item); }
    IPtr<IARU_YHBA_KJCGBAJBQKItem> GetJBQKItem(int index) override {
        return Supports<IARU_YHBA_KJCGBAJBQKItem>(GetItem(index));
    }
    int IndexOfJBQKItem(IARU_YHBA_KJCGBAJBQKItem* item) override;
};

class TARU_YHBA_KJCGBASBInfo : public TBusinessObject, public virtual IARU_YHBA_KJCGBASBInfo {
    KV_BUSINESS_CLASS(TARU_YHBA_KJCGBASBInfo, TBusinessObject)
public:
    // A new filing of the current agent and income month.
    TARU_YHBA_KJCGBASBInfo();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_KJCGBASBInfo)

    KV_KJCGBA_HEAD_TEXTS_1(KV_YHBA_ACCESS)
    KV_KJCGBA_HEAD_TEXTS_2(KV_YHBA_ACCESS)
    int32_t GetBARS() override;
    void SetBARS(const int32_t& value) override { FStoredBARS = value; }
    IPtr<IARU_YHBA_KJCGBAHJRYItems> GetHJRYItems() override { return FHJRYItems; }
    IPtr<IARU_YHBA_KJCGBAJBQKItems> GetJBQKItems() override { return FJBQKItems; }
    void SetHJRYItems(IARU_YHBA_KJCGBAHJRYItems* items) override { FHJRYItems = IPtr<IARU_YHBA_KJCGBAHJRYItems>(items); }
    void SetJBQKItems(IARU_YHBA_KJCGBAJBQKItems* items) override { FJBQKItems = IPtr<IARU_YHBA_KJCGBAJBQKItems>(items); }
    void AssignFromInfo(IARU_YHBA_KJCGBASBInfo* source) override { AssignFrom(source); }
    bool SameAs(IARU_YHBA_KJCGBASBInfo* other) override;
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    KV_KJCGBA_HEAD_TEXTS_1(KV_YHBA_FIELD)
    KV_KJCGBA_HEAD_TEXTS_2(KV_YHBA_FIELD)
    int32_t FStoredBARS = 0;
    IPtr<IARU_YHBA_KJCGBAHJRYItems> FHJRYItems;
    IPtr<IARU_YHBA_KJCGBAJBQKItems> FJBQKItems;
};

class TARU_YHBA_KJCGBASBInfos : public TItems, public virtual IARU_YHBA_KJCGBASBInfos {
public:
    KV_INTERFACES(TItems, IARU_YHBA_KJCGBASBInfos)
    int AddSBInfo(IARU_YHBA_KJCGBASBInfo* head) override { return Add(head); }
    IPtr<IARU_YHBA_KJCGBASBInfo> GetSBInfo(int index) override {
        return Supports<IARU_YHBA_KJCGBASBInfo>(GetItem(index));
    }
    int IndexOfSBInfo(IARU_YHBA_KJCGBASBInfo* head) override;
};

// The local number of a new filing of the current agent: "SB0698", the
// agent's code, the time stamp, the filing type and "01".
std::string MakeKJCGBAWYSBH(int32_t sblx);

// The loaded staff register; nil (logged) before the staff service is ready.
IPtr<INsrItems> KJCGBAStaff();

}  // namespace kv
