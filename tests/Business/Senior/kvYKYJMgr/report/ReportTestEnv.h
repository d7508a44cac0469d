// What the report generator tests share: a scratch installation with an
// agent and three persons, schedule managers the test fills, the host's
// common functions with a zip and a cipher that can be made to fail, and
// readers for the documents written.
#pragma once

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_JMXXItemImpl.h"
#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"
#include "f_ARU_YKYJ_ScheduleMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_ServiceIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline Currency Money(const std::string& text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

// Schedule managers filled by the test.
class TFakeReductions : public TARU_YKYJ_JMXXManager {
public:
    int Init(const std::string&) override { return Result; }
    IPtr<IARU_YKYJ_JMSummarys> GetJSSummarys() override { return JM; }
    int Result = 0;
    IPtr<IARU_YKYJ_JMSummarys> JM = NewJMSummarys();
};
class TFakeHealth : public TARU_YKYJ_SYJKBXManager {
public:
    int Init(const std::string&, int, bool) override { return 0; }
    IPtr<IARU_YKYJ_SYJKBXSummaryItems> GetSummaryItems() override { return List; }
    IPtr<IARU_YKYJ_SYJKBXSummaryItems> List = NewSummaryItems();
};
class TFakePension : public TARU_YKYJ_SYYLBXManager {
public:
    int Init(const std::string&, bool) override {
        if (Fail) GetLastError()->SetError(7, "税延养老保险数据加载失败。");
        return Fail ? -1 : 0;
    }
    IPtr<IARU_YKYJ_SYYLBXSummaryItems> GetSummaryItems() override { return List; }
    bool Fail = false;
    IPtr<IARU_YKYJ_SYYLBXSummaryItems> List = NewSummaryItems();
};

// The host's common functions, with the zip, the data-file cipher and the
// file seal able to fail on request; everything else is the host's own.
class TBaseFuncsSpy : public TInterfacedObject, public virtual IBaseFuncs {
public:
    KV_INTERFACES(TInterfacedObject, IBaseFuncs)
    explicit TBaseFuncsSpy(IPtr<IBaseFuncs> host) : inner(std::move(host)) {}

    bool FailZip = false, FailCipher = false, FailSeal = false;
    int ZipCalls = 0;

    bool ZipFiles(const std::string& fileList, const std::string& zipFile) override {
        ++ZipCalls;
        return !FailZip && inner->ZipFiles(fileList, zipFile);
    }
    bool CommonEncryptFile(const std::string& source, const std::string& target, const std::string& key,
                           int mode) override {
        return !FailCipher && inner->CommonEncryptFile(source, target, key, mode);
    }

    bool SealFile(const std::string& source, const std::string& target, uint8_t mode,
                  const std::string& keyText) override {
        return !FailSeal && inner->SealFile(source, target, mode, keyText);
    }

