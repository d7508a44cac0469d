// The files the report generator leaves: the sealed query file under
// QueryData, the sealed copy under Logs/Reports, the package and what a
// failing zip or cipher does; the donation schedule through the host's
// schedules service and the health insurance schedule.
#include "ReportTestEnv.h"
#include "TaxSimTaxML.h"
#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_PlatformManagerIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kZipMagic = "PK\x03\x04";

class YKYJReportFiles : public ReportTestBase {
protected:
    void Wage(const std::string& id) {
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, SL, YNSE) VALUES "
                              "(7, '202103', '%s', '0101', 8000, 3, 90)",
                              {id}));
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE) VALUES "
                              "(7, '%s', '2021-03-01', '2021-03-31', '202103', '0101', '202103', 8000)",
                              {id}));
    }

    std::string Scratch(const std::string& name) {
        const fs::path dir = fs::path(install_->Root()) / "scratch";
        fs::create_directories(dir);
        return (dir / name).string();
    }

    // The single document of a zip file, read back.
    std::string Unzipped(const std::string& zip, const std::string& expectedName) {
        std::string list;
        const std::string folder = Scratch("unzip-" + fs::path(zip).stem().string());
        EXPECT_TRUE(GetBaseFuncs()->UnzipFile(zip, folder, list)) << zip;
        const std::vector<std::string> files = SplitString(Trim(list), '\n');
        EXPECT_EQ(files.size(), 1u) << list;
        if (files.empty()) return {};
        EXPECT_EQ(fs::path(Trim(files[0])).filename(), expectedName);
        return ReadFile(Trim(files[0]));
    }

    // A sealed file holds none of the persons' data in the clear.
    static void ExpectSealed(const std::string& path) {
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        const std::string bytes = ReadFile(path);
        EXPECT_NE(bytes.rfind(kZipMagic, 0), 0u) << path << " is a plain zip";
        EXPECT_EQ(bytes.find("<taxML"), std::string::npos) << path;
        EXPECT_EQ(bytes.find("110105194912310025"), std::string::npos) << path;
        EXPECT_EQ(bytes.find("张三"), std::string::npos) << path;
    }

    std::string BackupPath() { return GetGlobalSubAppInfo()->GetPath() + "Logs/Reports/SB0701_TEST_0_01.zip"; }

    // The main form inside the Logs/Reports copy.
    std::string BackupContent() {
        const std::string zip = Scratch("backup.zip");
        EXPECT_TRUE(GetBaseFuncs()->UnsealFile(BackupPath(), zip, GetGlobalQueryFileKey()));
        EXPECT_EQ(ReadFile(zip).rfind(kZipMagic, 0), 0u);
        return Unzipped(zip, kMainFormFileName);
    }

    static bool EmptyFolder(const std::string& folder) {
        std::error_code ec;
        return fs::is_directory(folder, ec) && fs::is_empty(folder, ec);
    }
};

TEST_F(YKYJReportFiles, TheQueryFileIsTheSealedZipOfTheMainFormUnderTheSerialNumber) {
    Wage("P1");
    // Left-overs of earlier runs, which the query run clears with its own files.
    install_->WriteFile(fs::relative(TempPath() + "old/left.txt", install_->Root()).string(), "x");
    std::string name;
    ASSERT_TRUE(generator_.GenerateQueryFile(record_.get(), name)) << generator_.GetLastError()->GetErrorMsg();
    EXPECT_EQ(name, GetGlobalSubAppInfo()->GetQueryDataPath() + "LSH0001.dat");
    ExpectSealed(name);

    const std::string zip = Scratch("query.zip");
    ASSERT_TRUE(GetBaseFuncs()->CommonDecryptFile(name, zip, GetGlobalVars()->GetDataFileKey(), 1));
    const std::string form = Unzipped(zip, kMainFormFileName);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(form.c_str()));
    const pugi::xml_node row = doc.child("taxML").child("body").child("zhsdykyjbgbLjMxLb").child("zhsdykyjbgbLjMx");
    EXPECT_STREQ(row.child_value("nsrxm"), "张三");
    EXPECT_STREQ(row.child_value("sfzjhm"), "110105194912310025");

    // Sealed a second time under the query name of the record.
    const std::string second = MakeQueryFileName(record_.get());
    ExpectSealed(second);
    const std::string plain = Scratch("second.xml");
    ASSERT_TRUE(GetBaseFuncs()->UnsealFile(second, plain, GetGlobalQueryFileKey()));
    EXPECT_EQ(ReadFile(plain), form);

    EXPECT_EQ(BackupContent(), form);
    EXPECT_TRUE(EmptyFolder(TempPath())) << "the temporary folder is not cleared";
    EXPECT_TRUE(generator_.ReportFiles().empty());
}

