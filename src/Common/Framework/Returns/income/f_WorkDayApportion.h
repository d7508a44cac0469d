// The income of a person without domicile apportioned by the applicable
// formula (SYGS "0" to "8") between the days worked in China and abroad and
// the pay of each side, worked exactly on the four-decimal amounts and
// rounded once to the cent; shared by the wage and equity-incentive kinds of
// every return module.
#pragma once

#include <functional>
#include <string>

#include "f_Currency.h"

namespace kv {

// A day count of whole or half days.
bool IsWholeOrHalfDay(Currency v);

// The apportioned income of the formula code: "0"/"4" the domestic days'
// share of the domestic pay, "2"/"6" their share of all pay, "3"/"5" all pay
// less the foreign days' share of the foreign pay, "1" the domestic pay;
// false when the code ("7", "8", empty) leaves the typed income.
bool ApportionedSRE(const std::string& sygs, Currency jnts, Currency jwts, Currency jnzf, Currency jwzf,
                    Currency& sre);

// The formula codes that the apportionment rules skip ("7", "8") or empty.
bool SkipsDayRules(const std::string& sygs);

// The day and payment rules of an apportioned income, each failed rule one
// error (property, text): days and payments not negative, some days in the
// period (on JNTS, JWTS and SRE), days in whole or half days.
using TWorkDayError = std::function<void(const char* prop, const char* msg)>;
void VerifyWorkDays(const TWorkDayError& error, Currency jnts, Currency jwts, Currency jnzf, Currency jwzf);

}  // namespace kv
