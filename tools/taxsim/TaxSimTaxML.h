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

// The XSGZR return: its head repeats the request, its lines are each
// consistent (income from price and shares, tax from the taxable income and
// the rate), the totals are their sums; a certificate request in the same
// package sums to the same figures.
inline constexpr const char* kXsgzrReportCode = "A061005002";
inline constexpr const char* kXsgzrReturnFile = "TaxMLBd_BDA0610137.xml";
inline constexpr const char* kCertificateFile = "TaxML_I_GS_SB_010_Request.xml";

struct TXsgzrFacts {
    size_t Rows = 0;
    // ten-thousandths
    int64_t Zrsre = 0, Xj = 0, Ynssde = 0, Kjse = 0;
};

bool CheckXsgzrReturn(const std::string& xml, const TFilingKeys& keys, TXsgzrFacts& facts, std::string& reason);
bool CheckCertificate(const std::string& xml, const TFilingKeys& keys, const TXsgzrFacts& facts, size_t& lines,
                      std::string& reason);
// {"head", "rows", "totals"} and {"rows"}, for tests to read back.
nlohmann::json XsgzrReturnJson(const std::string& xml);
nlohmann::json CertificateJson(const std::string& xml);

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

// The non-resident return: its head repeats the request, its rows are
// read element by element (xh 1 to n, a positive rate, a virtual
// taxpayer's row without person values), the totals are their sums. The
// package may hold the four schedules beside it, each read as strictly.
inline constexpr const char* kFjmReportCode = "A061005020";
inline constexpr const char* kFjmMainFile = "TaxMLBd_A061005020.xml";

struct TFjmFacts {
    size_t Rows = 0;
    int64_t Ybtse = 0;  // hjYbtse in ten-thousandths
};

bool IsFjmScheduleFile(const std::string& name);
// A schedule of the return, element by element as CheckSchedule; a
// schedule without rows does not belong in the package.
bool CheckFjmSchedule(const std::string& name, const std::string& xml, size_t& rows, std::string& reason);
// {"rows": [...]} of a schedule that passed the check.
nlohmann::json FjmScheduleJson(const std::string& name, const std::string& xml);
bool CheckFjmReturn(const std::string& xml, const TFilingKeys& keys, TFjmFacts& facts, std::string& reason);
// {"head", "rows", "totals"}, for tests to read back.
nlohmann::json FjmReturnJson(const std::string& xml);

// The classified-income return A061005018: the head repeats the request
// (it has no department marks), each row is a person's or, without any
// person value, a virtual taxpayer's ("sfmxsb" 0), the totals are the sums.
inline constexpr const char* kFlsdReportCode = "A061005018";
inline constexpr const char* kFlsdMainFile = "TaxMLBd_A061005018.xml";
bool CheckFlsdReturn(const std::string& xml, const TFilingKeys& keys, TFjmFacts& facts, std::string& reason);
// Its attachments: the relief report (always, also without a line), the
// donation schedule and the equity-transfer schedule (only with rows), each
// read element by element.
inline constexpr const char* kFlsdReliefFile = "TaxMLBd_A061001054.xml";
inline constexpr const char* kFlsdDonationFile = "TaxMLBd_A061001059.xml";
inline constexpr const char* kFlsdEquityFile = "TaxMLBd_A061001056.xml";
bool IsFlsdScheduleFile(const std::string& name);
bool CheckFlsdSchedule(const std::string& name, const std::string& xml, size_t& rows, std::string& reason);
// {"head", "rows", "totals"} and {"rows": [...]} of documents that passed
// the check, for tests to read back.
nlohmann::json FlsdReturnJson(const std::string& xml);
nlohmann::json FlsdScheduleJson(const std::string& name, const std::string& xml);

}  // namespace taxsim
