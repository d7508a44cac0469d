#include "DeductionRecords.h"

#include <algorithm>
#include <functional>

#include "DeductionChecks.h"
#include "DeductionStore.h"
#include "f_BaseFuncsIntf.h"

namespace kvhost::deduction {

// ---- rows ----------------------------------------------------------------

TRow::TRow() = default;

KV_PUBLISH(TRow) {
    using C = TRow;
    KV_ZXFJKC_ROW_COMMON(KV_ZXFJKC_PUBLISH)
    p.Prop("MXID", &C::MXID);
}

namespace {

// What an operation of a record raises becomes its error: nothing leaves
// the host's module.
int Guarded(TRecordError& error, const char* operation, const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        LogMethodError(operation, e);
        error->SetError(1000001, std::string("[") + operation + "]" + e.what());
        return -1;
    }
}

}  // namespace

int TRow::VerifyProp(const std::string& params) {
    error_.Clear();
    return Guarded(error_, "TRow.VerifyProp", [&] {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string prop = funcs ? funcs->GetParamValue(params, "VERIFY_PROP") : std::string();
        Derive();
        if (!Rules) return 0;
        const std::string text = CheckRow(*this, *Rules, prop, FKCND);
        if (text.empty()) return 0;
        error_->SetError(-1, text);
        return -1;
    });
}

void TRow::Assign(IARU_ZXFJKC_SBMXB* source) {
    if (!source || source == static_cast<IARU_ZXFJKC_SBMXB*>(this)) return;
    AssignFrom(source);
    std::vector<std::pair<std::string, IBusinessObject*>> mine, theirs;
    SubObjects(mine);
    if (TRow* other = RowOf(source)) other->SubObjects(theirs);
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) mine[i].second->AssignFrom(theirs[i].second);
}

#define KV_ZXFJKC_ROW_CLASS(Class, Intf, Props, ...)               \
    class Class : public TRow, public virtual Intf {               \
        KV_BUSINESS_CLASS(Class, TRow)                             \
    public:                                                        \
        KV_INTERFACES(TRow, Intf)                                  \
        Props(KV_ZXFJKC_ACCESS)                                    \
        __VA_ARGS__                                                \
                                                                   \
    private:                                                       \
        Props(KV_ZXFJKC_FIELD)                                     \
    };                                                             \
    KV_PUBLISH(Class) {                                            \
        using C = Class;                                           \
        Props(KV_ZXFJKC_PUBLISH)                                   \
    }

