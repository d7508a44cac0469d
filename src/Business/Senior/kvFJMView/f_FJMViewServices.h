// What the FJM view entry and main window ask of the managers and the
// host, in one place so that tests put their own answers in: the return
// views' services and, the non-residents' own, the treaty list and the
// author's-remuneration exemptions. The module's instance goes to the FJM
// facade (categories, declaration manager, the income-kind managers behind
// the report items), the relief and equity-transfer managers, the host's
// schedule service and platform at the moment of use.
#pragma once

#include <memory>
#include <string>

#include "f_ReturnViewServices.h"

namespace kv {

using TFJMReportKind = TReturnReportKind;
using TFJMReport = TReturnReport;
using TFJMCategory = TReturnCategory;
using TFJMKindFigures = TReturnKindFigures;
using TFJMEquityState = TReturnEquityState;

// The donation schedule's report item.
inline constexpr const char* kFJMDonationFuncCode = kReturnDonationFuncCode;

// The relief manager's three lists.
using TFJMReliefLists = TReturnReliefLists;

class TFJMViewServices : public TReturnViewServices {
public:
    virtual TFJMReliefLists ReliefLists() = 0;
    // The author's-remuneration exemption lines still to make, kept for
    // the next call; their count.
    virtual int PendingAuthorExemptions(const std::string& sdyf) = 0;
    // Stores the lines the last call found: 0, or -1 with the reason.
    virtual int SaveAuthorExemptions(std::string& error) = 0;
};

// The module's services; tests set their own (nil: the managers' again).
TFJMViewServices& FJMViewServices();
void SetFJMViewServices(std::shared_ptr<TFJMViewServices> services);

}  // namespace kv