    // clang-format off
    int CompareGH(const std::string& a, const std::string& b) override { return inner->CompareGH(a, b); }
    bool UnsealFile(const std::string& source, const std::string& target, const std::string& keyText) override { return inner->UnsealFile(source, target, keyText); }
    std::string GetParamValue(const std::string& params, const std::string& key) override { return inner->GetParamValue(params, key); }
    bool SetParamValue(std::string& params, const std::string& key, const std::string& value) override { return inner->SetParamValue(params, key, value); }
    bool HasParam(const std::string& params, const std::string& key) override { return inner->HasParam(params, key); }
    void DeleteParam(std::string& params, const std::string& key) override { inner->DeleteParam(params, key); }
    double RoundTo(double value, int decimals) override { return inner->RoundTo(value, decimals); }
    std::string FormatAmount(double value, int decimals) override { return inner->FormatAmount(value, decimals); }
    std::string BoolToText(bool value) override { return inner->BoolToText(value); }
    bool TextToBool(const std::string& text) override { return inner->TextToBool(text); }
    TDateTime TextToDate(const std::string& text, TDateTime def) override { return inner->TextToDate(text, def); }
    std::string DateToMonthText(TDateTime date) override { return inner->DateToMonthText(date); }
    TDateTime MonthFirstDay(const std::string& period) override { return inner->MonthFirstDay(period); }
    TDateTime MonthLastDay(const std::string& period) override { return inner->MonthLastDay(period); }
    std::string NewUniqueID() override { return inner->NewUniqueID(); }
    std::string IDNumber15To18(const std::string& number) override { return inner->IDNumber15To18(number); }
    std::string BirthDateOfIDNumber(const std::string& number) override { return inner->BirthDateOfIDNumber(number); }
    int SexOfIDNumber(const std::string& number) override { return inner->SexOfIDNumber(number); }
    int CheckSFZHM(const std::string& number, std::string& message) override { return inner->CheckSFZHM(number, message); }
    bool CheckZZHM3040(const std::string& number) override { return inner->CheckZZHM3040(number); }
    bool IsValidEmail(const std::string& text) override { return inner->IsValidEmail(text); }
    bool CheckMobilePhone(const std::string& text) override { return inner->CheckMobilePhone(text); }
    bool IsLettersOrDigits(const std::string& text) override { return inner->IsLettersOrDigits(text); }
    bool IsDigitsOnly(const std::string& text) override { return inner->IsDigitsOnly(text); }
    bool IsDigitsAndLetters(const std::string& text) override { return inner->IsDigitsAndLetters(text); }
    bool MatchWildcard(const std::string& text, const std::string& pattern) override { return inner->MatchWildcard(text, pattern); }
    std::string ZeroFill(const std::string& number, int length) override { return inner->ZeroFill(number, length); }
    std::string EscapeSQLText(const std::string& text) override { return inner->EscapeSQLText(text); }
    std::string GetJsonValue(const std::string& jsonObject, const std::string& key) override { return inner->GetJsonValue(jsonObject, key); }
    std::string NewTempFileName(const std::string& extension) override { return inner->NewTempFileName(extension); }
    std::string NewTempFolder(const std::string& prefix) override { return inner->NewTempFolder(prefix); }
    bool CheckSaveFile(std::string& fileName) override { return inner->CheckSaveFile(fileName); }
    bool IsFileInUse(const std::string& fileName) override { return inner->IsFileInUse(fileName); }
    std::string PriorPeriod(const std::string& period) override { return inner->PriorPeriod(period); }
    std::string ParamStr(int index) override { return inner->ParamStr(index); }
    std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key, const std::string& def) override { return inner->ReadIniString(file, section, key, def); }
    bool WriteIniString(const std::string& file, const std::string& section, const std::string& key, const std::string& value) override { return inner->WriteIniString(file, section, key, value); }
    bool IniSectionExists(const std::string& file, const std::string& section) override { return inner->IniSectionExists(file, section); }
    void EraseIniSection(const std::string& file, const std::string& section) override { inner->EraseIniSection(file, section); }
    void ClearFolder(const std::string& folder, int flag) override { inner->ClearFolder(folder, flag); }
    bool CommonDecryptFile(const std::string& source, const std::string& target, const std::string& key, int mode) override { return inner->CommonDecryptFile(source, target, key, mode); }
    bool EncryptShortText(const std::string& plain, std::string& sealed) override { return inner->EncryptShortText(plain, sealed); }
    bool DecryptShortText(const std::string& sealed, std::string& plain) override { return inner->DecryptShortText(sealed, plain); }
    IPtr<IShareDataInf> GetShareData() override { return inner->GetShareData(); }
    void BeginNetOperation() override { inner->BeginNetOperation(); }
    void EndNetOperation() override { inner->EndNetOperation(); }
    int NetOperationDepth() override { return inner->NetOperationDepth(); }
    std::string FileStamp() override { return inner->FileStamp(); }
    bool UnzipFile(const std::string& zipFile, const std::string& folder, std::string& fileList) override { return inner->UnzipFile(zipFile, folder, fileList); }
    bool UnzipFileCapped(const std::string& zipFile, const std::string& folder, std::string& fileList, int maxEntries, int64_t maxBytes) override { return inner->UnzipFileCapped(zipFile, folder, fileList, maxEntries, maxBytes); }
    std::string TaxMLText(const std::string& text) override { return inner->TaxMLText(text); }
    std::string FormatPeriod(const std::string& period, const std::string& format) override { return inner->FormatPeriod(period, format); }
    std::string NextPeriod(const std::string& period) override { return inner->NextPeriod(period); }
    TDateTime FirstDayOfMonth(TDateTime date) override { return inner->FirstDayOfMonth(date); }
    std::string EncodeStatusText(const std::string& text) override { return inner->EncodeStatusText(text); }
    bool DecodeStatusText(const std::string& encoded, std::string& text) override { return inner->DecodeStatusText(encoded, text); }
    std::string NewGuidText() override { return inner->NewGuidText(); }
    std::string NewUniqueName(const std::string& prefix) override { return inner->NewUniqueName(prefix); }
    bool PackFiles(const std::string& fileList, const std::string& archive) override { return inner->PackFiles(fileList, archive); }
    bool TransformFile(const std::string& source, const std::string& destination) override { return inner->TransformFile(source, destination); }
    int KillProcess(const std::string& programName) override { return inner->KillProcess(programName); }
    bool IsValidMonth(const std::string& month) override { return inner->IsValidMonth(month); }
    std::string MapCurrentMonth(const std::string& month) override { return inner->MapCurrentMonth(month); }
    IPtr<IRunState> RunState() override { return inner->RunState(); }
    bool CheckNSRSBH(const std::string& text) override { return inner->CheckNSRSBH(text); }
    bool CheckBMBH(const std::string& text) override { return inner->CheckBMBH(text); }
    TDateTime PeriodFirstDay(const std::string& period) override { return inner->PeriodFirstDay(period); }
    TDateTime PeriodLastDay(const std::string& period) override { return inner->PeriodLastDay(period); }
    bool StrToDate(const std::string& text, TDateTime& date) override { return inner->StrToDate(text, date); }
    bool CheckFilePath(const std::string& fileName) override { return inner->CheckFilePath(fileName); }
    bool RemoveFolder(const std::string& folder) override { return inner->RemoveFolder(folder); }
    std::string NewMarkedID(const std::string& key) override { return inner->NewMarkedID(key); }
    bool VerifyRecordText(const std::string& key, const std::string& text) override { return inner->VerifyRecordText(key, text); }
    // clang-format on

    IPtr<IBaseFuncs> inner;
};

