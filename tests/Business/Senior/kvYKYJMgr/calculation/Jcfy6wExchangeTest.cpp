// The 60,000-yuan confirmations exchanged with the loopback tax office
// (upload in requests and batches, the paged list, the archive flag), last
// year's filed months, and the confirmation workbooks read by openpyxl.
#include <filesystem>

#include "NetTestUtil.h"
#include "PythonPeer.h"
#include "TaxSimAccuTax.h"
#include "TaxSimStaff.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcJcfy6wIntf.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using taxsim::json;
namespace fs = std::filesystem;

class Jcfy6wExchange : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterAccuTaxHandlers(sim_);
        taxsim::RegisterStaffHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(7);
        GetGlobalSystemBusinessInfo()->SetSDYF("202105");
        GetGlobalSystemBusinessInfo()->SetKJYF("202105");
        GetYKYJCategoryManager()->GetDeclareManager()->ReSet();
        manager_ = ARU_YKYJ_Jcfy6wManager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    // Persons P1.. with file numbers Z1..; the office knows the first `known`.
    void Staff(int count, int known, const std::vector<std::string>& names = {}) {
        std::string values;
        json persons = json::array();
        for (int i = 1; i <= count; ++i) {
            const std::string id = Format("1101051949%.8d", {i});
            const std::string name = i <= int(names.size()) ? names[size_t(i - 1)] : Format("员工%d", {i});
            values += Format("%s(7, 'P%d', '201', '%s', '%s', '%d', '156', 10, 0, '2015-01-01', 2, 1, 'Z%d')",
                             {values.empty() ? "" : ",", i, id, name, i, i});
            if (i <= known) persons.push_back({{"sfzjlxDm", "201"}, {"sfzjhm", id}, {"zrrdah", Format("Z%d", {i})}});
        }
        install_->Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, "
                       "SFKCJCFY, ZRRDZDAH) VALUES " + values);
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        int status = 0;
        sim_.Control("staff", {{"djxh", kDjxh}, {"persons", persons}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    void Office(json control) {
        control["djxh"] = kDjxh;
        int status = 0;
        sim_.Control("accutax", control, true, &status);
        ASSERT_EQ(status, 200);
    }
    IPtr<IARU_YKYJ_Jcfy6wItems> Records(int from, int to, int sfkc = 1) {
        IPtr<IARU_YKYJ_Jcfy6wItems> items = manager_->NewJcfy6wItems();
        for (int i = from; i <= to; ++i) {
            IPtr<IARU_YKYJ_Jcfy6wItem> r = manager_->NewJcfy6wItem();
            r->SetNSRID(Format("P%d", {i}));
            r->SetSFKC(sfkc);
            items->Add(r.get());
        }
        return items;
    }
    std::vector<json> Bodies(const char* code) {
        std::vector<json> out;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path.find(code) != std::string::npos) out.push_back(BodyOf(r));
        return out;
    }
    int StoredCount() { return std::stoi(install_->Value("SELECT COUNT(*) FROM ARU_YKYJ_KC6W WHERE KJYWRID = 7 AND KCND = '2021'")); }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<IARU_YKYJ_Jcfy6wManager> manager_;
};

// ===== Upload ===================================================================================

struct TUploadCase {
    int Records;
    std::vector<size_t> RequestSizes;
};

