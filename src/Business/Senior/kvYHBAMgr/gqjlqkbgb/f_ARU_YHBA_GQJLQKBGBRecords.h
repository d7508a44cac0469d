// The equity-incentive report's records: the recipient row with its own
// staff record, the head that owns its rows, the two lists and the report
// list's condition, with the checks of a row and of a head.
#pragma once

#include <string>

#include "f_ARU_YHBA_Fields.h"
#include "f_ARU_YHBA_GQJLQKBGBMgrIntf.h"

namespace kv {

class TARU_YHBA_BJLDXJBQKItem : public TBusinessObject, public virtual IARU_YHBA_BJLDXJBQKItem {
    KV_BUSINESS_CLASS(TARU_YHBA_BJLDXJBQKItem, TBusinessObject)
public:
    // The current agent and a new empty staff record.
    TARU_YHBA_BJLDXJBQKItem();
    // A row of a person of the staff register under the agent.
    TARU_YHBA_BJLDXJBQKItem(INsrItem* person, int32_t agent) : FKJYWRID(agent), FNsr(person) {}
    KV_INTERFACES(TBusinessObject, IARU_YHBA_BJLDXJBQKItem)

    KV_BJLDXJBQK_ROW_PROPERTIES(KV_YHBA_ACCESS)
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    void SetNsr(INsrItem* value) override { FNsr = value; }
    int Verify(std::string& msg) override { return Checked(msg, true); }
    // As Verify, for a row whose person was just found in the register by
    // the person's own document type and number.
    int VerifyOfRegistered(std::string& msg) { return Checked(msg, false); }
    // The values of the source's person go into this row's own record.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    int Checked(std::string& msg, bool lookUp);

    KV_BJLDXJBQK_ROW_PROPERTIES(KV_YHBA_FIELD)
    IPtr<INsrItem> FNsr;
};

class TARU_YHBA_BJLDXJBQKItems : public TItems, public virtual IARU_YHBA_BJLDXJBQKItems {
public:
    KV_INTERFACES(TItems, IARU_YHBA_BJLDXJBQKItems)
    int AddItem(IARU_YHBA_BJLDXJBQKItem* row) override { return Add(row); }
    IPtr<IARU_YHBA_BJLDXJBQKItem> GetBJLDXJBQKItem(int index) override {
        return Supports<IARU_YHBA_BJLDXJBQKItem>(GetItem(index));
    }
    int IndexOfItem(IARU_YHBA_BJLDXJBQKItem* row) override;
};

class TARU_YHBA_GQJLQKBGBSBInfo : public TBusinessObject, public virtual IARU_YHBA_GQJLQKBGBSBInfo {
    KV_BUSINESS_CLASS(TARU_YHBA_GQJLQKBGBSBInfo, TBusinessObject)
public:
    // The defaults of a new report of the current agent, without a number
    // (the manager gives it).
    TARU_YHBA_GQJLQKBGBSBInfo();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_GQJLQKBGBSBInfo)

    KV_GQJLQKBGB_HEAD_PROPERTIES(KV_YHBA_ACCESS)
    IPtr<IARU_YHBA_BJLDXJBQKItems> GetItems() override { return FItems; }
    void SetItems(IARU_YHBA_BJLDXJBQKItems* rows) override { FItems = rows; }
    int Verify(std::string& msg) override;
    int CountPersons() override;
    // The rows are copied into new rows of this head's own list.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    bool VerifyHead(std::string& msg);
    bool VerifyRows(std::string& msg);

    KV_GQJLQKBGB_HEAD_PROPERTIES(KV_YHBA_FIELD)
    IPtr<IARU_YHBA_BJLDXJBQKItems> FItems;
};

class TARU_YHBA_GQJLQKBGBSBInfos : public TItems, public virtual IARU_YHBA_GQJLQKBGBSBInfos {
public:
    KV_INTERFACES(TItems, IARU_YHBA_GQJLQKBGBSBInfos)
    int AddSBInfo(IARU_YHBA_GQJLQKBGBSBInfo* head) override { return Add(head); }
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> GetSBInfo(int index) override {
        return Supports<IARU_YHBA_GQJLQKBGBSBInfo>(GetItem(index));
    }
    int IndexOfSBInfo(IARU_YHBA_GQJLQKBGBSBInfo* head) override;
};

class TARU_YHBA_BJLDXJBQKQueryCondition : public TBusinessObject,
                                          public virtual IARU_YHBA_BJLDXJBQKQueryCondition {
    KV_BUSINESS_CLASS(TARU_YHBA_BJLDXJBQKQueryCondition, TBusinessObject)
public:
    TARU_YHBA_BJLDXJBQKQueryCondition() { Reset(); }
    KV_INTERFACES(TBusinessObject, IARU_YHBA_BJLDXJBQKQueryCondition)

    std::string GetBGSJQ() override { return FBGSJQ; }
    std::string GetBGSJZ() override { return FBGSJZ; }
    std::string GetQYMC() override { return FQYMC; }
    int32_t GetSBZT() override { return FSBZT; }
    void SetBGSJQ(const std::string& value) override { FBGSJQ = value; }
    void SetBGSJZ(const std::string& value) override { FBGSJZ = value; }
    void SetQYMC(const std::string& value) override { FQYMC = value; }
    void SetSBZT(const int32_t& value) override { FSBZT = value; }
    void Reset() override;

private:
    std::string FBGSJQ, FBGSJZ, FQYMC;
    int32_t FSBZT = -1;
};

// The person of a row ("" for a row without a staff record).
std::string RowArchiveNumber(IARU_YHBA_BJLDXJBQKItem& row);

}  // namespace kv