// Agent 7, month 202103, persons P1 to P3, the schedule managers faked.
class ReportTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       "STARTTYPE=1;SDYF=202103");
        // Services cached by an earlier test are forgotten, so the spy is
        // what every module finds.
        install_->Restart();
        IPtr<IServiceFactory> factory = GetServiceFactory();
        IPtr<IBaseFuncs> host;
        ASSERT_TRUE(factory->CreateNamedService(IBaseFuncs::IID.ToString(), IBaseFuncs::IID, host.out(), "Default"));
        funcs_ = New<TBaseFuncsSpy>(host);
        factory->RegisterNamedService(IBaseFuncs::IID, "Default", static_cast<IBaseFuncs*>(funcs_.get()));
        install_->InitHub();
        IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
        agent->SetKJYWRID(7);
        agent->SetKJYWRBM("91110000000000007X");
        agent->SetKJYWRMC("测试&公司<一>");
        agent->SetDJXH("10011100000000000007");
        agent->SetBMBH("");
        Person("P1", "张三", "110105194912310025");
        Person("P2", "李四", "110105194912310041");
        Person("P3", "赵六", "110105194912310068");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        std::filesystem::create_directories(TempPath());
        std::filesystem::create_directories(GetGlobalSubAppInfo()->GetQueryDataPath());
        record_ = New<TYKYJDeclareInfo>();
        record_->SetKJYWRID(7);
        record_->SetSDYF("202103");
        record_->SetSBCS(1);
        record_->SetWYSBH("SB0701_TEST_0_01");
        record_->SetSBLSH("LSH0001");
        reductions_ = New<TFakeReductions>();
        health_ = New<TFakeHealth>();
        pension_ = New<TFakePension>();
        sources_.Reductions = reductions_;
        sources_.HealthInsurance = health_;
        sources_.PensionInsurance = pension_;
        generator_.SetSources(sources_);
    }
    void TearDown() override {
        funcs_ = nullptr;
        install_.reset();
    }

    void Person(const std::string& id, const std::string& name, const std::string& number) {
        install_->Exec(Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, "
                              "RZSGRQ, SBZT, SFKCJCFY, ZRRDJXH, ZRRDZDAH) VALUES (7, '%s', '201', '%s', '%s', '%s', "
                              "'156', 10, 0, '2015-01-01', 2, 1, 'DJXH-%s', 'DAH-%s')",
                              {id, number, StringReplace(name, "'", "''"), id, id, id}));
    }
    IPtr<INsrItem> Staff(const std::string& id) {
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        return staff->GetNsrItem(staff->IndexOfNSRID(id));
    }
    // Enables summary declaration of the item groups for agent 7.
    void EnableSummaryItems(const std::string& groupsJson) {
        install_->Exec(FormatSQL("INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES ('hzsbktxx', 7, "
                                 "%q, '2021-01-01 10:00:00')",
                                 {"{\"hzsbktxxLb\":" + groupsJson + "}"}));
        ASSERT_EQ(GetCodeDictService()->GetHZSBKTXXCodeDict()->UpdateDict(0), 0);
    }

    std::string TempPath() { return GetGlobalSubAppInfo()->GetTempPath(); }
    std::string MainFormPath() { return TempPath() + kMainFormFileName; }

    bool Generate() {
        IPtr<IStringList> files = GetListService()->NewStringList();
        const bool ok = generator_.GenerateReportFile(record_.get(), files.get(), nullptr);
        if (ok) {
            EXPECT_EQ(files->Count(), 1);
            EXPECT_TRUE(std::filesystem::is_regular_file(files->Get(0)));
        }
        return ok;
    }

    // The main form as a document; false when it does not parse.
    bool LoadMainForm(pugi::xml_document& doc) {
        const pugi::xml_parse_result r = doc.load_file(MainFormPath().c_str());
        EXPECT_TRUE(r) << r.description();
        return bool(r);
    }
    static pugi::xml_node Body(pugi::xml_document& doc) { return doc.child("taxML").child("body"); }

    // The children of a row element as name and text, in document order.
    static std::vector<std::pair<std::string, std::string>> Elements(pugi::xml_node row) {
        std::vector<std::pair<std::string, std::string>> out;
        for (pugi::xml_node e : row.children()) out.emplace_back(e.name(), e.child_value());
        return out;
    }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<TBaseFuncsSpy> funcs_;
    IPtr<TYKYJDeclareInfo> record_;
    TReportSources sources_;
    IPtr<TFakeReductions> reductions_;
    IPtr<TFakeHealth> health_;
    IPtr<TFakePension> pension_;
    TReportFileGenerator generator_;
};

}  // namespace kv::test