TEST_F(Jcfy6wExchange, TheUploadGoesInRequestsOfFiftyAndBatchesOfAThousand) {
    std::vector<size_t> big(46, 50);
    big.push_back(45);
    const TUploadCase cases[] = {{50, {50}}, {51, {50, 1}}, {2345, big}};
    Staff(2345, 2345);
    for (const TUploadCase& c : cases) {
        install_->Exec("DELETE FROM ARU_YKYJ_KC6W");
        const size_t before = Bodies("ND007").size();
        IPtr<IARU_YKYJ_Jcfy6wItems> errors;
        ASSERT_EQ(manager_->SaveDatas(Records(1, c.Records).get(), errors, nullptr), 0) << c.Records << " " << Error();
        std::vector<size_t> sizes;
        const std::vector<json> sent = Bodies("ND007");
        for (size_t i = before; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i]["xskcnd"], "2021");
            sizes.push_back(sent[i]["mxList"].size());
        }
        std::sort(sizes.rbegin(), sizes.rend());
        EXPECT_EQ(sizes, c.RequestSizes) << c.Records;
        EXPECT_EQ(errors->GetCount(), 0);
        EXPECT_EQ(StoredCount(), c.Records);
    }
}

TEST_F(Jcfy6wExchange, APersonTheOfficeRefusesIsNotStoredAndCarriesTheCode) {
    Staff(3, 2);
    IPtr<IARU_YKYJ_Jcfy6wItems> errors;
    ASSERT_EQ(manager_->SaveDatas(Records(1, 3).get(), errors, nullptr), 0) << Error();
    ASSERT_EQ(errors->GetCount(), 1);
    EXPECT_EQ(errors->GetJcfy6wItem(0)->GetNSRID(), "P3");
    EXPECT_EQ(errors->GetJcfy6wItem(0)->GetErrorCode(), taxsim::kKc6wUnknownPerson);
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_EQ(install_->Value("SELECT COUNT(*) FROM ARU_YKYJ_KC6W WHERE NSRID = 'P3'"), "0");
}

TEST_F(Jcfy6wExchange, RecordsWithoutStaffFailWithoutARequest) {
    Staff(1, 1);
    IPtr<IARU_YKYJ_Jcfy6wItems> errors;
    EXPECT_EQ(manager_->SaveDatas(Records(7, 8).get(), errors, nullptr), -1);
    EXPECT_EQ(errors->GetCount(), 2);
    EXPECT_TRUE(Bodies("ND007").empty());
    EXPECT_EQ(StoredCount(), 0);
}

