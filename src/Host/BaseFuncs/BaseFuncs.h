// The host's common-function service.
#pragma once

#include "HostApi.h"
#include "f_BaseFuncsIntf.h"
#include "f_ServiceIntf.h"

namespace kvhost {

// The text sealed as SealFile writes it; raises on failure.
std::string SealText(const std::string& plain, uint8_t mode, const std::string& keyText);
// The plain text of what SealText wrote; raises, naming the file name,
// when it is no sealed text or the key or a byte of it is wrong.
std::string OpenSealedText(const std::string& sealed, const std::string& keyText, const std::string& name);

// The current installation's master key derived and kept, as the first
// text sealed under it would derive it: a new installation derives it on a
// thread of its own while it writes the files that need no key. A failure
// is left to that first text, which raises it.
void DeriveInstallationMaster();

// How many stretching key derivations (PBKDF2) the file cipher ran in this
// process.
KVHOST_API int KeyDerivations();
// The keys the file cipher derived wiped, as a new start finds none (a test
// that starts an installation again in its process).
KVHOST_API void ForgetDerivedKeys();

class TBaseFuncs : public kv::TInterfacedObject, public virtual kv::IBaseFuncs {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IBaseFuncs)

    int CompareGH(const std::string& a, const std::string& b) override;
    bool SealFile(const std::string& source, const std::string& target, uint8_t mode,
                  const std::string& keyText) override;
    bool UnsealFile(const std::string& source, const std::string& target, const std::string& keyText) override;

    // BaseFuncs_Text.cpp
    std::string GetParamValue(const std::string& params, const std::string& key) override;
    bool SetParamValue(std::string& params, const std::string& key, const std::string& value) override;
    bool HasParam(const std::string& params, const std::string& key) override;
    void DeleteParam(std::string& params, const std::string& key) override;
    double RoundTo(double value, int decimals) override;
    std::string FormatAmount(double value, int decimals) override;
    std::string BoolToText(bool value) override;
    bool TextToBool(const std::string& text) override;
    kv::TDateTime TextToDate(const std::string& text, kv::TDateTime def) override;
    std::string DateToMonthText(kv::TDateTime date) override;
    kv::TDateTime MonthFirstDay(const std::string& period) override;
    kv::TDateTime MonthLastDay(const std::string& period) override;
    std::string NewUniqueID() override;
    bool IsValidEmail(const std::string& text) override;
    bool CheckMobilePhone(const std::string& text) override;
    bool IsLettersOrDigits(const std::string& text) override;
    bool IsDigitsOnly(const std::string& text) override;
    bool IsDigitsAndLetters(const std::string& text) override;
    bool MatchWildcard(const std::string& text, const std::string& pattern) override;
    std::string ZeroFill(const std::string& number, int length) override;
    std::string EscapeSQLText(const std::string& text) override;
    std::string GetJsonValue(const std::string& jsonObject, const std::string& key) override;
    // BaseFuncs_IdNumber.cpp
    std::string IDNumber15To18(const std::string& number) override;
    std::string BirthDateOfIDNumber(const std::string& number) override;
    int SexOfIDNumber(const std::string& number) override;
    int CheckSFZHM(const std::string& number, std::string& message) override;
    bool CheckZZHM3040(const std::string& number) override;
    // BaseFuncs_Files.cpp
    std::string NewTempFileName(const std::string& extension) override;
    std::string NewTempFolder(const std::string& prefix) override;
    bool CheckSaveFile(std::string& fileName) override;
    bool IsFileInUse(const std::string& fileName) override;
    // BaseFuncs_Ini.cpp
    std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& def) override;
    bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) override;
    bool IniSectionExists(const std::string& file, const std::string& section) override;
    void EraseIniSection(const std::string& file, const std::string& section) override;
    void ClearFolder(const std::string& folder, int flag) override;
    // BaseFuncs_Cipher.cpp
    bool CommonEncryptFile(const std::string& source, const std::string& target, const std::string& key,
                           int mode) override;
    bool CommonDecryptFile(const std::string& source, const std::string& target, const std::string& key,
                           int mode) override;
    bool EncryptShortText(const std::string& plain, std::string& sealed) override;
    bool DecryptShortText(const std::string& sealed, std::string& plain) override;
    // BaseFuncs_Process.cpp
    std::string PriorPeriod(const std::string& period) override;
    std::string ParamStr(int index) override;
    kv::IPtr<kv::IShareDataInf> GetShareData() override;
    // BaseFuncs_Zip.cpp
    void BeginNetOperation() override;
    void EndNetOperation() override;
    int NetOperationDepth() override;
    std::string FileStamp() override;
    bool ZipFiles(const std::string& fileList, const std::string& zipFile) override;
    bool UnzipFile(const std::string& zipFile, const std::string& folder, std::string& fileList) override;
    bool UnzipFileCapped(const std::string& zipFile, const std::string& folder, std::string& fileList, int maxEntries,
                         int64_t maxBytes) override;
    // BaseFuncs_TaxML.cpp
    std::string TaxMLText(const std::string& text) override;
    // BaseFuncs_Text.cpp
    std::string FormatPeriod(const std::string& period, const std::string& format) override;
    std::string NextPeriod(const std::string& period) override;
    kv::TDateTime FirstDayOfMonth(kv::TDateTime date) override;
    std::string EncodeStatusText(const std::string& text) override;
    bool DecodeStatusText(const std::string& encoded, std::string& text) override;
    // BaseFuncs_Shell.cpp
    std::string NewGuidText() override;
    std::string NewUniqueName(const std::string& prefix) override;
    bool PackFiles(const std::string& fileList, const std::string& archive) override;
    bool TransformFile(const std::string& source, const std::string& destination) override;
    // A name: this user's processes of it run from the installation; an
    // absolute path: this user's processes of that very program file (a
    // module's helper beside its library).
    int KillProcess(const std::string& programName) override;
    bool IsValidMonth(const std::string& month) override;
    std::string MapCurrentMonth(const std::string& month) override;
    kv::IPtr<kv::IRunState> RunState() override;
    bool CheckNSRSBH(const std::string& text) override;
    bool CheckBMBH(const std::string& text) override;
    // BaseFuncs_Text.cpp
    kv::TDateTime PeriodFirstDay(const std::string& period) override;
    kv::TDateTime PeriodLastDay(const std::string& period) override;
    bool StrToDate(const std::string& text, kv::TDateTime& date) override;
    // BaseFuncs_Files.cpp
    bool CheckFilePath(const std::string& fileName) override;
    bool RemoveFolder(const std::string& folder) override;
    // BaseFuncs_Mark.cpp
    std::string NewMarkedID(const std::string& key) override;
    bool VerifyRecordText(const std::string& key, const std::string& recordText) override;
    std::string NewTimeStamp() override;
    // BaseFuncs_Print.cpp
    std::string AmountInWords(kv::Currency amount) override;
    kv::IPtr<kv::IMemTable> NewMemTable() override;

    static kv::TClass ClassRef() {
        static const kv::TServiceClassRec rec{
            "TBaseFuncs", []() -> kv::IInterface* { return static_cast<kv::IBaseFuncs*>(new TBaseFuncs); }};
        return &rec;
    }
};

}  // namespace kvhost