namespace {

// The birth date a resident ID number holds; a number that holds none
// leaves the date as it is.
template <class Child>
void RefreshChildByID(Child& row) {
    if (Trim(row.GetZNZZLX()) != "201") return;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string birth = funcs ? funcs->BirthDateOfIDNumber(Trim(row.GetZNZZHM())) : std::string();
    if (!birth.empty()) row.SetPropAsTextByName("ZNCSNY", birth);
}

#define KV_ZXFJKC_CHILD_IMPL \
    void RefreshByID() override { RefreshChildByID(*this); }

KV_ZXFJKC_ROW_CLASS(TZNJYMXB, IARU_ZXFJKC_ZNJYMXB, KV_ZXFJKC_ZNJYMXB_PROPS, KV_ZXFJKC_CHILD_IMPL)
KV_ZXFJKC_ROW_CLASS(TYYZHMXB, IARU_ZXFJKC_YYZHMXB, KV_ZXFJKC_YYZHMXB_PROPS, KV_ZXFJKC_CHILD_IMPL)
// The validity a row's own dates leave in its deduction year, as the kind's
// rule works it out (inverted or empty when they leave none, which the
// checks then explain); a row without a year or date keeps what it has.
void DeriveInYear(TRow& row, TKind kind, size_t section, TDate date) {
    const int year = StrToIntDef(row.GetKCND(), 0);
    if (year <= 0 || date.Value == kEmptyDate) return;
    TDate from(kEmptyDate), to(kEmptyDate);
    ValidityInYear(kind, section, row, year, from, to);
    row.SetKCYXQQ(from);
    row.SetKCYXQZ(to);
}

KV_ZXFJKC_ROW_CLASS(TXLJYMXB, IARU_ZXFJKC_XLJYMXB, KV_ZXFJKC_XLJYMXB_PROPS,
                    void Derive() override { DeriveInYear(*this, TKind::JXJY, 0, FRXSJ); })
KV_ZXFJKC_ROW_CLASS(TFXLJYMXB, IARU_ZXFJKC_FXLJYMXB, KV_ZXFJKC_FXLJYMXB_PROPS,
                    void Derive() override { DeriveInYear(*this, TKind::JXJY, 1, FZSQDSJ); })
KV_ZXFJKC_ROW_CLASS(TZFZJZCMXB, IARU_ZXFJKC_ZFZJZCMXB, KV_ZXFJKC_ZFZJZCMXB_PROPS)
KV_ZXFJKC_ROW_CLASS(TSYLRMXB, IARU_ZXFJKC_SYLRMXB, KV_ZXFJKC_SYLRMXB_PROPS,
                    std::string GetMemberKey() override { return GetSubmitKey(); })
KV_ZXFJKC_ROW_CLASS(TDBYLMXB, IARU_ZXFJKC_DBYLMXB, KV_ZXFJKC_DBYLMXB_PROPS)
#undef KV_ZXFJKC_CHILD_IMPL

class TGTSYR : public TRow, public virtual IARU_ZXFJKC_GTSYR {
    KV_BUSINESS_CLASS(TGTSYR, TRow)
public:
    KV_INTERFACES(TRow, IARU_ZXFJKC_GTSYR)
    KV_ZXFJKC_GTSYR_PROPS(KV_ZXFJKC_ACCESS)
    std::string GetGTLastError() override { return GetLastError()->GetErrorMsg(); }

private:
    KV_ZXFJKC_GTSYR_PROPS(KV_ZXFJKC_FIELD)
};
KV_PUBLISH(TGTSYR) {
    using C = TGTSYR;
    KV_ZXFJKC_GTSYR_PROPS(KV_ZXFJKC_PUBLISH)
}

class TLoan : public TBusinessObject, public virtual IARU_ZXFJKC_DKFSItem {
    KV_BUSINESS_CLASS(TLoan, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_ZXFJKC_DKFSItem)
    KV_ZXFJKC_DKFS_PROPS(KV_ZXFJKC_ACCESS)
    bool IsSet() const { return !FDKHTBH.empty() || FSCHKRQ.Value != kEmptyDate || FDKQX != 0; }

