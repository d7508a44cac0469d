#include "DeductionManagers.h"

#include "DeductionChecks.h"
#include "DeductionStore.h"
#include "f_BaseFuncsIntf.h"
#include "f_DeductionStandards.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost::deduction {

int TManagerBase::Fail(const std::string& text, int code) {
    error_->SetError(code, text);
    return -1;
}

int TManagerBase::Guarded(const char* operation, const std::function<int()>& body) {
    error_->Clear();
    try {
        return body();
    } catch (const std::exception& e) {
        LogMethodError(operation, e);
        error_->SetError(1000001, std::string("[") + operation + "]" + e.what());
        return -1;
    }
}

// ---- kinds ---------------------------------------------------------------

IPtr<IARU_ZXFJKC_SBZB> TKindManagerBase::NewZB() {
    IPtr<TMainRecord> record = NewMainRecord(kind_);
    return IPtr<IARU_ZXFJKC_SBZB>(static_cast<IARU_ZXFJKC_SBZB*>(record.get()));
}

IPtr<IARU_ZXFJKC_SBMXB> TKindManagerBase::NewMXB() {
    IPtr<TRow> row = NewSectionRow(kind_, 0);
    return IPtr<IARU_ZXFJKC_SBMXB>(static_cast<IARU_ZXFJKC_SBMXB*>(row.get()));
}

IPtr<IARU_ZXFJKC_SBZBItems> TKindManagerBase::NewZBItems() {
    IPtr<TMainItems> items = New<TMainItems>();
    return IPtr<IARU_ZXFJKC_SBZBItems>(static_cast<IARU_ZXFJKC_SBZBItems*>(items.get()));
}

int TKindManagerBase::LoadZB(const std::string& KCND, INsrItem* nsr, int, IPtr<IARU_ZXFJKC_SBZB>& zb) {
    return Guarded("TKindManager.LoadZB", [&] {
        zb = nullptr;
        if (!nsr) return Fail("纳税人信息不完整，不能读取" + std::string(KindDef(kind_).Name) + "信息。");
        IPtr<TMainRecord> record = NewMainRecord(kind_);
        record->SetNsrItem(nsr);
        record->SetKCND(KCND);
        const int found = TDeductionStore().LoadMain(*record);
        if (found < 0) return Fail(record->GetLastError()->GetErrorMsg());
        if (found > 0) zb = IPtr<IARU_ZXFJKC_SBZB>(static_cast<IARU_ZXFJKC_SBZB*>(record.get()));
        return 0;
    });
}

namespace {

// Sets the row's validity from the kind's rule; -1 with the text when the
// year leaves none.
template <class Row>
int SetValidity(IPtr<IARU_ZXFJKC_SBMXB>& row, const std::string& KCND,
                bool (*rule)(Row&, int, TDate&, TDate&), std::string& error) {
    IPtr<Row> typed = Supports<Row>(row);
    const int year = StrToIntDef(KCND, 0);
    if (!typed || year <= 0) {
        error = "扣除年度或明细不正确。";
        return -1;
    }
    TDate from, to;
    if (!rule(*typed, year, from, to)) {
        error = "该子女在" + KCND + "年度内没有可以扣除的期间，请检查日期。";
        return -1;
    }
    row->SetKCYXQQ(from);
    row->SetKCYXQZ(to);
    return 0;
}

}  // namespace

int TZNJYManager::CheckMXB(const std::string& KCND, IPtr<IARU_ZXFJKC_SBMXB>& row) {
    return Guarded("TZNJYManager.CheckMXB", [&] {
        std::string error;
        return SetValidity<IARU_ZXFJKC_ZNJYMXB>(row, KCND, &ChildrenEducationValidity, error) == 0 ? 0 : Fail(error);
    });
}

int TYYZHManager::CheckMXB(const std::string& KCND, IPtr<IARU_ZXFJKC_SBMXB>& row) {
    return Guarded("TYYZHManager.CheckMXB", [&] {
        std::string error;
        return SetValidity<IARU_ZXFJKC_YYZHMXB>(row, KCND, &InfantCareValidity, error) == 0 ? 0 : Fail(error);
    });
}

