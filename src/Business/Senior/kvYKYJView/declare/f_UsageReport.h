// The usage report after a filing: the installation, the agent and the
// return in eighteen texts, sent to the tax authority's cloud service
// (business code NO006) and, once accepted, the host's count of failed
// starts set back to 0. Nothing is read or sent unless the user agreed:
// the question is asked once per user before the first report and the
// answer kept as a user setting (no answer: no report).
#pragma once

#include <string>

namespace kv {

class TUsageReport {
public:
    // The user setting of the consent ("1" agreed, "0" refused, empty not asked yet).
    static constexpr const char* kConsentSection = "SysConfig";
    static constexpr const char* kConsentKey = "UsageReportConsent";
    static const char* ConsentQuestion();

    // root: the installation's folder (the platform's), ending with "/".
    explicit TUsageReport(std::string root) : root_(std::move(root)) {}

    // After a successful filing: asks for the consent when it was never
    // asked, then sends the report; true when the cloud service accepted it.
    bool startHotTrackZNJYMXB();

    // The report's members in their order, as JSON text.
    std::string Build();

    std::string ReadAreaCode() const;
    int ReadRunErrorCount() const;
    void ResetRunErrorCount() const;
    // The version between <VERSION> and </VERSION> of a sealed text under
    // the installation's sealed-text key; empty when it does not open.
    static std::string ReadComponentVersion(const std::string& fileName, const std::string& key);

private:
    bool Consented();
    std::string RunErrorFile() const;

    std::string root_;
};

}  // namespace kv
