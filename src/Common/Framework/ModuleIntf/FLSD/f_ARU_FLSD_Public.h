// What the classified-income module and the restricted-share transfer
// module (which grew out of it) both ask: the current months, the person
// behind a staff id with the three group pseudo-persons of the returns, and
// the unique number of a classified-income declaration. Each module carries
// its own copy with the framework.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// The Tag of the staff records that stand for a group rather than a person.
inline constexpr const char* kVirtualNsrTag = "this is Virtual Nsr.";

class TFLSDPublic {
public:
    // The withholding and the income month of the business calendar, "yyyymm".
    std::string GetKJYF();
    std::string GetSDYF();
    // The person the staff manager holds loaded, else the group pseudo-person
    // of that id; nil for anyone else (the database is not searched).
    IPtr<INsrItem> GetNsrItem(const std::string& nsrid);
    // A new staff record of the group whose id this is, exactly; nil else.
    IPtr<INsrItem> MakeVirtualNsr(const std::string& nsrid);
    // The ids MakeVirtualNsr makes a record of, for a scan of many ids.
    std::vector<std::string> VirtualNsrIds();
    static bool IsVirtualNsr(INsrItem* nsr);
    // "SB0702", the agent's code, the time to the millisecond, SBLX and SBCS.
    std::string MakeWYSBH(int sblx, int sbcs);
    std::string MakeWYSBHFor(IARU_DeclareInfo& declaration);

    // The staff loader of the module's rows (GetNsrItem).
    static void FindNsr(const std::string& nsrid, IPtr<INsrItem>& nsr);
};

// The module's one instance, made on first use.
TFLSDPublic& FLSDPublic();

}  // namespace kv
