// The peer's assessment of an agent's business-operation income (how the
// business is levied and which investors hold which share).
//
// NR022 (POST /dkdj/NR022) takes exactly {"skssqq", "skssqz"}, the first
// and last days of whole months of one year; anything else is a FAIL with
// kBadScjyRequest. The answer is SUCCESS with "data" the assessment whose
// validity covers the period (of several, the one that starts last), as it
// was seeded without "yxqq" and "yxqz": {"jsbs", "nsqxDm", "qylx",
// "yssdl", "yynssde", "jbzsbz", "yxqyxtzbz" ("Y" or "N"), "tzzxxList":
// [{"xm", "zjlxDm", "zjhm", "fpbl" (percent)}]}; "data" is null when no
// assessment covers the period. The peer hands out what was seeded
// unchecked, so a test can seed a faulty one.
//
// Control: POST /taxsim/assessment {"djxh", "assessments": [{"yxqq",
// "yxqz" (yyyy-mm-dd, yxqq not after yxqz), and the members of "data"}]}
// replaces the agent's assessments; GET /taxsim/assessment?djxh=.. reads
// them back.
#pragma once

#include <string>

#include "TaxSim.h"

namespace taxsim {

void RegisterAssessmentHandlers(TSimulator& sim);

bool SeedAssessments(TSimulator& sim, const std::string& djxh, const json& assessments, std::string* error = nullptr);

// The demo company's assessment: a partnership levied on its books
// quarterly, its three investors (as the demo installation registers
// them) holding 50, 30 and 20 percent, valid for every period.
void SeedDemoAssessment(TSimulator& sim, const std::string& djxh);

}  // namespace taxsim
