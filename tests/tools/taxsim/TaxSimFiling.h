// Documents and packages of a YKYJ filing as a client sends them, built
// here from the document format alone, for the simulator's tests.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace taxsim_test {

using TFields = std::map<std::string, std::string>;

inline constexpr const char* kNamespace = "http://dataspec.tax.invalid/";
inline constexpr const char* kMainForm = "TaxMLBd_A061005019.xml";
inline constexpr const char* kDonations = "TaxMLBd_A061001059.xml";

// The main form: head, detail rows, the cumulative summary rows and the
// totals, which are the sums of the detail rows unless set in Totals.
struct TMainForm {
    TFields Head;
    std::vector<TFields> Rows;
    std::vector<TFields> SummaryRows;
    bool WithSummary = true;
    TFields Totals;

    TMainForm(const std::string& djxh, const std::string& nsrsbh, const std::string& skssqq,
              const std::string& skssqz);
    // A wage row of person n (from 1) with the given amounts.
    void AddWage(int n, TFields amounts = {});
    std::string Xml() const;
    // The totals element's text of one total, as Xml() writes it.
    std::string Total(const std::string& name) const;
};

// A schedule with rows (the fields after the running number and the
// identity of person n).
struct TSchedule {
    std::string File;
    std::vector<TFields> Rows;

    explicit TSchedule(std::string file) : File(std::move(file)) {}
    void AddRow(int n, TFields fields = {});
    std::string Xml() const;
};

std::string Zip(const std::vector<std::pair<std::string, std::string>>& files);
std::string Base64(const std::string& bytes);
// Replaces the first occurrence; the text must hold it.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to);

}  // namespace taxsim_test
