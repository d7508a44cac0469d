// The records of the special additional deductions: the detail rows of each
// kind, the main records, the family record and member, the person record,
// their lists and the person list's condition. A kind is described once
// (TKindDef): its tables, its sections of rows and the checks of its rows.
#pragma once

#include <vector>

#include "f_ARU_ZXFJKC_Intf.h"
#include "f_BusinessIntf.h"

namespace kvhost::deduction {

using namespace kv;

enum class TKind { ZNJY, JXJY, ZFDK, ZFZJ, SYLR, YYZH, DBYL };

class TRow;
struct TRowRule;

// The implementing object behind an interface of this service; objects of
// other modules answer nil.
struct IDeductionHostObject : virtual IInterface {
    KV_DECLARE_IID("{4A97B374-9720-4B71-AF2E-9D959E69A52A}");
    virtual void* HostObject(int tag) = 0;
};

template <class T>
T* HostObjectOf(IInterface* object) {
    IPtr<IDeductionHostObject> host = Supports<IDeductionHostObject>(object);
    return host ? static_cast<T*>(host->HostObject(T::kHostTag)) : nullptr;
}

#define KV_ZXFJKC_HOST_OBJECT(Class, Tag)                                    \
    static constexpr int kHostTag = Tag;                                     \
    void* HostObject(int tag) override { return tag == Tag ? static_cast<Class*>(this) : nullptr; }

// One section of rows of a kind (MXLX in the row table).
struct TSectionDef {
    int MXLX;
    IPtr<TRow> (*NewRow)();
    const std::vector<TRowRule>* Rules;
};

struct TKindDef {
    TKind Kind;
    const char* Name;       // the kind as the texts name it
    const char* MainTable;
    const char* RowTable;
    std::vector<TSectionDef> Sections;
};

const TKindDef& KindDef(TKind kind);
const std::vector<TKind>& AllKinds();

template <class T>
T DefaultValue() {
    if constexpr (std::is_same_v<T, TDate>) return TDate(kEmptyDate);
    else return T{};
}

#define KV_ZXFJKC_FIELD(T, N) T F##N = DefaultValue<T>();
#define KV_ZXFJKC_ACCESS(T, N)                   \
    T Get##N() override { return F##N; }         \
    void Set##N(const T& value) override { F##N = value; }
#define KV_ZXFJKC_PUBLISH(T, N) p.Prop(#N, &C::F##N);

// A record's error object, made when it is first needed: the year's check
// makes rows and main records by the hundred thousand, and nearly all pass.
class TRecordError {
public:
    const IPtr<IErrorInfo>& Get() {
        if (!info_) {
            info_ = NewModuleErrorInfo();
            if (cleared_) info_->Clear();  // a cleared error reads as one
        }
        return info_;
    }
    IErrorInfo& operator*() { return *Get(); }
    IErrorInfo* operator->() { return Get().get(); }
    void Clear() {
        if (info_) info_->Clear();
        else cleared_ = true;
    }

private:
    IPtr<IErrorInfo> info_;
    bool cleared_ = false;
};

// What the rows of every kind share; the kind's rules check it.
class TRow : public TBusinessObject, public virtual IARU_ZXFJKC_SBMXB, public virtual IDeductionHostObject {
    KV_BUSINESS_CLASS(TRow, TBusinessObject)
public:
    TRow();
    KV_INTERFACES(TBusinessObject, IARU_ZXFJKC_SBMXB, IDeductionHostObject)
    KV_ZXFJKC_HOST_OBJECT(TRow, 1)
    KV_ZXFJKC_ROW_COMMON(KV_ZXFJKC_ACCESS)
    int VerifyProp(const std::string& params) override;
    IPtr<IErrorInfo> GetLastError() override { return error_.Get(); }
    void Assign(IARU_ZXFJKC_SBMXB* source) override;
    bool IsTaxpayerCollected() override { return FSource == "0"; }
    std::string GetSubmitKey() override { return FSBXH; }

