// The earlier months' base: downloaded per department from the loopback
// tax office and merged, and rebuilt from last month's local results.
#include <filesystem>

#include "NetTestUtil.h"
#include "TaxSimAccuTax.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using taxsim::json;
namespace fs = std::filesystem;

json Income(const char* zrrdah, const char* sdxm, const char* ljsre, const char* ljyyjse, const char* ybtse,
            const char* ljjbjcfy = nullptr) {
    json r = {{"zrrdah", zrrdah}, {"sdxmDm", sdxm},     {"ljsre", ljsre},  {"ljfy", "0"},          {"ljmssr", "10.5"},
              {"ljzxkchj", "800"}, {"ljqtkchj", "0"},    {"ljzykcdjze", "0"}, {"ljjmse", "0"}, {"ljyyjse", ljyyjse},
              {"ybtse", ybtse}};
    if (ljjbjcfy) r["ljjbjcfy"] = ljjbjcfy;
    return r;
}

class AccuTaxDownload : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterAccuTaxHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(7);
        hub_->GetKjywrInfo()->SetBMBH("B01");
        // P2 is known to the office by the second of its bound numbers.
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, SFKCJCFY, "
            "ZRRDZDAH, BDDAH) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '001', '156', 10, 0, '2015-01-01', 2, 1, 'Z1', ''),"
            "(7, 'P2', '201', '110105194912310041', '李四', '002', '156', 10, 0, '2015-01-01', 2, 1, 'Z2', 'Z8,Z9')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        Month("202105");
        base_ = YKYJPreviousTaxManager();
        ASSERT_TRUE(base_);
    }
    void TearDown() override {
        base_ = nullptr;
        NetTest::TearDown();
    }
    static void Month(const std::string& month) {
        GetGlobalSystemBusinessInfo()->SetSDYF(month);
        GetGlobalSystemBusinessInfo()->SetKJYF(month);
        GetYKYJCategoryManager()->GetDeclareManager()->ReSet();
    }
    void Office(json control) {
        control["djxh"] = kDjxh;
        int status = 0;
        sim_.Control("accutax", control, true, &status);
        ASSERT_EQ(status, 200);
    }
    int Download(IPtr<IYKYJPreviousTaxItems>& items) { return base_->Download("tbsOnline", items, nullptr); }
    std::string Error() { return base_->GetLastError()->GetErrorMsg(); }
    std::vector<json> Requests() {
        std::vector<json> out;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path.find("ND001") != std::string::npos) out.push_back(BodyOf(r));
        return out;
    }
    std::string Stored(const std::string& column, const std::string& nsrid, const std::string& month = "202105") {
        return install_->Value(Format("SELECT %s FROM ARU_YKYJ_WYLJB WHERE KJYWRID = 7 AND SDYF = '%s' AND NSRID = '%s' "
                                      "AND SDXM = '0101'",
                                      {column, month, nsrid}));
    }

    IPtr<IYKYJPreviousTaxManager> base_;
};

TEST_F(AccuTaxDownload, AsksTheOwnDepartmentWithOthersThenEachListedOne) {
    Office({{"rows", {{"B01", json::array()}, {"B02", json::array()}, {"B03", json::array()}}},
            {"departments", {"B02", "B03"}}});
    IPtr<IYKYJPreviousTaxItems> items;
    Download(items);
    const std::vector<json> asked = Requests();
    ASSERT_EQ(asked.size(), 3u);
    const char* expected[][2] = {{"B01", "Y"}, {"B02", "N"}, {"B03", "N"}};
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i]["bmbh"], expected[i][0]);
        EXPECT_EQ(asked[i]["sftshqqtbmsj"], expected[i][1]);
        EXPECT_EQ(asked[i]["skssqq"], "2021-05-01");
        EXPECT_EQ(asked[i]["skssqz"], "2021-05-31");
        EXPECT_EQ(asked[i]["djxh"], kDjxh);
    }
}

TEST_F(AccuTaxDownload, RowsOfOnePersonAndItemFromTwoDepartmentsBecomeOneSummedRecord) {
    Office({{"rows",
             {{"B01", {Income("Z1", "0101", "10000.10", "100", "20", "5000")}},
              {"B02", {Income("Z1", "0101", "20000.20", "300", "40.5", "10000"), Income("Z9", "0101", "3000", "0", "0", "5000")}}}},
            {"departments", {"B02"}}});
    IPtr<IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Error();
    ASSERT_EQ(items->GetCount(), 2);
    IPtr<IYKYJPreviousTaxItem> p1 = items->Find("P1", "0101");
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->GetSRE(), Currency::FromRaw(300003000));
    EXPECT_EQ(p1->GetMSSR(), Currency(21));
    EXPECT_EQ(p1->GetJCFY(), Currency(10000));
    EXPECT_EQ(p1->GetYKJSE(), Currency::FromRaw(4605000));
    EXPECT_EQ(p1->GetSDYF(), "202105");
    EXPECT_EQ(p1->GetGXBZ(), 1u);
    IPtr<IYKYJPreviousTaxItem> p2 = items->Find("P2", "0101");
    ASSERT_TRUE(p2) << "found by the second bound number";
    EXPECT_EQ(p2->GetSRE(), Currency(3000));
    EXPECT_EQ(Stored("SRE", "P1"), "30000.3");
    EXPECT_EQ(Stored("YKJSE", "P1"), "460.5");
}

