// What the declaration managers of the monthly returns (YKYJ, FJM) keep
// alike over their own table and record kind: the declaration record with
// its creation and invalidation times, the month the manager works on and
// its current record (the month's first return stored when it has none),
// the save that refuses another kind's record, the loads of a month and of
// every month, and the persons with income rows in a month.
#pragma once

#include <string>
#include <vector>

#include "f_DeclareManagerBase.h"

namespace kv {

// A new return of the current agent's month: the kind and count given, not
// invalidated, withheld in the business calendar's withholding month (else
// this month), with its unique declaration number.
void FillNewDeclareInfo(IARU_DeclareInfo& info, const std::string& sdyf, bool businessKJYF, int32_t sblx,
                        int32_t sbcs);

// A declaration record of a return kind whose interface Intf adds the
// creation time SCSJ, the invalidation time ZFSJ (both published, stored
// with the record) and an integer kept for the callers.
template <class Intf>
class TDeclareInfoT : public TARU_DeclareInfo, public virtual Intf {
    KV_BUSINESS_CLASS(TDeclareInfoT, TARU_DeclareInfo)
public:
    KV_INTERFACES(TARU_DeclareInfo, Intf)
    TDateTime GetSCSJ() const override { return FSCSJ; }
    TDateTime GetZFSJ() const override { return FZFSJ; }
    int32_t GetTag() const override { return FTag; }
    void SetSCSJ(TDateTime v) override { FSCSJ = v; }
    void SetZFSJ(TDateTime v) override { FZFSJ = v; }
    void SetTag(int32_t v) override { FTag = v; }

protected:
    // The month's first return: SBCS 1 in the business calendar's
    // withholding month, made now.
    void FillFirst(const std::string& sdyf) {
        FillNewDeclareInfo(*this, sdyf, true, 0, 1);
        SetSCSJ(Now());
    }
    // A further return of the month (an amendment), withheld this month.
    void FillFurther(const std::string& sdyf, int32_t sblx, int32_t sbcs) {
        FillNewDeclareInfo(*this, sdyf, false, sblx, sbcs);
        SetSCSJ(Now());
    }

private:
    TDateTime FSCSJ, FZFSJ;
    int32_t FTag = 0;
};

template <class Intf>
const TPropTable& TDeclareInfoT<Intf>::ClassProps() {
    static const TPropTable table = TPropBuilder<TDeclareInfoT>::Build("TDeclareInfoT", TARU_DeclareInfo::ClassProps());
    return table;
}
template <class Intf>
void TDeclareInfoT<Intf>::PublishProps(TPropBuilder<TDeclareInfoT>& p) {
    p.Prop("SCSJ", &TDeclareInfoT::GetSCSJ, &TDeclareInfoT::SetSCSJ);
    p.Prop("ZFSJ", &TDeclareInfoT::GetZFSJ, &TDeclareInfoT::SetZFSJ);
}

class TDeclareManagerCore : public TDeclareManagerBase {
    KV_BUSINESS_CLASS(TDeclareManagerCore, TDeclareManagerBase)
public:
    explicit TDeclareManagerCore(const TDeclareKind& kind) : TDeclareManagerBase(kind) {}

    // The business calendar's income month: 0, or -1.
    int Init() override;
    std::string GetSDYF() override;
    // The month's current record, kept; the month's first return when it
    // has none, given only once stored (nil with the reason otherwise).
    IPtr<IARU_DeclareInfo> GetDeclareInfo() override;
    // The month set stays the manager's month (a later read does not go
    // back to the business calendar's); a text that is no "yyyymm" month is
    // refused with the reason. The same month in any letter case keeps the
    // record.
    void SetSDYF(const std::string& sdyf) override;
    IPtr<IARU_DeclareInfos> NewDeclareInfos() override;
    // The kind's own records only (refused with the kind's texts): 0, or -1.
    int SaveDeclareInfo(IARU_DeclareInfo* info) override;
    IPtr<IARU_DeclareInfo> LoadData(const std::string& sdyf) override;
    int LoadData(IPtr<IItems>& list) override;
    bool IsDeclared() override;
    void ReSet() override;
    // The persons of the month's rows in the kind's income tables, the
    // reserved identities of the placeholder persons left out, appended.
    int LoadAllNsridListBySDYF(const std::string& sdyf, IPtr<IStringList>& list) override;

protected:
    // The month's first return of the kind, not stored yet.
    virtual IPtr<IARU_DeclareInfo> NewMonthRecord(const std::string& sdyf) = 0;
    // The income tables whose persons make up a month's return.
    virtual std::vector<std::string> PersonTables() = 0;
    // 1 with the month's current record, 0 when the month has none, -1 when
    // the database cannot say; 0 and -1 leave the reason.
    int FindCurrent(const std::string& sdyf, IPtr<IARU_DeclareInfo>& record);

    bool FInitialized = false;
    std::string FSDYF;
    IPtr<IARU_DeclareInfo> FCurrent;
};

}  // namespace kv