    // The validity from the first repayment and the term inside the year:
    // from the latest of 2019-01, the first repayment's month and January;
    // to the month of the last repayment, at most the time limit's last
    // month and December.
    void Derive(const std::string& year) {
        const int y = StrToIntDef(year, 0);
        if (FSCHKRQ.Value == kEmptyDate || y <= 0) return;
        int ry, rm, rd;
        DecodeDate(FSCHKRQ, ry, rm, rd);
        FKCYXQQ = std::max({EncodeDate(2019, 1, 1), EncodeDate(ry, rm, 1), EncodeDate(y, 1, 1)});
        FKCYXQZ = EncodeDate(y, 12, 31);
        const TDate last = TermEnd(TDeductionKind::HousingLoan, FSCHKRQ, FDKQX);
        if (last.Value != kEmptyDate && last < FKCYXQZ) FKCYXQZ = last;
    }

private:
    KV_ZXFJKC_DKFS_PROPS(KV_ZXFJKC_FIELD)
};
KV_PUBLISH(TLoan) {
    using C = TLoan;
    KV_ZXFJKC_DKFS_PROPS(KV_ZXFJKC_PUBLISH)
}

class TZFDKZCMXB : public TRow, public virtual IARU_ZXFJKC_ZFDKZCMXB {
    KV_BUSINESS_CLASS(TZFDKZCMXB, TRow)
public:
    TZFDKZCMXB() : gjj_(New<TLoan>()), syd_(New<TLoan>()) {}
    KV_INTERFACES(TRow, IARU_ZXFJKC_ZFDKZCMXB)
    KV_ZXFJKC_ZFDKZCMXB_PROPS(KV_ZXFJKC_ACCESS)
    IPtr<IARU_ZXFJKC_DKFSItem> GetGJJLoan() override { return gjj_; }
    IPtr<IARU_ZXFJKC_DKFSItem> GetSYDLoan() override { return syd_; }
    bool HasLoan() override { return gjj_->IsSet() || syd_->IsSet(); }
    void ClearLoan() override {
        gjj_->ClearValues();
        syd_->ClearValues();
    }
    void SubObjects(std::vector<std::pair<std::string, IBusinessObject*>>& out) override {
        out = {{"GJJ_", gjj_.get()}, {"SYD_", syd_.get()}};
    }
    // The house's validity spans that of its loans.
    void Derive() override {
        TDate from(kEmptyDate), to(kEmptyDate);
        for (TLoan* loan : {gjj_.get(), syd_.get()}) {
            if (!loan->IsSet()) continue;
            loan->Derive(GetKCND());
            const TDate start = loan->GetKCYXQQ(), end = loan->GetKCYXQZ();
            if (start.Value != kEmptyDate && (from.Value == kEmptyDate || start < from)) from = start;
            if (end.Value != kEmptyDate && (to.Value == kEmptyDate || end > to)) to = end;
        }
        if (from.Value != kEmptyDate) SetKCYXQQ(from);
        if (to.Value != kEmptyDate) SetKCYXQZ(to);
    }

private:
    KV_ZXFJKC_ZFDKZCMXB_PROPS(KV_ZXFJKC_FIELD)
    IPtr<TLoan> gjj_, syd_;
};
KV_PUBLISH(TZFDKZCMXB) {
    using C = TZFDKZCMXB;
    KV_ZXFJKC_ZFDKZCMXB_PROPS(KV_ZXFJKC_PUBLISH)
}

template <class R>
IPtr<TRow> Make() {
    IPtr<R> row = New<R>();
    return IPtr<TRow>(row.get());
}

// ---- main records with head fields ----------------------------------------

#define KV_ZXFJKC_MAIN_CLASS(Class, Intf, Kind)                         \
    class Class : public TMainRecord, public virtual Intf {             \
        KV_BUSINESS_CLASS(Class, TMainRecord)                           \
    public:                                                             \
        Class() : TMainRecord(Kind) {}                                  \
        KV_INTERFACES(TMainRecord, Intf)                                \
    };                                                                  \
    KV_PUBLISH(Class) {}

KV_ZXFJKC_MAIN_CLASS(TZNJYZB, IARU_ZXFJKC_ZNJYZB, TKind::ZNJY)
KV_ZXFJKC_MAIN_CLASS(TYYZHZB, IARU_ZXFJKC_YYZHZB, TKind::YYZH)
KV_ZXFJKC_MAIN_CLASS(TZFZJZCZB, IARU_ZXFJKC_ZFZJZCZB, TKind::ZFZJ)
KV_ZXFJKC_MAIN_CLASS(TDBYLZB, IARU_ZXFJKC_DBYLZB, TKind::DBYL)

class TJXJYZB : public TMainRecord, public virtual IARU_ZXFJKC_JXJYZB {
    KV_BUSINESS_CLASS(TJXJYZB, TMainRecord)
public:
    TJXJYZB() : TMainRecord(TKind::JXJY) {}
    KV_INTERFACES(TMainRecord, IARU_ZXFJKC_JXJYZB)
    IPtr<IARU_ZXFJKC_SBMXBItems> GetXLJYItems() override { return Section(0); }
    IPtr<IARU_ZXFJKC_SBMXBItems> GetFXLJYItems() override { return Section(1); }
};
KV_PUBLISH(TJXJYZB) {}

class TSYLRZB : public TMainRecord, public virtual IARU_ZXFJKC_SYLRZB {
    KV_BUSINESS_CLASS(TSYLRZB, TMainRecord)
public:
    TSYLRZB() : TMainRecord(TKind::SYLR) {}
    KV_INTERFACES(TMainRecord, IARU_ZXFJKC_SYLRZB)
    KV_ZXFJKC_SYLRZB_PROPS(KV_ZXFJKC_ACCESS)
    IPtr<IARU_ZXFJKC_SBMXBItems> GetGTSYRItems() override { return Section(1); }

private:
    KV_ZXFJKC_SYLRZB_PROPS(KV_ZXFJKC_FIELD)
};
KV_PUBLISH(TSYLRZB) {
    using C = TSYLRZB;
    KV_ZXFJKC_SYLRZB_PROPS(KV_ZXFJKC_PUBLISH)
}

class TZFDKZCZB : public TMainRecord, public virtual IARU_ZXFJKC_ZFDKZCZB {
    KV_BUSINESS_CLASS(TZFDKZCZB, TMainRecord)
public:
    TZFDKZCZB() : TMainRecord(TKind::ZFDK) {}
    KV_INTERFACES(TMainRecord, IARU_ZXFJKC_ZFDKZCZB)
    KV_ZXFJKC_ZFDKZCZB_PROPS(KV_ZXFJKC_ACCESS)

private:
    KV_ZXFJKC_ZFDKZCZB_PROPS(KV_ZXFJKC_FIELD)
};
KV_PUBLISH(TZFDKZCZB) {
    using C = TZFDKZCZB;
    KV_ZXFJKC_ZFDKZCZB_PROPS(KV_ZXFJKC_PUBLISH)
}

template <class M>
IPtr<TMainRecord> MakeMain() {
    IPtr<M> record = New<M>();
    return IPtr<TMainRecord>(record.get());
}

}  // namespace

