// The host's special-deduction services: one manager per kind, the family
// members' manager, the person manager of the deduction list and editor,
// and the category manager the shell and the return views ask.
#pragma once

#include <functional>

#include "DeductionRecords.h"
#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"

namespace kvhost::deduction {

// The failure of an operation as the services report it: -1 with the text,
// an exception as 1000001 with "[Class.Operation]" in front, also logged.
class TManagerBase : public TBusinessObject {
public:
    TManagerBase() : error_(NewModuleErrorInfo()) {}

protected:
    int Fail(const std::string& text, int code = -1);
    int Guarded(const char* operation, const std::function<int()>& body);
    IPtr<IErrorInfo> error_;
};

// What every kind manager does, over the kind's description.
class TKindManagerBase : public TManagerBase, public virtual IARU_ZXFJKC_KindManager {
public:
    explicit TKindManagerBase(TKind kind) : kind_(kind) {}
    IPtr<IErrorInfo> GetLastError() override { return error_; }
    IPtr<IARU_ZXFJKC_SBZB> NewZB() override;
    IPtr<IARU_ZXFJKC_SBMXB> NewMXB() override;
    IPtr<IARU_ZXFJKC_SBZBItems> NewZBItems() override;
    int LoadZB(const std::string& KCND, INsrItem* nsr, int flag, IPtr<IARU_ZXFJKC_SBZB>& zb) override;

protected:
    TKind kind_;
};

#define KV_ZXFJKC_KIND_MANAGER(Class, Intf, Kind, Extra)                         \
    class Class : public TKindManagerBase, public virtual Intf {                  \
    public:                                                                       \
        Class() : TKindManagerBase(Kind) {}                                       \
        KV_INTERFACES(TKindManagerBase, IARU_ZXFJKC_KindManager, Intf)            \
        KV_SERVICE_CLASS(Class)                                                   \
        Extra                                                                     \
    };

KV_ZXFJKC_KIND_MANAGER(TZNJYManager, IARU_ZXFJKC_ZNJYManager, TKind::ZNJY,
                       int CheckMXB(const std::string& KCND, IPtr<IARU_ZXFJKC_SBMXB>& row) override;)
KV_ZXFJKC_KIND_MANAGER(TYYZHManager, IARU_ZXFJKC_YYZHManager, TKind::YYZH,
                       int CheckMXB(const std::string& KCND, IPtr<IARU_ZXFJKC_SBMXB>& row) override;)
KV_ZXFJKC_KIND_MANAGER(TZFDKZCManager, IARU_ZXFJKC_ZFDKZCManager, TKind::ZFDK,
                       int CheckSpouse(const std::string& zzlx, const std::string& zzhm) override;)
KV_ZXFJKC_KIND_MANAGER(TZFZJZCManager, IARU_ZXFJKC_ZFZJZCManager, TKind::ZFZJ, )
KV_ZXFJKC_KIND_MANAGER(TSYLRManager, IARU_ZXFJKC_SYLRManager, TKind::SYLR,
                       IPtr<IARU_ZXFJKC_GTSYR> NewGTSYR() override;
                       Currency GetStandardMonthlyAmount(const std::string& year) override;)
KV_ZXFJKC_KIND_MANAGER(TJXJYManager, IARU_ZXFJKC_JXJYManager, TKind::JXJY,
                       IPtr<IARU_ZXFJKC_SBMXB> NewJXJYMXB(int kind) override;
                       bool IsAccountingQualificationAllowed(const std::string& year) override;)
KV_ZXFJKC_KIND_MANAGER(TDBYLManager, IARU_ZXFJKC_DBYLManager, TKind::DBYL, )
#undef KV_ZXFJKC_KIND_MANAGER

class TFamilyManager : public TManagerBase, public virtual IARU_ZXFJKC_JTCYManger {
public:
    KV_INTERFACES(TManagerBase, IARU_ZXFJKC_JTCYManger)
    KV_SERVICE_CLASS(TFamilyManager)
    IPtr<IErrorInfo> GetLastError() override { return error_; }
    IPtr<IARU_ZXFJKC_JTCYItem> NewSpouseItem(INsrItem* nsr) override;
    IPtr<IARU_ZXFJKC_NsrJTItem> NewFamilyItem() override;
    IPtr<IARU_ZXFJKC_NsrJTItems> NewFamilyItems() override;
    int LoadFamilyItem(const std::string& KCND, INsrItem* nsr, IProgressView* progress,
                       IPtr<IARU_ZXFJKC_NsrJTItem>& item) override;
    int SaveFamilyItem(IARU_ZXFJKC_NsrJTItem* item) override;
};

// The setting of the years in which the accounting qualification may still
// be collected (a comma list in the system settings).
inline constexpr const char* kAccountingYearsSection = "ZXFJKC";
inline constexpr const char* kAccountingYearsKey = "KJCYZGND";

}  // namespace kvhost::deduction
