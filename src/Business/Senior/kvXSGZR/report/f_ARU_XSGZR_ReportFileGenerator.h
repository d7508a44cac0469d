// The TaxML documents of one month's XSGZR return: the return
// "TaxMLBd_BDA0610137.xml" (head, one line per income row, totals), the
// certificate request "TaxML_I_GS_SB_010_Request.xml" when the record's
// SYBZ is 0 (one line per levy item, rate and registration type), the zip
// package of the filing and the sealed query copies. One generator serves
// one request of the declaration manager.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_XSGZR_DeclareIntf.h"
#include "f_TaxMLWriter.h"
#include "f_UIIntf.h"

namespace kv {

inline constexpr const char* kXSGZRReturnFile = "TaxMLBd_BDA0610137.xml";
inline constexpr const char* kXSGZRCertificateFile = "TaxML_I_GS_SB_010_Request.xml";

// One line of the certificate request.
struct THZInfo {
    std::string ZSPMDM, SDXM;
    Currency SL;  // percent, as stored
    int32_t KJSKRC = 0, ZFSRRC = 0;
    Currency YNSE, SJYNSE, MSXMHJ, JMSE, SRE, YNSSDE, YJSE;
    std::string HSSRTJLX;
};
using TArrayHZInfo = std::vector<THZInfo>;

class TReportFileGenerator {
public:
    TReportFileGenerator();
    virtual ~TReportFileGenerator() = default;

    // The return, the certificate request when due, zipped: on true the
    // list holds the package's path as its only line.
    bool GenerateReportFile(IARU_XSGZR_DeclareInfo* record, IStringList* files, IProgressView* progress);
    // The return alone, kept as the sealed query file of the record.
    bool GenerateQueryFile(IARU_XSGZR_DeclareInfo* record, std::string& queryFileName);
    IPtr<IErrorInfo> GetLastError() { return FError; }
    // The documents of the last call, full paths, in the order written.
    const std::vector<std::string>& ReportFiles() const { return FReportFiles; }

    // The certificate lines of the record's month: 0, or -1.
    int StatCertificate(TArrayHZInfo& lines);

protected:
    // A hook over the collected certificate lines; non-zero fails.
    virtual int AdjustHZInfos(TArrayHZInfo&) { return 0; }

private:
    bool GenerateBusinessReportFile();
    int GenerateRptXSG();
    int GenerateCertificateFile();
    void AddHZInfo(TArrayHZInfo& lines, IDBFields& row);
    std::string TempFile(const char* name) const;

    IPtr<IErrorInfo> FError;
    IPtr<IARU_XSGZR_DeclareInfo> FRecord;
    std::vector<std::string> FReportFiles;
};

// SL percent as the fraction the documents carry: 20 gives "0.2".
std::string XSGZRRateText(Currency percent);

}  // namespace kv