TEST_F(YKYJReportFiles, TheLogsCopyOfAFilingIsSealedAndHoldsTheMainForm) {
    Wage("P1");
    Wage("P2");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    ExpectSealed(BackupPath());
    EXPECT_EQ(BackupContent(), ReadFile(MainFormPath()));
    // The intermediate zip of the copy does not stay behind.
    for (const auto& entry : fs::directory_iterator(TempPath()))
        EXPECT_TRUE(entry.path().extension() == ".xml" || entry.path().filename().string().find("_YKYJ.zip") !=
                                                               std::string::npos)
            << entry.path();
}

TEST_F(YKYJReportFiles, AReturnIdentifierThatIsNoFileNameMakesNoCopyOutsideTheFolder) {
    Wage("P1");
    record_->SetWYSBH("../../escaped");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    EXPECT_FALSE(fs::exists(GetGlobalSubAppInfo()->GetPath() + "Logs/Reports/../../escaped.zip"));
}

class YKYJReportBackupLimit : public YKYJReportFiles, public ::testing::WithParamInterface<int> {};

TEST_P(YKYJReportBackupLimit, TheLogsCopyIsLeftOutAboveFiftyThousandDetailRows) {
    install_->Exec(Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                          "INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, SL) "
                          "SELECT 7, '202103', 'P1', printf('X%%05d', i), 1, 3 FROM n",
                          {GetParam()}));
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    ASSERT_EQ(generator_.DetailRowCount(), GetParam());
    EXPECT_EQ(fs::exists(BackupPath()), GetParam() <= 50000);
}

INSTANTIATE_TEST_SUITE_P(Rows, YKYJReportBackupLimit, ::testing::Values(50000, 50001));

enum class TQueryFault { Zip, Cipher, Seal, ZeroRate };

struct TQueryFailure {
    const char* Name;
    TQueryFault Fault;
    int Code;
    const char* Text;
};

void PrintTo(const TQueryFailure& f, std::ostream* os) { *os << f.Name; }

class YKYJReportQueryFailures : public YKYJReportFiles, public ::testing::WithParamInterface<TQueryFailure> {};

TEST_P(YKYJReportQueryFailures, FailAndStillClearTheTemporaryFolder) {
    const TQueryFailure& f = GetParam();
    Wage("P1");
    if (f.Fault == TQueryFault::ZeroRate) install_->Exec("UPDATE ARU_YKYJ_GZXJFCB SET SL = 0");
    funcs_->FailZip = f.Fault == TQueryFault::Zip;
    funcs_->FailCipher = f.Fault == TQueryFault::Cipher;
    funcs_->FailSeal = f.Fault == TQueryFault::Seal;
    std::string name = "untouched";
    EXPECT_FALSE(generator_.GenerateQueryFile(record_.get(), name));
    EXPECT_EQ(name, "untouched");
    EXPECT_EQ(generator_.GetLastError()->GetErrorCode(), f.Code);
    EXPECT_EQ(generator_.GetLastError()->GetErrorMsg(), f.Text);
    EXPECT_FALSE(fs::exists(GetGlobalSubAppInfo()->GetQueryDataPath() + "LSH0001.dat"));
    EXPECT_FALSE(fs::exists(MakeQueryFileName(record_.get())));
    EXPECT_TRUE(EmptyFolder(TempPath()));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, YKYJReportQueryFailures,
    ::testing::Values(TQueryFailure{"Zip", TQueryFault::Zip, 1, "系统异常，压缩报文失败。"},
                      TQueryFailure{"Cipher", TQueryFault::Cipher, 1, "系统异常，加密报文失败。"},
                      // The query file is written, then the second seal fails: it does not stay.
                      TQueryFailure{"SecondSeal", TQueryFault::Seal, 1, "系统异常，加密报文失败。"},
                      TQueryFailure{"ZeroRate", TQueryFault::ZeroRate, 1,
                                    "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。"
                                    "请联系主管税务机关处理。"}),
    [](const ::testing::TestParamInfo<TQueryFailure>& info) { return std::string(info.param.Name); });

TEST_F(YKYJReportFiles, AFailingPackageZipIsAnErrorAndNothingIsHandedOver) {
    Wage("P1");
    funcs_->FailZip = true;
    IPtr<IStringList> files = GetListService()->NewStringList();
    files->Add("earlier");
    EXPECT_FALSE(generator_.GenerateReportFile(record_.get(), files.get(), nullptr));
    EXPECT_EQ(generator_.GetLastError()->GetErrorCode(), kReportFailure);
    EXPECT_EQ(generator_.GetLastError()->GetErrorMsg(), "组织申报文件失败。原因：压缩业务报文时失败。");
    ASSERT_EQ(files->Count(), 1);
    EXPECT_EQ(files->Get(0), "earlier");
    for (const auto& entry : fs::directory_iterator(TempPath()))
        EXPECT_NE(entry.path().extension(), ".zip") << entry.path();
}

