// The peer's reading of the YKYJ return's TaxML documents: the main form
// (head, detail rows, cumulative summary rows, the 44 totals) and the four
// schedules. Each document is checked as the receiving side checks it, and
// the first fault found comes back as a text the client can show.
#pragma once

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace taxsim {

inline constexpr const char* kYkyjReportCode = "A061005019";
inline constexpr const char* kMainFormFile = "TaxMLBd_A061005019.xml";

// The filing request's values that the main form's head must repeat.
struct TFilingKeys {
    std::string Djxh, Nsrsbh, Sblx, Bmbh, Skssqq, Skssqz;
};

struct TMainFormFacts {
    size_t Rows = 0;
    size_t SummaryRows = 0;
    int64_t Ybtse = 0;  // hjYbtse in ten-thousandths
};

bool CheckMainForm(const std::string& xml, const TFilingKeys& keys, TMainFormFacts& facts, std::string& reason);

bool IsScheduleFile(const std::string& name);
bool CheckSchedule(const std::string& name, const std::string& xml, size_t& rows, std::string& reason);

// What was filed, element by element, for tests to read back:
// {"head": {...}, "rows": [{...}], "summaryRows": [...], "totals": {...}}
// and for a schedule {"rows": [...]}. Only documents that passed the check.
nlohmann::json MainFormJson(const std::string& xml);
nlohmann::json ScheduleJson(const std::string& name, const std::string& xml);

// A document the peer receives: UTF-8 without byte-order mark, well-formed
// to a conforming parser, with the declaration of version 1.0 in UTF-8.
// False with the reason, which begins with what (how the user is told which
// document it is).
bool LoadDocument(const std::string& what, const std::string& xml, pugi::xml_document& doc, std::string& reason);

// "yyyy-mm-dd" of a real day.
bool IsDate(const std::string& text);
// skssqq and skssqz are the first and the last day of one month.
bool IsMonthPeriod(const std::string& first, const std::string& last);
// Ten-thousandths as fixed text with two decimals, half away from zero.
std::string MoneyText(int64_t tenThousandths);

}  // namespace taxsim