// ---- kinds -----------------------------------------------------------------

const TKindDef& KindDef(TKind kind) {
    static const TKindDef defs[] = {
        {TKind::ZNJY, "子女教育", "ARU_ZXFJKC_ZNJYZB", "ARU_ZXFJKC_ZNJYMXB", {{0, &Make<TZNJYMXB>, &kZNJYRules}}},
        {TKind::JXJY,
         "继续教育",
         "ARU_ZXFJKC_JXJYZB",
         "ARU_ZXFJKC_JXJYMXB",
         {{0, &Make<TXLJYMXB>, &kXLJYRules}, {1, &Make<TFXLJYMXB>, &kFXLJYRules}}},
        {TKind::ZFDK, "住房贷款利息", "ARU_ZXFJKC_ZFDKZCZB", "ARU_ZXFJKC_ZFDKZCMXB",
         {{0, &Make<TZFDKZCMXB>, &kZFDKRules}}},
        {TKind::ZFZJ, "住房租金", "ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFZJZCMXB", {{0, &Make<TZFZJZCMXB>, &kZFZJRules}}},
        {TKind::SYLR,
         "赡养老人",
         "ARU_ZXFJKC_SYLRZB",
         "ARU_ZXFJKC_SYLRMXB",
         {{0, &Make<TSYLRMXB>, &kSYLRRules}, {1, &Make<TGTSYR>, &kGTSYRRules}}},
        {TKind::YYZH, "婴幼儿照护费用", "ARU_ZXFJKC_YYZHZB", "ARU_ZXFJKC_YYZHMXB", {{0, &Make<TYYZHMXB>, &kYYZHRules}}},
        {TKind::DBYL, "大病医疗", "ARU_ZXFJKC_DBYLZB", "ARU_ZXFJKC_DBYLMXB", {{0, &Make<TDBYLMXB>, &kDBYLRules}}},
    };
    return defs[size_t(kind)];
}

const std::vector<TKind>& AllKinds() {
    static const std::vector<TKind> kinds = {TKind::ZNJY, TKind::JXJY, TKind::ZFDK, TKind::ZFZJ,
                                             TKind::SYLR, TKind::YYZH, TKind::DBYL};
    return kinds;
}

