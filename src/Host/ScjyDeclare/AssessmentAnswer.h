// The tax office's assessment of the agent's business-operation income for
// a period (NR022): the request, and the answer read and checked into what
// the local tables keep. An answer that fails a check is refused whole.
#pragma once

#include <string>
#include <vector>

#include "f_Currency.h"

namespace kvhost::assessment {

inline constexpr const char* kAssessmentCode = "NR022";

struct TInvestor {
    std::string NSRID;  // the staff record, when the register has the person
    std::string XM, ZZLX, ZZHM;
    kv::Currency FPBL;  // percent
};

struct TAssessment {
    int32_t JSBS = 0;
    std::string NSQXDM;
    int32_t QYLX = 0;
    kv::Currency YSSDL, YYNSSDE;
    bool ValidEquity = false;  // YXQYXTZ
    int32_t HalfLevyFlag = 0;  // JBZSBZ, the agent's
    std::vector<TInvestor> Investors;
};

// The request's text for the period's first and last days.
std::string AssessmentRequest(const std::string& from, const std::string& to);

enum class TAnswer { Assessment, None, Faulty };

// The answer's text read: the assessment, None when the office holds none
// for the period, Faulty with the reason (nothing of it to keep).
TAnswer ReadAssessmentAnswer(const std::string& text, TAssessment& out, std::string& fault);

}  // namespace kvhost::assessment