// ---- schedules ----

class YKYJReportSchedules : public YKYJReportFiles {
protected:
    IPtr<IARU_ZYKCDJZZCItem> Donation(const std::string& voucher, int ratio, const std::string& amount,
                                      const std::string& deduction, const std::string& bz) {
        IPtr<IARU_ZYKCDJZZCItem> d = ARU_ScheduleManager()->NewDonation();
        d->SetSDXM("0101");
        d->SetJZPZH(voucher);
        d->SetSZDWMC("红十字会&<基金>");
        d->SetSZDWNSRSBH("53100000500021676K");
        d->SetJZRQ("2021-03-05");
        d->SetJZJE(Money(amount));
        d->SetKCBL(ratio);
        d->SetKCJE(Money(deduction));
        d->SetBZ(bz);
        return d;
    }
    void SaveDonations(const std::string& nsrid, std::initializer_list<IPtr<IARU_ZYKCDJZZCItem>> donations) {
        IPtr<IARU_ScheduleManager> service = ARU_ScheduleManager();
        ASSERT_TRUE(service);
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = service->NewSummaryItem();
        summary->SetNsrItem(Staff(nsrid).get());
        summary->SetSSQ("202103");
        for (const auto& d : donations) summary->GetItems()->Add(d.get());
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = service->NewSummaryItems();
        list->Add(summary.get());
        ASSERT_EQ(service->SaveSchedule(list.get()), 0) << service->GetLastError()->GetErrorMsg();
    }

    // The rows of a listed schedule, checked by the simulator's reader.
    std::vector<pugi::xml_node> ScheduleRows(pugi::xml_document& doc, const std::string& file, const char* list) {
        const std::string path = TempPath() + file;
        const auto& listed = generator_.ReportFiles();
        EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << file << " is not in the package";
        size_t count = 0;
        std::string reason;
        EXPECT_TRUE(taxsim::CheckSchedule(file, ReadFile(path), count, reason)) << reason;
        EXPECT_TRUE(doc.load_file(path.c_str()));
        std::vector<pugi::xml_node> rows;
        for (pugi::xml_node r : doc.child("taxML").child(list).children()) rows.push_back(r);
        EXPECT_EQ(rows.size(), count);
        return rows;
    }
};