IPtr<TMainRecord> NewMainRecord(TKind kind) {
    switch (kind) {
        case TKind::ZNJY: return MakeMain<TZNJYZB>();
        case TKind::JXJY: return MakeMain<TJXJYZB>();
        case TKind::ZFDK: return MakeMain<TZFDKZCZB>();
        case TKind::ZFZJ: return MakeMain<TZFZJZCZB>();
        case TKind::SYLR: return MakeMain<TSYLRZB>();
        case TKind::YYZH: return MakeMain<TYYZHZB>();
        case TKind::DBYL: return MakeMain<TDBYLZB>();
    }
    return nullptr;
}

IPtr<TRow> NewSectionRow(TKind kind, size_t section) {
    const TSectionDef& def = KindDef(kind).Sections.at(section);
    IPtr<TRow> row = def.NewRow();
    row->Rules = def.Rules;
    return row;
}

TMainRecord* MainOf(IARU_ZXFJKC_SBZB* record) { return HostObjectOf<TMainRecord>(record); }

TRow* RowOf(IARU_ZXFJKC_SBMXB* row) { return HostObjectOf<TRow>(row); }

// ---- main record ----------------------------------------------------------

TMainRecord::TMainRecord(TKind kind) : kind_(kind) {
    for (size_t i = 0; i < KindDef(kind).Sections.size(); ++i) sections_.push_back(New<TRowItems>());
}

KV_PUBLISH(TMainRecord) {}

std::vector<IPtr<TRow>> TMainRecord::Rows() {
    std::vector<IPtr<TRow>> rows;
    for (const IPtr<TRowItems>& section : sections_)
        for (int i = 0; i < section->GetCount(); ++i)
            if (TRow* row = RowOf(section->GetMXB(i).get())) rows.emplace_back(row);
    return rows;
}

bool TMainRecord::IsTaxpayerCollected() {
    for (const IPtr<TRow>& row : Rows())
        if (row->IsTaxpayerCollected()) return true;
    return false;
}

int TMainRecord::Fail(const std::string& text) {
    error_->SetError(-1, text);
    return -1;
}

bool TMainRecord::LoadData() {
    error_.Clear();
    const int found = Guarded(error_, "TMainRecord.LoadData", [&] { return TDeductionStore().LoadMain(*this); });
    loadedNoMain_ = found == 0;
    return found >= 0;
}

bool TMainRecord::SaveData(int flag) {
    error_.Clear();
    // What the load found holds for the first save after it only.
    const bool noMain = (flag & kSaveAsLoaded) && loadedNoMain_;
    loadedNoMain_ = false;
    if (!(flag & kSaveVerified) && VerifyProp("") != 0) return false;
    return Guarded(error_, "TMainRecord.SaveData", [&] {
               TDeductionStore store;
               const bool inOpen = (flag & kSaveInOpenTransaction) && store.DB().TransLevel() > 0;
               const TSaveKnown known{noMain, inOpen && (flag & kSavePersonStateSet),
                                      inOpen && (flag & kSaveRentAndLoanLater)};
               return (inOpen ? store.SaveMainsIn({this}, *error_, known) : store.SaveMains({this}, *error_, known))
                          ? 0
                          : -1;
           }) == 0;
}

int TMainRecord::VerifyProp(const std::string& params) {
    error_.Clear();
    return Guarded(error_, "TMainRecord.VerifyProp", [&] { return CheckRows(params); });
}

int TMainRecord::CheckRows(const std::string& params) {
    if (!nsr_) return Fail("纳税人信息不完整，不能保存" + std::string(Def().Name) + "信息。");
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string prop = funcs ? funcs->GetParamValue(params, "VERIFY_PROP") : std::string();
    if (prop.empty()) {
        if (std::string text = CheckHead(*this); !text.empty()) return Fail(text);
    }
    for (size_t s = 0; s < sections_.size(); ++s) {
        const IPtr<TRowItems>& section = sections_[s];
        for (int i = 0; i < section->GetCount(); ++i) {
            TRow* row = RowOf(section->GetMXB(i).get());
            if (!row || row->GetOpMark() == 2 || row->IsTaxpayerCollected()) continue;
            row->SetKCND(FKCND);
            row->Rules = Def().Sections[s].Rules;
            if (row->VerifyProp(params) != 0)
                return Fail(Format("【%s】第%d行：%s", {Def().Name, i + 1, row->GetLastError()->GetErrorMsg()}));
        }
    }
    return 0;
}