    // The row's key in its table, given when it is first stored.
    std::string MXID;
    const std::vector<TRowRule>* Rules = nullptr;
    // The loans of a house row, stored as prefixed columns.
    virtual void SubObjects(std::vector<std::pair<std::string, IBusinessObject*>>&) {}
    // Values the row works out from others before it is checked.
    virtual void Derive() {}

private:
    KV_ZXFJKC_ROW_COMMON(KV_ZXFJKC_FIELD)
    TRecordError error_;
};

class TRowItems : public TItems, public virtual IARU_ZXFJKC_SBMXBItems {
public:
    KV_INTERFACES(TItems, IARU_ZXFJKC_SBMXBItems)
    IPtr<IARU_ZXFJKC_SBMXB> GetMXB(int index) override { return Supports<IARU_ZXFJKC_SBMXB>(GetItem(index)); }
};

// The main record of any kind; the typed ones add their head fields.
class TMainRecord : public TBusinessObject, public virtual IARU_ZXFJKC_SBZB, public virtual IDeductionHostObject {
    KV_BUSINESS_CLASS(TMainRecord, TBusinessObject)
public:
    explicit TMainRecord(TKind kind = TKind::ZNJY);
    KV_INTERFACES(TBusinessObject, IARU_ZXFJKC_SBZB, IDeductionHostObject)
    KV_ZXFJKC_HOST_OBJECT(TMainRecord, 2)

    IPtr<INsrItem> GetNsrItem() override { return nsr_; }
    void SetNsrItem(INsrItem* item) override { nsr_ = item; }
    std::string GetNsrId() override { return nsr_ ? nsr_->GetNSRID() : std::string(); }
    std::string GetKCND() override { return FKCND; }
    void SetKCND(const std::string& year) override { FKCND = year; }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    void SetKJYWRID(int32_t id) override { FKJYWRID = id; }
    int32_t GetSBBZ() override { return FSBBZ; }
    void SetSBBZ(int32_t state) override { FSBBZ = state; }
    std::string GetGXSJ() override { return FGXSJ; }
    void SetGXSJ(const std::string& time) { FGXSJ = time; }
    IPtr<IARU_ZXFJKC_SBMXBItems> GetMXBItems() override { return Section(0); }
    bool IsTaxpayerCollected() override;
    bool LoadData() override;
    bool SaveData(int flag) override;
    int VerifyProp(const std::string& params) override;
    IPtr<IErrorInfo> GetLastError() override { return error_.Get(); }
    void Assign(IARU_ZXFJKC_SBZB* source) override;

    TKind Kind() const { return kind_; }
    const TKindDef& Def() const { return KindDef(kind_); }
    IPtr<TRowItems> Section(size_t index) { return index < sections_.size() ? sections_[index] : nullptr; }
    size_t SectionCount() const { return sections_.size(); }
    // Every row of every section.
    std::vector<IPtr<TRow>> Rows();
    int Fail(const std::string& text);

private:
    int CheckRows(const std::string& params);

    TKind kind_;
    // The last LoadData found no main row stored (until the next save).
    bool loadedNoMain_ = false;
    IPtr<INsrItem> nsr_;
    std::string FKCND;
    int32_t FKJYWRID = 0;
    int32_t FSBBZ = 0;
    std::string FGXSJ;
    std::vector<IPtr<TRowItems>> sections_;
    TRecordError error_;
};

class TMainItems : public TItems, public virtual IARU_ZXFJKC_SBZBItems {
public:
    KV_INTERFACES(TItems, IARU_ZXFJKC_SBZBItems)
    IPtr<IARU_ZXFJKC_SBZB> GetZB(int index) override { return Supports<IARU_ZXFJKC_SBZB>(GetItem(index)); }
};

IPtr<TMainRecord> NewMainRecord(TKind kind);
IPtr<TRow> NewSectionRow(TKind kind, size_t section);
// The implementation behind an interface of this module; nil for others.
TMainRecord* MainOf(IARU_ZXFJKC_SBZB* record);
TRow* RowOf(IARU_ZXFJKC_SBMXB* row);

// ---- family --------------------------------------------------------------

class TFamilyMember : public TBusinessObject, public virtual IARU_ZXFJKC_JTCYItem, public virtual IDeductionHostObject {
    KV_BUSINESS_CLASS(TFamilyMember, TBusinessObject)
public:
    TFamilyMember();
    KV_INTERFACES(TBusinessObject, IARU_ZXFJKC_JTCYItem, IDeductionHostObject)
    KV_ZXFJKC_HOST_OBJECT(TFamilyMember, 3)
    KV_ZXFJKC_JTCY_PROPS(KV_ZXFJKC_ACCESS)
    IPtr<INsrItem> GetNsrItem() override { return nsr_; }
    void SetNsrItem(INsrItem* item) override { nsr_ = item; }
    std::string GetKCND() override { return FKCND; }
    void SetKCND(const std::string& year) override { FKCND = year; }
    int Verify(const std::string& params) override;
    IPtr<IErrorInfo> GetLastError() override { return error_.Get(); }
    void Assign(IARU_ZXFJKC_JTCYItem* source) override;

