// The assessments kept per agent and period (ARU_SCJY_HDXX_QYXX, the
// investors in ARU_SCJY_HDXX_TZZXX in the office's order) and the agent's
// half-levy flag (ARU_SCJY_HDXX_KZ). A period's assessment is replaced
// whole in one transaction: a failure, or an end on the way, leaves the
// one kept before.
#pragma once

#include <string>

#include "AssessmentAnswer.h"

namespace kvhost::assessment {

// Whether the agent keeps an assessment of the period; false with the
// reason when it cannot be read.
bool IsKept(int32_t agent, const std::string& from, const std::string& to, bool& kept, std::string& error);

// Replaces the period's assessment, and with flag the agent's half-levy
// flag. An investor without NSRID takes that of the staff record of the
// same ID type and number, when the register has one. False with the
// reason, nothing changed.
bool Keep(int32_t agent, const std::string& from, const std::string& to, TAssessment assessment, bool flag,
          std::string& error);

}  // namespace kvhost::assessment