TEST_F(YKYJReportSchedules, TheDonationScheduleComesFromTheHostsSchedulesService) {
    SaveDonations("P1", {Donation("JZ<001>", 1, "12.50", "3.75", "备注&说明<一>"),
                         Donation("JZ&002", 2, "100", "100", "")});
    SaveDonations("P2", {Donation("JZ003", 1, "0.0001", "0", "x")});
    Wage("P1");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();

    const std::string path = TempPath() + "TaxMLBd_A061001059.xml";
    const std::string xml = ReadFile(path);
    EXPECT_NE(xml.find("TaxMLBd_A061001059_v1.1\""), std::string::npos);
    EXPECT_EQ(xml.find("&amp;amp;"), std::string::npos);
    EXPECT_EQ(xml.find("<001>"), std::string::npos);
    pugi::xml_document doc;
    const std::vector<pugi::xml_node> rows = ScheduleRows(doc, "TaxMLBd_A061001059.xml", "gyjzkcmxlb");
    ASSERT_EQ(rows.size(), 3u);
    struct TWant {
        const char *Mxxh, *Xm, *Voucher, *Amount, *Ratio, *Deduction, *Bz;
    };
    const TWant want[] = {{"1", "张三", "JZ<001>", "12.5", "0.3", "3.75", "备注&说明<一>"},
                          {"2", "张三", "JZ&002", "100", "1", "100", ""},
                          {"3", "李四", "JZ003", "0.0001", "0.3", "0", "x"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const pugi::xml_node r = rows[i];
        EXPECT_STREQ(r.child_value("mxxh"), want[i].Mxxh);
        EXPECT_STREQ(r.child_value("xm"), want[i].Xm);
        EXPECT_STREQ(r.child_value("sdxmdm"), "0101");
        EXPECT_STREQ(r.child_value("sdxmmc"), "正常工资薪金");
        EXPECT_STREQ(r.child_value("skssqq"), "2021-03-01");
        EXPECT_STREQ(r.child_value("skssqz"), "2021-03-31");
        EXPECT_STREQ(r.child_value("szdwmc"), "红十字会&<基金>");
        EXPECT_STREQ(r.child_value("szdwnsrsbh"), "53100000500021676K");
        EXPECT_STREQ(r.child_value("jzpzh"), want[i].Voucher);
        EXPECT_STREQ(r.child_value("jzrq"), "2021-03-05");
        EXPECT_STREQ(r.child_value("jzje"), want[i].Amount);
        EXPECT_STREQ(r.child_value("kcbl"), want[i].Ratio);
        EXPECT_STREQ(r.child_value("kcje"), want[i].Deduction);
        EXPECT_STREQ(r.child_value("bz"), want[i].Bz);
        for (const char* empty : {"szdwszsfDm", "szdwszsfmc", "szdwdjxh"}) {
            EXPECT_TRUE(r.child(empty)) << empty;
            EXPECT_STREQ(r.child_value(empty), "") << empty;
        }
    }
    EXPECT_EQ(std::distance(rows[0].children().begin(), rows[0].children().end()), 24);
}

// A damaged file of an earlier version, found at the filing, is set aside
// and stops the run, so that no return goes without the donations the
// clerk entered unawares.
TEST_F(YKYJReportSchedules, ADamagedDonationFileStopsTheRunWithTheServicesError) {
    IPtr<IPlatformManager> platform = GetPlatformManager();
    const fs::path store = fs::path(platform->GetAppUserDataPath(platform->GetCurAppCode())) / "Schedules" / "JZKC.json";
    fs::create_directories(store.parent_path());
    std::ofstream(store) << "{ not json";
    Wage("P1");
    EXPECT_FALSE(Generate());
    IPtr<IErrorInfo> service = ARU_ScheduleManager()->GetLastError();
    EXPECT_FALSE(service->GetErrorMsg().empty());
    EXPECT_EQ(generator_.GetLastError()->GetErrorCode(), service->GetErrorCode());
    EXPECT_EQ(generator_.GetLastError()->GetErrorMsg(), service->GetErrorMsg());
    EXPECT_FALSE(fs::exists(TempPath() + "TaxMLBd_A061001059.xml"));
    EXPECT_TRUE(fs::exists(store.string() + ".damaged"));
}

TEST_F(YKYJReportSchedules, WithoutDonationsTheScheduleStaysOutOfThePackage) {
    Wage("P1");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    for (const std::string& f : generator_.ReportFiles()) EXPECT_EQ(f.find("A061001059"), std::string::npos) << f;
}

TEST_F(YKYJReportSchedules, AFilledHealthInsuranceSummaryGivesItsRows) {
    IPtr<TARU_YKYJ_SYJKBXSummaryItem> s = New<TARU_YKYJ_SYJKBXSummaryItem>();
    s->SetNsr(Staff("P2").get());
    const struct {
        const char *Code, *Year, *Month, *Deduction;
        TDateTime Effective;
    } policies[] = {{"SY&0001", "2400", "200", "200", EncodeDate(2021, 1, 15)},
                    {"SY0002", "1234.5678", "102.88", "0.5", EncodeDate(2020, 12, 31)}};
    for (const auto& p : policies) {
        IPtr<TARU_YKYJ_SYJKBXItem> item = New<TARU_YKYJ_SYJKBXItem>();
        item->SetSYSBM(p.Code);
        item->SetNDBF(Money(p.Year));
        item->SetYDBF(Money(p.Month));
        item->SetBQKCJE(Money(p.Deduction));
        item->SetBDSXRQ(p.Effective);
        s->GetItems()->Add(item.get());
    }
    health_->List->Add(s.get());
    Wage("P2");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    pugi::xml_document doc;
    const std::vector<pugi::xml_node> rows = ScheduleRows(doc, "TaxMLBd_BDA0610855.xml", "syjkbxmxlb");
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<std::vector<std::pair<std::string, std::string>>> want = {
        {{"mxxh", "1"}, {"xm", "李四"}, {"sfzjlxdm", "201"},
         {"sfzjlxmc", "居民身份证"}, {"sfzjhm", "110105194912310041"}, {"gjhdqszdm", "156"},
         {"gjhdqmc", "中华人民共和国"}, {"djxh", "DJXH-P2"}, {"zrrdah", "DAH-P2"}, {"sysbh", "SY&0001"},
         {"ndbf", "2400"}, {"ydbf", "200"}, {"bdsxrq", "2021-01-15"}, {"bqkcje", "200"}},
        {{"mxxh", "2"}, {"xm", "李四"}, {"sfzjlxdm", "201"},
         {"sfzjlxmc", "居民身份证"}, {"sfzjhm", "110105194912310041"}, {"gjhdqszdm", "156"},
         {"gjhdqmc", "中华人民共和国"}, {"djxh", "DJXH-P2"}, {"zrrdah", "DAH-P2"}, {"sysbh", "SY0002"},
         {"ndbf", "1234.5678"}, {"ydbf", "102.88"}, {"bdsxrq", "2020-12-31"}, {"bqkcje", "0.5"}}};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Elements(rows[i]), want[i]) << i;
}

}  // namespace
}  // namespace kv::test