    std::string CYID;

private:
    KV_ZXFJKC_JTCY_PROPS(KV_ZXFJKC_FIELD)
    std::string FKCND;
    IPtr<INsrItem> nsr_;
    TRecordError error_;
};

class TFamilyMembers : public TItems, public virtual IARU_ZXFJKC_JTCYItems {
public:
    KV_INTERFACES(TItems, IARU_ZXFJKC_JTCYItems)
    IPtr<IARU_ZXFJKC_JTCYItem> GetJTCY(int index) override { return Supports<IARU_ZXFJKC_JTCYItem>(GetItem(index)); }
    IPtr<IARU_ZXFJKC_JTCYItem> FindByZZ(const std::string& zzlx, const std::string& zzhm) override;
};

class TFamilyRecord : public TBusinessObject, public virtual IARU_ZXFJKC_NsrJTItem, public virtual IDeductionHostObject {
    KV_BUSINESS_CLASS(TFamilyRecord, TBusinessObject)
public:
    TFamilyRecord();
    KV_INTERFACES(TBusinessObject, IARU_ZXFJKC_NsrJTItem, IDeductionHostObject)
    KV_ZXFJKC_HOST_OBJECT(TFamilyRecord, 4)
    IPtr<INsrItem> GetNsrItem() override { return nsr_; }
    void SetNsrItem(INsrItem* item) override { nsr_ = item; }
    std::string GetKCND() override { return FKCND; }
    void SetKCND(const std::string& year) override { FKCND = year; }
    std::string GetSaveType() override { return FSaveType; }
    void SetSaveType(const std::string& saveType) override { FSaveType = saveType; }
    bool GetHasSpouse() override { return FHasSpouse; }
    void SetHasSpouse(bool value) override { FHasSpouse = value; }
    IPtr<IARU_ZXFJKC_JTCYItems> GetMembers() override { return members_; }
    void Assign(IARU_ZXFJKC_NsrJTItem* source) override;

private:
    std::string FKCND, FSaveType;
    bool FHasSpouse = false;
    IPtr<INsrItem> nsr_;
    IPtr<TFamilyMembers> members_;
};

class TFamilyRecords : public TItems, public virtual IARU_ZXFJKC_NsrJTItems {
public:
    KV_INTERFACES(TItems, IARU_ZXFJKC_NsrJTItems)
    IPtr<IARU_ZXFJKC_NsrJTItem> GetJT(int index) override { return Supports<IARU_ZXFJKC_NsrJTItem>(GetItem(index)); }
};

// ---- person --------------------------------------------------------------

#define KV_ZXFJKC_PERSON_COUNTS(X) X(ZNJY) X(JXJY) X(ZFDK) X(FWZJ) X(SYLR) X(YYZH)

class TPersonRecord : public TBusinessObject, public virtual IARU_ZXFJKC_ZRRXXItem, public virtual IDeductionHostObject {
    KV_BUSINESS_CLASS(TPersonRecord, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_ZXFJKC_ZRRXXItem, IDeductionHostObject)
    KV_ZXFJKC_HOST_OBJECT(TPersonRecord, 5)
    std::string GetKCND() override { return FKCND; }
    void SetKCND(const std::string& year) override { FKCND = year; }
    IPtr<INsrItem> GetNsrItem() override { return nsr_; }
    void SetNsrItem(INsrItem* item) override { nsr_ = item; }
    std::string GetNsrId() override { return nsr_ ? nsr_->GetNSRID() : FNSRID; }
    void SetNsrId(const std::string& nsrid) override { FNSRID = nsrid; }
    int32_t GetSBBZ() override { return FSBBZ; }
    void SetSBBZ(int32_t state) override { FSBBZ = state; }
    std::string GetSBBZText() override;
    std::string GetGXSJ() override { return FGXSJ; }
    std::string GetFKXX() override { return FFKXX; }
#define KV_ZXFJKC_COUNT_GET(N) \
    int32_t Get##N() override { return F##N; }
    KV_ZXFJKC_PERSON_COUNTS(KV_ZXFJKC_COUNT_GET)
#undef KV_ZXFJKC_COUNT_GET
#define KV_ZXFJKC_KIND_ACCESS(Intf, Name, Kind)                                         \
    IPtr<Intf> Get##Name() override { return Supports<Intf>(Main(Kind)); }              \
    void Set##Name(Intf* record) override { SetMain(Kind, record); }
    KV_ZXFJKC_KIND_ACCESS(IARU_ZXFJKC_ZNJYZB, ZNJYZB, TKind::ZNJY)
    KV_ZXFJKC_KIND_ACCESS(IARU_ZXFJKC_JXJYZB, JXJYZB, TKind::JXJY)
    KV_ZXFJKC_KIND_ACCESS(IARU_ZXFJKC_ZFDKZCZB, ZFDKZB, TKind::ZFDK)
    KV_ZXFJKC_KIND_ACCESS(IARU_ZXFJKC_ZFZJZCZB, ZFZJZB, TKind::ZFZJ)
    KV_ZXFJKC_KIND_ACCESS(IARU_ZXFJKC_SYLRZB, SYLRZB, TKind::SYLR)
    KV_ZXFJKC_KIND_ACCESS(IARU_ZXFJKC_YYZHZB, YYZHZB, TKind::YYZH)
    KV_ZXFJKC_KIND_ACCESS(IARU_ZXFJKC_DBYLZB, DBYLZB, TKind::DBYL)
#undef KV_ZXFJKC_KIND_ACCESS
    IPtr<IARU_ZXFJKC_NsrJTItem> GetJTCYItem() override { return family_; }
    void SetJTCYItem(IARU_ZXFJKC_NsrJTItem* record) override { family_ = record; }
    bool HasTaxpayerCollected() override;
    void Assign(IARU_ZXFJKC_ZRRXXItem* source) override;

