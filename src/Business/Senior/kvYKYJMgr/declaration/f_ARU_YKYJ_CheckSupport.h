// What the pre-filing checks share: the staff list the staff service keeps,
// looked up by NSRID; the line that names a person; the names of
// employment types; whether the system files an earlier month; the income
// kinds' managers and the income-item dictionary, raising when there is none.
#pragma once

#include <string>

#include "f_ARU_YKYJ_KindManagers.h"
#include "f_CodeDictIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

inline constexpr const char* kPersonLinePattern = "姓名【%s】证件类型【%s】证件号码【%s】";

class TCheckStaff {
public:
    // The staff service's list, loaded first when it is not; raises when it
    // cannot be had.
    TCheckStaff();
    // nil when the list has no such person.
    IPtr<INsrItem> Find(const std::string& nsrid) const;
    INsrItems& Items() const { return *items_; }

private:
    IPtr<INsrItems> items_;
};

// The pattern (name, document-type name, document number) filled for the person.
std::string CheckPersonLine(INsrItem& person, const char* pattern = kPersonLinePattern);
// The dictionary's name of an employment type.
std::string EmploymentTypeName(int type);
// The system's income month lies before its withholding month: an earlier
// month is being filed late.
bool SystemMonthBeforeWithholding();
IPtr<IARU_YKYJ_TaxItemManager> NeedKindManager(TKindManagerOf kind);
IPtr<ISDXMCodeDict> NeedSDXMDict();

}  // namespace kv