TEST_F(AccuTaxDownload, TheBasicDeductionIsZeroWhenTheAnswerHasNoSuchColumn) {
    Office({{"rows", {{"B01", {Income("Z1", "0101", "10000", "0", "0")}}}}});
    IPtr<IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Error();
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetPreviousTaxItem(0)->GetJCFY(), Currency());
    EXPECT_EQ(items->GetPreviousTaxItem(0)->GetSRE(), Currency(10000));
}

TEST_F(AccuTaxDownload, AnArchiveOfTwoFilesFailsLeavesTheStoredBaseAndNoFileBehind) {
    Office({{"rows", {{"B01", {Income("Z1", "0101", "10000", "0", "0")}}}}});
    IPtr<IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Error();
    const std::string temp = GetGlobalSubAppInfo()->GetTempPath();
    std::error_code ec;
    fs::create_directories(temp, ec);
    const auto before = std::distance(fs::directory_iterator(temp), fs::directory_iterator());

    Office({{"files", 2}, {"rows", {{"B01", {Income("Z1", "0101", "99999", "0", "0")}}}}});
    EXPECT_EQ(Download(items), -1);
    EXPECT_EQ(Error(), "解析反馈文件失败。原因：解压缩后文件的数量不等于1。");
    EXPECT_EQ(Stored("SRE", "P1"), "10000");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp), fs::directory_iterator()), before);
}

TEST_F(AccuTaxDownload, ARefusedRequestFailsWithTheOfficesReasonAndKeepsTheStoredBase) {
    Office({{"rows", {{"B01", {Income("Z1", "0101", "10000", "0", "0")}}}}});
    IPtr<IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Error();
    Office({{"refuse", {{"code", "ND001_BUSY"}, {"message", "往期数据查询服务繁忙。"}}}});
    EXPECT_EQ(Download(items), -1);
    EXPECT_NE(Error().find("往期数据查询服务繁忙。"), std::string::npos) << Error();
    EXPECT_EQ(Stored("SRE", "P1"), "10000");
}

TEST_F(AccuTaxDownload, NoRowsOfTheOwnDepartmentUnderDepartmentFilingWarnsAndStoresTheRest) {
    hub_->GetKjywrInfo()->SetFBMSBSFQY(true);
    Office({{"rows", {{"B01", json::array()}, {"B02", {Income("Z1", "0101", "10000", "0", "0")}}}},
            {"departments", {"B02"}}});
    IPtr<IYKYJPreviousTaxItems> items;
    EXPECT_EQ(Download(items), 1);
    EXPECT_EQ(Error(),
              "未获取到202104月份的申报信息，如果是新登记注册单位，可忽略本提示；如果不是，请先确认202104月申报表已申报成功，"
              "然后再点击【重新计算】按钮重新算税，或者您也可以改为【离线算税】算税");
    EXPECT_EQ(Stored("SRE", "P1"), "10000");
}

TEST_F(AccuTaxDownload, JanuaryAsksNothingAndEmptiesTheMonth) {
    Month("202101");
    install_->Exec("INSERT INTO ARU_YKYJ_WYLJB (KJYWRID, SDYF, NSRID, SDXM, SRE, GXBZ) VALUES (7, '202101', 'P1', '0101', 5, 1)");
    ASSERT_TRUE(base_->HasCurrentDataDownloaded());
    Office({{"rows", {{"B01", {Income("Z1", "0101", "10000", "0", "0")}}}}});
    IPtr<IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Error();
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(base_->HasCurrentDataDownloaded());
}

TEST_F(AccuTaxDownload, AnUnchangedRecordKeepsItsMarkAndADroppedOneWithIncomeIsMarked) {
    Office({{"rows", {{"B01", {Income("Z1", "0101", "10000", "0", "0"), Income("Z2", "0101", "500", "0", "0")}}}}});
    IPtr<IYKYJPreviousTaxItems> items;
    ASSERT_EQ(Download(items), 0) << Error();
    // What a calculation of the month does to the marks.
    install_->Exec("UPDATE ARU_YKYJ_WYLJB SET GXBZ = 0");
    Office({{"rows", {{"B01", {Income("Z1", "0101", "10000", "0", "0")}}}}});
    bool changed = false;
    ASSERT_EQ(base_->HasTaxBaseChanged("tbsOnline", changed, nullptr), 0) << Error();
    EXPECT_TRUE(changed);
    EXPECT_EQ(Stored("GXBZ", "P1"), "0");
    EXPECT_EQ(Stored("GXBZ", "P2"), "1");
    EXPECT_EQ(Stored("SRE", "P2"), "0");
}

}  // namespace
}  // namespace kv::test