    IARU_ZXFJKC_SBZB* Main(TKind kind) { return mains_[size_t(kind)].get(); }
    void SetMain(TKind kind, IARU_ZXFJKC_SBZB* record) { mains_[size_t(kind)] = record; }
    // The list's values of a stored person.
    void SetListValues(int32_t sbbz, const std::string& gxsj, const std::string& fkxx, const int32_t counts[6]);

private:
    std::string FKCND, FGXSJ, FFKXX, FNSRID;
    int32_t FSBBZ = 0;
#define KV_ZXFJKC_COUNT_FIELD(N) int32_t F##N = 0;
    KV_ZXFJKC_PERSON_COUNTS(KV_ZXFJKC_COUNT_FIELD)
#undef KV_ZXFJKC_COUNT_FIELD
    IPtr<INsrItem> nsr_;
    IPtr<IARU_ZXFJKC_SBZB> mains_[7];
    IPtr<IARU_ZXFJKC_NsrJTItem> family_;
};

class TPersonRecords : public TSortItems, public virtual IARU_ZXFJKC_ZRRXXItems {
public:
    KV_INTERFACES(TSortItems, IARU_ZXFJKC_ZRRXXItems)
    IPtr<IARU_ZXFJKC_ZRRXXItem> GetZRRXX(int index) override { return Supports<IARU_ZXFJKC_ZRRXXItem>(GetItem(index)); }
};

class TPersonCondition : public TBusinessObject, public virtual IARU_ZXFJKC_ZRRXXQueryCondition {
    KV_BUSINESS_CLASS(TPersonCondition, TBusinessObject)
public:
    TPersonCondition() { Reset(); }
    KV_INTERFACES(TBusinessObject, IARU_ZXFJKC_ZRRXXQueryCondition)
    void Reset() override;
    std::string GetKCND() override { return FKCND; }
    void SetKCND(const std::string& year) override { FKCND = year; }
    std::string GetGH() override { return FGH; }
    void SetGH(const std::string& value) override { FGH = value; }
    std::string GetXM() override { return FXM; }
    void SetXM(const std::string& value) override { FXM = value; }
    std::string GetZZHM() override { return FZZHM; }
    void SetZZHM(const std::string& value) override { FZZHM = value; }
    bool GetState(int32_t sbbz) override;
    void SetState(int32_t sbbz, bool shown) override;

private:
    std::string FKCND, FGH, FXM, FZZHM;
    bool states_[6] = {};
};

// The SBBZ texts of the list.
std::string SubmissionStateText(int32_t sbbz);

// The empty date as the tables keep it.
inline constexpr const char* kEmptyDateText = "0100-01-01";
// A date as the texts show and send it: empty for the empty date (and the
// zero of a date cell), else "yyyy-mm-dd".
std::string ShownDate(const std::string& text);
std::string ShownDate(TDate date);

// "XM（ZZHM）": a person in the result texts the clerk reads (never in a log).
std::string PersonLabel(const std::string& xm, const std::string& zzhm);
std::string PersonLabel(IARU_ZXFJKC_ZRRXXItem& person);

}  // namespace kvhost::deduction