TEST_F(Jcfy6wExchange, AYearTheOfficeRefusesGivesItsBusinessCode) {
    Staff(1, 1);
    Office({{"year", "2020"}});
    IPtr<IARU_YKYJ_Jcfy6wItems> errors;
    EXPECT_EQ(manager_->SaveDatas(Records(1, 1).get(), errors, nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Error(), "DC_BUSINESS_ERROR_ZHSDYKYJ_XSKCND_BZFWN");
    EXPECT_EQ(StoredCount(), 0);
}

// ===== The office's list ======================================================================

struct TPagesCase {
    int Total, PageSize;
    std::vector<std::string> Pages;
};

TEST_F(Jcfy6wExchange, TheListIsAskedPageByPage) {
    const TPagesCase cases[] = {{25, 10, {"1", "2", "3"}}, {20, 10, {"1", "2"}}, {25, 0, {"1"}}};
    Staff(25, 25);
    for (const TPagesCase& c : cases) {
        json persons = json::array();
        for (int i = 1; i <= c.Total; ++i) persons.push_back({{"zrrdah", Format("Z%d", {i})}, {"sfqrkc", "Y"}, {"kczz", "1"}});
        Office({{"pageSize", c.PageSize}, {"persons", {{"2021", persons}}}});
        const size_t before = Bodies("ND006").size();
        IPtr<IARU_YKYJ_Jcfy6wItems> items;
        ASSERT_EQ(manager_->NetDownLoad(items, nullptr), 0) << Error();
        std::vector<std::string> pages;
        const std::vector<json> asked = Bodies("ND006");
        for (size_t i = before; i < asked.size(); ++i) pages.push_back(asked[i]["pageNum"]);
        EXPECT_EQ(pages, c.Pages) << c.Total << "/" << c.PageSize;
        EXPECT_EQ(items->GetCount(), c.Total);
    }
}

TEST_F(Jcfy6wExchange, TheDownloadReplacesTheYearByTheConfirmedPersons) {
    Staff(4, 4);
    // P4 was confirmed locally before; the office no longer lists it.
    IPtr<IARU_YKYJ_Jcfy6wItems> errors;
    ASSERT_EQ(manager_->SaveDatas(Records(4, 4).get(), errors, nullptr), 0) << Error();
    Office({{"persons", {{"2021", {{{"zrrdah", "Z1"}, {"sfqrkc", "Y"}}, {{"zrrdah", "Z2"}, {"sfqrkc", "N"}},
                                    {{"zrrdah", "Z3"}, {"sfqrkc", "X"}}, {{"zrrdah", "Z99"}, {"sfqrkc", "Y"}}}}}}});
    IPtr<IARU_YKYJ_Jcfy6wItems> items;
    ASSERT_EQ(manager_->NetDownLoad(items, nullptr), 0) << Error();
    ASSERT_EQ(items->GetCount(), 3) << "a file number without staff is passed over";
    EXPECT_EQ(items->FindByNSRID("P1")->GetSFKC(), 1);
    EXPECT_EQ(items->FindByNSRID("P2")->GetSFKC(), 0);
    EXPECT_EQ(items->FindByNSRID("P3")->GetSFKC(), 1);
    EXPECT_EQ(install_->Value("SELECT group_concat(NSRID || ':' || SFKC) FROM (SELECT * FROM ARU_YKYJ_KC6W ORDER BY NSRID)"),
              "P1:1,P2:0");
}

TEST_F(Jcfy6wExchange, TheVariantsAskTheirFiltersAndOnlyNoLongerGrantedOnesAreDeleted) {
    Staff(3, 3);
    IPtr<IARU_YKYJ_Jcfy6wItems> errors;
    ASSERT_EQ(manager_->SaveDatas(Records(1, 3).get(), errors, nullptr), 0) << Error();
    Office({{"persons", {{"2021", {{{"zrrdah", "Z1"}, {"sfqrkc", "Y"}, {"kczz", "0"}},
                                    {{"zrrdah", "Z2"}, {"sfqrkc", ""}, {"kczz", "1"}, {"sfkcqnjcfy", "2"}}}}}}});
    IPtr<IARU_YKYJ_Jcfy6wItems> items;
    ASSERT_EQ(manager_->DownloadNeedConfirmed(items, nullptr), 0) << Error();
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetJcfy6wItem(0)->GetNSRID(), "P2");
    EXPECT_EQ(Bodies("ND006").back(), json({{"xskcnd", "2021"}, {"pageNum", "1"}, {"kczz", "1"}, {"sfkcqnjcfy", "2"}}));
    EXPECT_EQ(StoredCount(), 3) << "nothing stored";
    ASSERT_EQ(manager_->DownloadNoKczz(items, nullptr), 0) << Error();
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(Bodies("ND006").back()["kczz"], "0");
    EXPECT_EQ(install_->Value("SELECT group_concat(NSRID) FROM (SELECT * FROM ARU_YKYJ_KC6W ORDER BY NSRID)"), "P2,P3");
}

// ===== Archive flag and last year =============================================================

TEST_F(Jcfy6wExchange, AnArchivedYearIsAskedOnceAndRememberedAcrossRuns) {
    Office({{"archived", {{"2021", "Y"}}}});
    EXPECT_EQ(manager_->QueryArchiveFlag("", nullptr), 3) << Error();
    EXPECT_EQ(GetGlobalUserConfig()->ReadValue("SERVICE_PARAM_KC6W_FLAG", "2021", ""), "N");
    EXPECT_EQ(manager_->QueryArchiveFlag("", nullptr), 3);
    kvhost::ServiceFactory()->GetSharedValues()->Clear();  // a new run
    EXPECT_EQ(manager_->QueryArchiveFlag("", nullptr), 3);
    EXPECT_EQ(Bodies("NC003").size(), 1u);
    EXPECT_EQ(Bodies("NC003")[0], json({{"nd", "2021"}}));
}

