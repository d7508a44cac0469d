// A schedule document of a return's filing package: the opening of its
// kind, rows written in pages of 1000 with their running number, and the
// closing. A schedule without rows stays out of the package.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_ScheduleIntf.h"
#include "f_CommonIntf.h"
#include "f_TaxMLRowTexts.h"
#include "f_TaxMLWriter.h"

namespace kv {

struct TTaxMLScheduleKind {
    const char* Operation;
    const char* File;    // in the module's temporary folder
    const char* Type;    // xsi:type of the root
    const char* Schema;  // schema file named in the root
    const char* List;
    const char* Row;
    const char* Number;  // the running number's element
};

// The schedules that more than one return carries.
inline constexpr TTaxMLScheduleKind kReliefItemsSchedule{"DoGenerateJMSX", "TaxMLBd_A061001054.xml", "jmssxbgbYwbw",
                                                         "TaxMLBd_A061001054_v1.1.xsd", "jmsxxlb", "jmssxMx", "xh"};
inline constexpr TTaxMLScheduleKind kDonationSchedule{"DoGenerateJZKCFB", "TaxMLBd_A061001059.xml", "gyjzkcYwbw",
                                                      "TaxMLBd_A061001059_v1.1", "gyjzkcmxlb", "gyjzkcmx", "mxxh"};

class TTaxMLScheduleWriter {
public:
    // Opens the file in the temporary folder; the package list gains its
    // path in Finish when rows were written.
    TTaxMLScheduleWriter(const TTaxMLScheduleKind& kind, std::vector<std::string>& package);

    // One row: the running number, the person's identity block under the
    // usual names, then the rest.
    void Row(INsrItem* person, const std::function<void(TTaxMLWriter&)>& rest);
    // One row whose elements after the running number are all the caller's.
    void Row(const std::function<void(TTaxMLWriter&)>& elements);
    void Finish();

    int Rows() const { return rows_; }
    TRowTexts& Texts() { return texts_; }

private:
    const TTaxMLScheduleKind& kind_;
    std::vector<std::string>& package_;
    TTaxMLWriter file_;
    TRowTexts texts_;
    int rows_ = 0;
};

// The error of a schedule's source as the generator's: the source's own
// reason, else the fallback text with code 1.
void CopyScheduleError(IErrorInfo* to, IErrorInfo* from, const std::string& fallback);

// The donation schedule of the return kind's month from the host's
// schedules service (returnKind as LoadSchedule takes it): the person of
// each group, the first and last day of its month ("yyyy-mm-dd") and every
// donation. False with the service's reason in error when the load fails.
bool WriteDonationSchedule(IARU_ScheduleManager& service, const std::string& sdyf, int returnKind,
                           IErrorInfo& error, std::vector<std::string>& package);

}  // namespace kv