int TZFDKZCManager::CheckSpouse(const std::string& zzlx, const std::string& zzhm) {
    return Guarded("TZFDKZCManager.CheckSpouse", [&] {
        if (Trim(zzlx).empty()) return Fail("配偶证件类型未填写。");
        if (Trim(zzhm).empty()) return Fail("配偶证件号码未填写。");
        if (zzlx != "201") return 0;
        std::string message;
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        if (funcs && funcs->CheckSFZHM(Trim(zzhm), message) != 0)
            return Fail("配偶证件号码不是有效的居民身份证号码" + (message.empty() ? "" : "：" + message));
        return 0;
    });
}

IPtr<IARU_ZXFJKC_GTSYR> TSYLRManager::NewGTSYR() {
    return Supports<IARU_ZXFJKC_GTSYR>(static_cast<IARU_ZXFJKC_SBMXB*>(NewSectionRow(TKind::SYLR, 1).get()));
}

// The year's only-child amount from the shared table of standards; 0 for a
// text that is no year.
Currency TSYLRManager::GetStandardMonthlyAmount(const std::string& year) {
    if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos) return Currency();
    return MonthlyDeductionStandard(TDeductionKind::ElderlySupport, TDeductionCase::Monthly, std::stoi(year));
}

IPtr<IARU_ZXFJKC_SBMXB> TJXJYManager::NewJXJYMXB(int kind) {
    IPtr<TRow> row = NewSectionRow(TKind::JXJY, kind == 1 ? 1 : 0);
    return IPtr<IARU_ZXFJKC_SBMXB>(static_cast<IARU_ZXFJKC_SBMXB*>(row.get()));
}

bool TJXJYManager::IsAccountingQualificationAllowed(const std::string& year) {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    const std::string years = app ? app->ReadSysConfigValue(kAccountingYearsSection, kAccountingYearsKey, "2019")
                                  : std::string("2019");
    for (const std::string& y : SplitString(years, ','))
        if (Trim(y) == Trim(year)) return true;
    return false;
}

// ---- family -------------------------------------------------------------

IPtr<IARU_ZXFJKC_JTCYItem> TFamilyManager::NewSpouseItem(INsrItem* nsr) {
    IPtr<TFamilyMember> member = New<TFamilyMember>();
    member->SetNsrItem(nsr);
    member->SetSource("1");
    return IPtr<IARU_ZXFJKC_JTCYItem>(static_cast<IARU_ZXFJKC_JTCYItem*>(member.get()));
}

IPtr<IARU_ZXFJKC_NsrJTItem> TFamilyManager::NewFamilyItem() {
    IPtr<TFamilyRecord> record = New<TFamilyRecord>();
    return IPtr<IARU_ZXFJKC_NsrJTItem>(static_cast<IARU_ZXFJKC_NsrJTItem*>(record.get()));
}

IPtr<IARU_ZXFJKC_NsrJTItems> TFamilyManager::NewFamilyItems() {
    IPtr<TFamilyRecords> items = New<TFamilyRecords>();
    return IPtr<IARU_ZXFJKC_NsrJTItems>(static_cast<IARU_ZXFJKC_NsrJTItems*>(items.get()));
}

int TFamilyManager::LoadFamilyItem(const std::string& KCND, INsrItem* nsr, IProgressView*,
                                   IPtr<IARU_ZXFJKC_NsrJTItem>& item) {
    return Guarded("TFamilyManager.LoadFamilyItem", [&] {
        item = nullptr;
        if (!nsr) return Fail("纳税人信息不完整，不能读取家庭成员信息。");
        IPtr<TFamilyRecord> record = New<TFamilyRecord>();
        record->SetNsrItem(nsr);
        record->SetKCND(KCND);
        std::string error;
        const int found = TDeductionStore().LoadFamily(KCND, nsr->GetNSRID(), *record, error);
        if (found < 0) return Fail(error);
        if (found > 0) item = IPtr<IARU_ZXFJKC_NsrJTItem>(static_cast<IARU_ZXFJKC_NsrJTItem*>(record.get()));
        return 0;
    });
}

int TFamilyManager::SaveFamilyItem(IARU_ZXFJKC_NsrJTItem* item) {
    return Guarded("TFamilyManager.SaveFamilyItem", [&] {
        auto* family = HostObjectOf<TFamilyRecord>(item);
        if (!family) return Fail("家庭成员信息不完整，不能保存。");
        TDeductionStore store;
        std::string error;
        return store.Transaction([&](std::string& e) { return store.SaveFamilyIn(*family, e); }, error) ? 0
                                                                                                         : Fail(error);
    });
}

}  // namespace kvhost::deduction