TEST_F(Jcfy6wExchange, AYearNotArchivedIsAskedOncePerRun) {
    EXPECT_EQ(manager_->QueryArchiveFlag("", nullptr), 0) << Error();
    EXPECT_EQ(manager_->QueryArchiveFlag("", nullptr), 0);
    EXPECT_EQ(Bodies("NC003").size(), 1u);
    kvhost::ServiceFactory()->GetSharedValues()->Clear();
    EXPECT_EQ(manager_->QueryArchiveFlag("", nullptr), 0);
    EXPECT_EQ(Bodies("NC003").size(), 2u);
}

TEST_F(Jcfy6wExchange, LastYearMatchesOnlyWithAFiledReturnWithPersonsEveryMonth) {
    struct TCase {
        int Missing;  // 0: none
        int NoPersons;
        bool Expected;
    } cases[] = {{0, 0, true}, {7, 0, false}, {0, 12, false}};
    for (const TCase& c : cases) {
        install_->Exec("DELETE FROM ARU_YKYJ_SBZB");
        for (int m = 1; m <= 12; ++m)
            if (m != c.Missing)
                install_->Exec(Format("INSERT INTO ARU_YKYJ_SBZB (KJYWRID, SDYF, SBCS, SBBZ, SBRC, SBRS) VALUES (7, "
                                      "'2020%.2d', 1, 2, %d, 1)",
                                      {m, m == c.NoPersons ? 0 : 3}));
        bool flag = !c.Expected;
        EXPECT_EQ(manager_->PreYearHasMatchedData(flag, nullptr), 0) << Error();
        EXPECT_EQ(flag, c.Expected) << c.Missing << "/" << c.NoPersons;
    }
}

// ===== Through the calculation ==============================================================

TEST_F(Jcfy6wExchange, AnUploadedConfirmationGivesTheWholeYearsDeductionFromJanuary) {
    GetGlobalSystemBusinessInfo()->SetSDYF("202101");
    GetGlobalSystemBusinessInfo()->SetKJYF("202101");
    GetYKYJCategoryManager()->GetDeclareManager()->ReSet();
    Staff(2, 2);
    IPtr<IARU_YKYJ_Jcfy6wItems> errors;
    ASSERT_EQ(manager_->SaveDatas(Records(1, 1).get(), errors, nullptr), 0) << Error();
    for (const char* nsrid : {"P1", "P2"})
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, GXBZ, WYID) "
                              "VALUES (7, '%s', '2021-01-01', '2021-01-31', '202101', '0101', '202101', 8000, 1, '%s')",
                              {nsrid, std::string(nsrid) + "-202101"}));
    IPtr<IYKYJTaxCalcManager> calc = YKYJTaxCalcManager();
    ASSERT_TRUE(calc->Init(nullptr));
    ASSERT_EQ(calc->CalcTax(nullptr), 0) << calc->GetLastError()->GetErrorMsg();
    // Confirmed: 60,000 deducted at once, no tax; else 5,000 and 3 % of 3,000.
    const char* expected[][3] = {{"P1", "60000", "0"}, {"P2", "5000", "90"}};
    for (const auto& e : expected) {
        const std::string where = Format(" FROM ARU_YKYJ_GZXJJSB WHERE SDYF = '202101' AND NSRID = '%s'", {e[0]});
        EXPECT_EQ(install_->Value("SELECT JCFY" + where), e[1]) << e[0];
        EXPECT_EQ(install_->Value("SELECT YBTSE" + where), e[2]) << e[0];
    }
}

// ===== Workbooks ==============================================================================

const char* kReadSheet = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([[("" if c is None else str(c)) for c in row] for row in ws.iter_rows(values_only=True)], ensure_ascii=False))
)";

const char* kWriteSheet = R"(
import json, sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
for row in json.loads(sys.argv[2]):
    ws.append(row)