void TMainRecord::Assign(IARU_ZXFJKC_SBZB* source) {
    TMainRecord* other = MainOf(source);
    if (!other || other == this || other->kind_ != kind_) return;
    AssignFrom(source);
    nsr_ = other->nsr_;
    FKCND = other->FKCND;
    FKJYWRID = other->FKJYWRID;
    FSBBZ = other->FSBBZ;
    FGXSJ = other->FGXSJ;
    for (size_t s = 0; s < sections_.size(); ++s) {
        sections_[s]->Clear();
        for (int i = 0; i < other->sections_[s]->GetCount(); ++i) {
            IPtr<TRow> copy = NewSectionRow(kind_, s);
            copy->Assign(other->sections_[s]->GetMXB(i).get());
            sections_[s]->Add(static_cast<IARU_ZXFJKC_SBMXB*>(copy.get()));
        }
    }
}

// ---- family ----------------------------------------------------------------

TFamilyMember::TFamilyMember() = default;

KV_PUBLISH(TFamilyMember) {
    using C = TFamilyMember;
    KV_ZXFJKC_JTCY_PROPS(KV_ZXFJKC_PUBLISH)
}

int TFamilyMember::Verify(const std::string& params) {
    error_.Clear();
    return Guarded(error_, "TFamilyMember.Verify", [&] {
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string prop = funcs ? funcs->GetParamValue(params, "VERIFY_PROP") : std::string();
        const std::string text = CheckMember(*this, prop);
        if (text.empty()) return 0;
        error_->SetError(-1, text);
        return -1;
    });
}

void TFamilyMember::Assign(IARU_ZXFJKC_JTCYItem* source) {
    if (!source || source == static_cast<IARU_ZXFJKC_JTCYItem*>(this)) return;
    AssignFrom(source);
    nsr_ = source->GetNsrItem();
    FKCND = source->GetKCND();
    if (auto* other = HostObjectOf<TFamilyMember>(source)) CYID = other->CYID;
}

IPtr<IARU_ZXFJKC_JTCYItem> TFamilyMembers::FindByZZ(const std::string& zzlx, const std::string& zzhm) {
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IARU_ZXFJKC_JTCYItem> m = GetJTCY(i); m && SameText(m->GetZZLX(), zzlx) && m->GetZZHM() == zzhm)
            return m;
    return nullptr;
}

TFamilyRecord::TFamilyRecord() : members_(New<TFamilyMembers>()) {}

KV_PUBLISH(TFamilyRecord) {}

void TFamilyRecord::Assign(IARU_ZXFJKC_NsrJTItem* source) {
    if (!source || source == static_cast<IARU_ZXFJKC_NsrJTItem*>(this)) return;
    nsr_ = source->GetNsrItem();
    FKCND = source->GetKCND();
    FSaveType = source->GetSaveType();
    FHasSpouse = source->GetHasSpouse();
    members_->Clear();
    IPtr<IARU_ZXFJKC_JTCYItems> theirs = source->GetMembers();
    for (int i = 0; theirs && i < theirs->GetCount(); ++i) {
        IPtr<TFamilyMember> copy = New<TFamilyMember>();
        copy->Assign(theirs->GetJTCY(i).get());
        members_->Add(static_cast<IARU_ZXFJKC_JTCYItem*>(copy.get()));
    }
}

// ---- person ----------------------------------------------------------------

KV_PUBLISH(TPersonRecord) {
    using C = TPersonRecord;
    p.Prop("KCND", &C::FKCND);
    p.Prop("SBBZ", &C::FSBBZ);
    p.Prop("GXSJ", &C::FGXSJ);
    p.Prop("FKXX", &C::FFKXX);
#define KV_ZXFJKC_COUNT_PUBLISH(N) p.Prop(#N, &C::F##N);
    KV_ZXFJKC_PERSON_COUNTS(KV_ZXFJKC_COUNT_PUBLISH)
#undef KV_ZXFJKC_COUNT_PUBLISH
}

