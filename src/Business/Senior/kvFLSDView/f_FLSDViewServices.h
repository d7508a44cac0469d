// What the FLSD view entry and main window ask of the managers and the
// host, in one place so that tests put their own answers in: the return
// views' services and, the classified income's own, the relief lines no
// income backs and the return's donation lines (捐赠情况). The module's
// instance goes to the FLSD facade (categories, declaration manager, the
// income-kind managers behind the report items), the relief, donation and
// equity-transfer managers, the host's schedule service and platform at
// the moment of use.
#pragma once

#include <memory>
#include <string>

#include "f_ReturnViewServices.h"

namespace kv {

using TFLSDReportKind = TReturnReportKind;
using TFLSDReport = TReturnReport;
using TFLSDCategory = TReturnCategory;
using TFLSDKindFigures = TReturnKindFigures;
using TFLSDEquityState = TReturnEquityState;

// The host's donation-deduction schedule's report item.
inline constexpr const char* kFLSDDonationFuncCode = kReturnDonationFuncCode;
// The main window's own function, the caller the opened views are told of.
inline constexpr const char* kFLSDMainFuncCode = "M9300-05-01-00-00";

// The relief manager's two lists: their sizes and overall fill states
// (4 for an empty list), and the distinct persons of what is filled.
struct TFLSDReliefLists {
    int Reductions = 0, ReductionState = 4;
    int Exemptions = 0, ExemptionState = 4;
    int Persons = 0;
};

// The module's donation lines of the month: persons and fill state.
struct TFLSDGiftState {
    int Persons = 0, FillState = 4;
};

class TFLSDViewServices : public TReturnViewServices {
public:
    virtual TFLSDReliefLists ReliefLists() = 0;
    // The stored relief lines no income row backs any more: their count,
    // and their removal (0, or the manager's result with its error).
    virtual int InvalidReliefCount() = 0;
    virtual int ClearInvalidRelief(IPtr<IErrorInfo>& error) = 0;
    // The module's donation lines of the month (read again when force).
    virtual bool LoadGifts(const std::string& sdyf, bool force, std::string& error) = 0;
    virtual TFLSDGiftState GiftState() = 0;
};

// The module's services; tests set their own (nil: the managers' again).
TFLSDViewServices& FLSDViewServices();
void SetFLSDViewServices(std::shared_ptr<TFLSDViewServices> services);

}  // namespace kv