wb.save(sys.argv[1])
)";

TEST_F(Jcfy6wExchange, TheExportListsNameIdentityCountryAndConfirmation) {
    Staff(2, 2, {"张三", "李四"});
    const std::string file = install_->AppFolder() + "export.xlsx";
    IPtr<IARU_YKYJ_Jcfy6wItems> items = Records(1, 2);
    items->GetJcfy6wItem(1)->SetSFKC(0);
    ASSERT_EQ(manager_->ExportFile(items.get(), file, nullptr), 0) << Error();
    const json rows = json::parse(kvtest::RunPython(kReadSheet, {file}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], json({"张三", "居民身份证", "110105194900000001", "中华人民共和国", "是"}));
    EXPECT_EQ(rows[2][4], "否");

    ASSERT_EQ(manager_->ExportFile(Records(8, 9).get(), file, nullptr), 0) << Error();
    EXPECT_EQ(json::parse(kvtest::RunPython(kReadSheet, {file})).size(), 1u) << "the header only";
}

TEST_F(Jcfy6wExchange, TheImportStoresGoodRowsAndNamesEveryRefusedOne) {
    Staff(3, 3);
    const std::string file = install_->AppFolder() + "import.xlsx";
    json sheet = {{"姓名", "*证件类型", "*证件号码", "*是否确认享受扣除6万元减除费用"},
                  {"员工1", "护照", "110105194900000001", "是"},
                  {"员工2", "居民身份证", "110105194900000002", "是"},
                  {"员工3", "居民身份证", "110105194900000003", "Y"},
                  {"员工9", "居民身份证", "110105194900000009", "否"}};
    kvtest::RunPython(kWriteSheet, {file, sheet.dump()});
    IPtr<IARU_YKYJ_Jcfy6wItems> items;
    EXPECT_EQ(manager_->ImportExcelObjects(items, file, nullptr), -1);
    EXPECT_EQ(Error(),
              "以下记录导入失败：\r\n行:2 【证件类型】项数据不合法，无法导入，请检查。[护照]"
              "\r\n行:4 员工3[110105194900000003] 【是否确认享受扣除6万元减除费用】项数据不合法，无法导入，请检查。[Y]"
              "\r\n行:5 员工9[110105194900000009] 纳税人在系统中不存在，无法导入。");
    EXPECT_EQ(install_->Value("SELECT group_concat(NSRID || ':' || SFKC) FROM ARU_YKYJ_KC6W"), "P2:1");

    sheet[0][3] = "是否享受";
    kvtest::RunPython(kWriteSheet, {file, sheet.dump()});
    EXPECT_EQ(manager_->ImportExcelObjects(items, file, nullptr), -1);
    EXPECT_EQ(Error(), "您选择的文件非系统模板，请下载系统导入模板进行填写。");
}

TEST_F(Jcfy6wExchange, TheHandedOutTemplateIsTheImportTemplate) {
    const std::string file = install_->AppFolder() + "template.xlsx";
    ASSERT_EQ(manager_->ExportTemplate(file, nullptr), 0) << Error();
    EXPECT_EQ(json::parse(kvtest::RunPython(kReadSheet, {file}))[0],
              json({"姓名", "*证件类型", "*证件号码", "*是否确认享受扣除6万元减除费用"}));
}

TEST_F(Jcfy6wExchange, NamesSortByTheirChineseReading) {
    Staff(3, 3, {"张三", "李四", "王五"});
    IPtr<IARU_YKYJ_Jcfy6wItems> items = Records(1, 3);
    items->Sort("XM", true);
    std::vector<std::string> names;
    for (int i = 0; i < items->GetCount(); ++i) names.push_back(items->GetJcfy6wItem(i)->GetNsr()->GetXM());
    EXPECT_EQ(names, (std::vector<std::string>{"李四", "王五", "张三"}));
}

}  // namespace
}  // namespace kv::test