std::string SubmissionStateText(int32_t sbbz) {
    switch (sbbz) {
        case 0: return "待报送";
        case 1: return "待反馈";
        case 2: return "报送成功";
        case 3: return "报送失败";
        case 5: return "已冻结";
        default: return {};
    }
}

std::string TPersonRecord::GetSBBZText() { return SubmissionStateText(FSBBZ); }

std::string ShownDate(const std::string& text) {
    if (text.empty() || text.rfind(kEmptyDateText, 0) == 0 || text.rfind("1899-12-30", 0) == 0) return {};
    return text.substr(0, 10);
}

std::string ShownDate(TDate date) {
    return date.Value == kEmptyDate || date.Value == 0 ? std::string() : IsoDate(date);
}

std::string PersonLabel(const std::string& xm, const std::string& zzhm) { return xm + "（" + zzhm + "）"; }

std::string PersonLabel(IARU_ZXFJKC_ZRRXXItem& person) {
    IPtr<INsrItem> nsr = person.GetNsrItem();
    return nsr ? PersonLabel(nsr->GetXM(), nsr->GetZZHM()) : person.GetNsrId();
}

bool TPersonRecord::HasTaxpayerCollected() {
    for (const IPtr<IARU_ZXFJKC_SBZB>& main : mains_)
        if (main && main->IsTaxpayerCollected()) return true;
    return false;
}

void TPersonRecord::Assign(IARU_ZXFJKC_ZRRXXItem* source) {
    auto* other = HostObjectOf<TPersonRecord>(source);
    if (!other || other == this) return;
    AssignFrom(source);
    nsr_ = other->nsr_;
    FNSRID = other->FNSRID;
    for (TKind kind : AllKinds()) {
        mains_[size_t(kind)] = nullptr;
        if (IARU_ZXFJKC_SBZB* theirs = other->Main(kind)) {
            IPtr<TMainRecord> copy = NewMainRecord(kind);
            copy->Assign(theirs);
            mains_[size_t(kind)] = IPtr<IARU_ZXFJKC_SBZB>(static_cast<IARU_ZXFJKC_SBZB*>(copy.get()));
        }
    }
    family_ = nullptr;
    if (other->family_) {
        IPtr<TFamilyRecord> copy = New<TFamilyRecord>();
        copy->Assign(other->family_.get());
        family_ = IPtr<IARU_ZXFJKC_NsrJTItem>(static_cast<IARU_ZXFJKC_NsrJTItem*>(copy.get()));
    }
}

void TPersonRecord::SetListValues(int32_t sbbz, const std::string& gxsj, const std::string& fkxx,
                                  const int32_t counts[6]) {
    FSBBZ = sbbz;
    FGXSJ = gxsj;
    FFKXX = fkxx;
    int i = 0;
#define KV_ZXFJKC_COUNT_SET(N) F##N = counts[i++];
    KV_ZXFJKC_PERSON_COUNTS(KV_ZXFJKC_COUNT_SET)
#undef KV_ZXFJKC_COUNT_SET
}

// ---- condition ----------------------------------------------------------

KV_PUBLISH(TPersonCondition) {
    using C = TPersonCondition;
    p.Prop("KCND", &C::FKCND);
    p.Prop("GH", &C::FGH);
    p.Prop("XM", &C::FXM);
    p.Prop("ZZHM", &C::FZZHM);
}

void TPersonCondition::Reset() {
    FKCND.clear();
    FGH.clear();
    FXM.clear();
    FZZHM.clear();
    for (bool& shown : states_) shown = true;
    states_[4] = false;  // no such state
}

bool TPersonCondition::GetState(int32_t sbbz) { return sbbz >= 0 && sbbz < 6 && states_[sbbz]; }

void TPersonCondition::SetState(int32_t sbbz, bool shown) {
    if (sbbz >= 0 && sbbz < 6 && sbbz != 4) states_[sbbz] = shown;
}

}  // namespace kvhost::deduction
