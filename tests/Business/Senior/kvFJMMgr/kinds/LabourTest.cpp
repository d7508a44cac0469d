// Labour remuneration of a non-resident: a fifth for expenses, a quarter of
// the rest as business development cost of commission income, the monthly
// table less treaty relief; several rows of general and other labour a
// person and month; which employment types may have which sub-item.
#include "FJMKindImport.h"
#include "FJMLabourKindsTestEnv.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"

namespace kv::test {
namespace {

using FJMLabour = FJMLabourKinds;

struct TLabourCase {
    const char *SDXM, *SRE, *YXKCSF, *XDJM;
    const char *WantFY, *WantZYCB, *WantYNSSDE, *WantSL, *WantYNSE, *WantYBTSE;
};

// Monthly table: 3 % to 3000, 10 %/210 to 12000, 20 %/1410 to 25000,
// 25 %/2660 to 35000.
const TLabourCase kLabourCases[] = {
    {"0401", "5000", "0", "0", "1000", "0", "4000", "10", "190", "190"},
    {"0403", "20000", "0", "0", "4000", "4000", "12000", "10", "990", "990"},
    {"0402", "10000", "0", "0", "2000", "2000", "6000", "10", "390", "390"},
    {"0499", "40000", "0", "0", "8000", "0", "32000", "25", "5340", "5340"},
    {"0401", "800", "0", "0", "160", "0", "640", "3", "19.2", "19.2"},
    {"0401", "0", "0", "0", "0", "0", "0", "3", "0", "0"},
    {"0401", "5000", "500", "0", "1000", "0", "3500", "10", "140", "140"},
    {"0401", "5000", "0", "100", "1000", "0", "4000", "10", "190", "90"},
    {"0401", "5000", "0", "200", "1000", "0", "4000", "10", "190", "0"},
};

TEST_F(FJMLabour, AFifthForExpensesAndAQuarterOfTheRestForCommissions) {
    for (const TLabourCase& c : kLabourCases) {
        auto l = Record<IARU_FJM_TaxItemLWBC>(*labour_, "O1", c.SRE, c.SDXM);
        l->SetYXKCSF(Money(c.YXKCSF));
        l->SetXDJM(Money(c.XDJM));
        const std::string at = std::string(c.SDXM) + " SRE " + c.SRE + " XDJM " + c.XDJM;
        ASSERT_EQ(l->CalcTax(""), 0) << at;
        EXPECT_EQ(l->GetFY(), Money(c.WantFY)) << at;
        EXPECT_EQ(l->GetObject()->GetPropAsTextByName("FY"), Money(c.WantFY).ToString(2)) << at;
        EXPECT_EQ(l->GetZYCB(), Money(c.WantZYCB)) << at;
        EXPECT_EQ(l->GetYNSSDE(), Money(c.WantYNSSDE)) << at;
        EXPECT_EQ(l->GetSL(), Money(c.WantSL)) << at;
        EXPECT_EQ(l->GetYNSE(), Money(c.WantYNSE)) << at;
        EXPECT_EQ(l->GetYINGKJSE(), Money(c.WantYBTSE)) << at;
        EXPECT_EQ(l->GetYBTSE(), Money(c.WantYBTSE)) << at;
    }
}

// A formula file damaged in the installation stops the tax of labour, whose
// rate comes from the built-in monthly table: no tax is worked out on a
// table nobody can vouch for.
TEST_F(FJMLabour, ADamagedFormulaFileStopsTheTaxOfTheTableKinds) {
    const std::string sealed = install_->AppFolder() + "Configs/JSGSConfig.dat";
    const std::string kept = LoadStringFromFile(sealed);
    std::string damaged = kept;
    damaged[damaged.size() / 2] ^= 0x10;
    SaveStringToFile(damaged, sealed);
    IPtr<IJSGSCodeDict> formulas = GetCodeDictService()->GetJSGSCodeDict();
    formulas->UpdateDict(0);
    auto l = Record<IARU_FJM_TaxItemLWBC>(*labour_, "O1", "5000", "0401");
    EXPECT_EQ(l->CalcTax(""), -1);
    EXPECT_EQ(l->GetYNSE(), Money("0"));
    EXPECT_NE(formulas->GetUnusableReason().find("JSGSConfig.dat"), std::string::npos);

    SaveStringToFile(kept, sealed);
    formulas->UpdateDict(0);
    EXPECT_EQ(l->CalcTax(""), 0);
    EXPECT_EQ(l->GetYNSE(), Money("190"));
}

TEST_F(FJMLabour, ReliefAboveTheTaxIsRefused) {
    auto l = Record<IARU_FJM_TaxItemLWBC>(*labour_, "O1", "5000", "0401");
    l->SetXDJM(Money("190.01"));
    ASSERT_EQ(l->CalcTax(""), 0);
    EXPECT_EQ(l->Verify(""), -1);
    EXPECT_TRUE(HasFinding(*l, "XDJM", "协定减免不能大于应纳税额。")) << l->GetErrorMsg();
    l->SetXDJM(Money("100"));
    l->SetJMSE(Money("90.01"));
    l->SetErrorMsg("");
    ASSERT_EQ(l->CalcTax(""), 0);
    EXPECT_EQ(l->Verify(""), -1);
    EXPECT_TRUE(HasFinding(*l, "JMSE", "协定减免和减免税额的合计不能大于应纳税额。")) << l->GetErrorMsg();
}

class FJMLabourPaidTax : public FJMLabour {
protected:
    // Whether a row with the relief 90 of its tax 190 and the paid tax is
    // refused for it.
    bool Refused(const char* ykjse) {
        auto l = Record<IARU_FJM_TaxItemLWBC>(*labour_, "O1", "5000", "0401");
        l->SetJMSE(Money("90"));
        l->SetYKJSE(Money(ykjse));
        l->CalcTax("");
        l->Verify("");
        return HasFinding(*l, "YKJSE", "已缴税额不能大于应扣缴税额");
    }
};

TEST_F(FJMLabourPaidTax, PaidTaxIsNotCheckedUnlessItMayBeTyped) { EXPECT_FALSE(Refused("100.01")); }

TEST_F(FJMLabourPaidTax, PaidTaxAboveTheTaxLessReliefIsRefusedWhenItMayBeTyped) {
    // The setting is read once, so it is written before any row asks.
    ASSERT_TRUE(GetGlobalSubAppInfo()->WriteSysConfigValue("SysConfig", "CanEditLWBCYSBSE", "1"));
    ASSERT_TRUE(GetGlobalSysConfig()->GetCanEditLWBCYSBSE());
    EXPECT_FALSE(Refused("100"));
    EXPECT_TRUE(Refused("100.01"));
}

TEST_F(FJMLabour, GeneralLabourRowsAreKeptApartByTheirWYID) {
    auto first = Record<IARU_FJM_TaxItemLWBC>(*labour_, "O1", "5000", "0401");
    auto second = Record<IARU_FJM_TaxItemLWBC>(*labour_, "O1", "800", "0401");
    ASSERT_EQ(Save(*labour_, {first, second}), 0) << labour_->GetLastError()->GetErrorMsg();
    const auto rows = [&] {
        return install_->Value("SELECT group_concat(r, ' ') FROM (SELECT SDXM || ':' || SRE || '/' || FY || '/' || YNSE "
                               "AS r FROM ARU_FJM_LDSDB WHERE NSRID = 'O1' ORDER BY SDXM, SRE)");
    };
    EXPECT_EQ(rows(), "0401:800/160/19.2 0401:5000/1000/190");
    second->SetSRE(Money("1000"));
    ASSERT_EQ(Save(*labour_, {second}), 0) << labour_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(rows(), "0401:1000/200/24 0401:5000/1000/190");
    ASSERT_EQ(labour_->SaveObject(second.get(), "SAVETYPE=DELETE"), 0) << labour_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(rows(), "0401:5000/1000/190");

    IPtr<IARU_FJM_TaxItems> loaded = Loaded(*labour_);
    ASSERT_EQ(loaded->GetCount(), 1);
    IPtr<IARU_FJM_TaxItemLWBC> back = Supports<IARU_FJM_TaxItemLWBC>(loaded->GetTaxItem(0).get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetWYID(), first->GetWYID());
}

TEST_F(FJMLabour, ASecondCommissionRowOfThePersonUpdatesTheFirst) {
    ASSERT_EQ(Save(*labour_, {Record<IARU_FJM_TaxItemLWBC>(*labour_, "A1", "10000", "0402")}), 0)
        << labour_->GetLastError()->GetErrorMsg();
    ASSERT_EQ(Save(*labour_, {Record<IARU_FJM_TaxItemLWBC>(*labour_, "A1", "20000", "0402")}), 0)
        << labour_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Stored("SDXM || ':' || SRE || '/' || ZYCB || '/' || YNSE", "NSRID = 'A1'"), "0402:20000/4000/990");
}

TEST_F(FJMLabour, ANewRowWithoutSubItemIsGeneralLabour) {
    IPtr<IARU_FJM_TaxItem> item;
    ASSERT_EQ(labour_->NewTaxItem(item, ""), 0);
    EXPECT_EQ(item->GetSDXM(), "0401");
    ASSERT_EQ(labour_->NewTaxItem(item, "0400"), 0);
    EXPECT_EQ(item->GetSDXM(), "0401");
    ASSERT_EQ(labour_->NewTaxItem(item, "0403"), 0);
    EXPECT_EQ(item->GetSDXM(), "0403");
    EXPECT_EQ(labour_->NewTaxItem(item, "0500"), -1);
    EXPECT_TRUE(labour_->IsSupportedSDXM("0499"));
    EXPECT_FALSE(labour_->IsSupportedSDXM("0400"));
}

TEST_F(FJMLabour, EachEmploymentTypeMayHaveItsSubItems) {
    struct TCase {
        const char *Person, *SDXM, *Message;
    };
    const TCase cases[] = {
        {"P1", "0401", "任职受雇从业类型为【雇员】不可填写一般劳务报酬所得、其他非连续劳务报酬。"},
        {"P1", "0499", "任职受雇从业类型为【雇员】不可填写一般劳务报酬所得、其他非连续劳务报酬。"},
        {"P1", "0402", "任职受雇从业类型为【雇员】不可填写保险营销员佣金收入。"},
        {"B1", "0402", "任职受雇从业类型为【证券经纪人】不可填写保险营销员佣金收入。"},
        {"A1", "0403", "任职受雇从业类型为【保险营销员】不可填写证券经纪人佣金收入。"},
        {"A1", "0402", nullptr},
        {"B1", "0403", nullptr},
        {"O1", "0401", nullptr},
        {"A1", "0499", nullptr},
    };
    for (const char* kjyf : {"202103", "202104"}) {
        SetMonths("202103", kjyf);
        for (const TCase& c : cases) {
            auto l = Record<IARU_FJM_TaxItemLWBC>(*labour_, c.Person, "5000", c.SDXM);
            l->CalcTax("");
            const bool refused = c.Message && std::string(kjyf) == "202103";
            const std::string at = std::string(kjyf) + " " + c.Person + " " + c.SDXM;
            EXPECT_EQ(l->Verify(""), refused ? -1 : 0) << at << " " << l->GetErrorMsg();
            if (refused) {
                EXPECT_TRUE(HasFinding(*l, "SDXM", c.Message)) << at << " " << l->GetErrorMsg();
            }
        }
    }
}

TEST_F(FJMLabour, ThePersonFilterRefusesEmployeesAndTheOtherCommission) {
    struct TCase {
        const char *KJYF, *Person, *SDXM, *Message;
    };
    const TCase cases[] = {
        {"202103", "P1", "0402", "雇员不允许填写劳务报酬所得"},
        {"202103", "A1", "0402", nullptr},
        {"202103", "A1", "0403", "【人员信息采集】中人员的任职受雇从业类型为[保险营销员]不允许填写该所得项目"},
        {"202103", "B1", "0402", "【人员信息采集】中人员的任职受雇从业类型为[证券经纪人]不允许填写该所得项目"},
        {"202103", "O1", "0401", nullptr},
        {"202104", "P1", "0401", nullptr},
        {"202104", "A1", "0403", nullptr},
    };
    for (const TCase& c : cases) {
        SetMonths("202103", c.KJYF);
        IPtr<IARU_FJM_TaxItem> item;
        ASSERT_EQ(labour_->NewTaxItem(item, c.SDXM), 0);
        const std::string at = std::string(c.KJYF) + " " + c.Person + " " + c.SDXM;
        EXPECT_EQ(labour_->UpdateNsrInfo(c.Person, item.get(), 1, 0, 1), c.Message ? -1 : 0) << at;
        if (!c.Message) continue;
        EXPECT_EQ(labour_->GetLastError()->GetErrorCode(), 2002027) << at;
        EXPECT_EQ(labour_->GetLastError()->GetErrorMsg(), c.Message) << at;
    }
}

TEST_F(FJMLabour, TheUnusualPersonsAreThoseWhoseRowsBreakTheRules) {
    IPtr<IARU_FJM_TaxItems> rows = labour_->NewTaxItems();
    for (const char* nsrid : {"O1", "P1", "O2"}) rows->AddTaxItem(Record<IARU_FJM_TaxItemLWBC>(*labour_, nsrid, "5000", "0401").get());
    IPtr<INsrItems> persons;
    ASSERT_EQ(labour_->LoadNsrByOption(persons, true, rows.get(), nullptr, 5, ""), 0)
        << labour_->GetLastError()->GetErrorMsg();
    ASSERT_EQ(persons->GetCount(), 1);
    EXPECT_EQ(persons->GetNsrItem(0)->GetNSRID(), "P1");

    // From the stored rows: a broker's insurance commission breaks the rule too.
    ASSERT_EQ(Save(*labour_, {Record<IARU_FJM_TaxItemLWBC>(*labour_, "O1", "5000", "0401")}), 0);
    install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE, WYID) VALUES "
                   "(7, 'B1', '2021-03-01', '2021-03-31', '202103', '0402', 5000, 'W9')");
    persons = nullptr;
    ASSERT_EQ(labour_->LoadNsrByOption(persons, true, nullptr, nullptr, 5, ""), 0)
        << labour_->GetLastError()->GetErrorMsg();
    ASSERT_EQ(persons->GetCount(), 1);
    EXPECT_EQ(persons->GetNsrItem(0)->GetNSRID(), "B1");
}

TEST_F(FJMLabour, AnImportedCommissionOfAPersonOfOtherEmploymentIsRefused) {
    TFJMKindImport workbook;
    const std::vector<std::string> heads{"*姓名", "*证件类型", "*证件号码", "所得项目", "*收入"};
    IPtr<IARU_FJM_TaxItems> errors;
    IPtr<IARU_FJM_TaxItems> items = workbook.Import(
        *labour_, heads,
        nlohmann::json::array({nlohmann::json::array({"Otto Other", "外国护照", "E77770000", "保险营销员佣金收入", 5000}),
                               nlohmann::json::array({"Agent Ames", "外国护照", "E55550000", "保险营销员佣金收入", 10000}),
                               nlohmann::json::array({"Olga Other", "外国护照", "E88880000", "一般劳务报酬所得", 5000}),
                               nlohmann::json::array({"Olga Other", "外国护照", "E88880000", "一般劳务报酬所得", 800})}),
        errors);
    ASSERT_EQ(items->GetCount(), 3) << (errors->GetCount() ? errors->GetTaxItem(0)->GetErrorMsg() : "");
    EXPECT_EQ(items->GetTaxItem(0)->GetYNSE(), Money("390"));
    ASSERT_EQ(errors->GetCount(), 1);
    EXPECT_NE(errors->GetTaxItem(0)->GetErrorMsg().find("不支持的所得项目类型[保险营销员佣金收入]！"), std::string::npos)
        << errors->GetTaxItem(0)->GetErrorMsg();
}

TEST_F(FJMLabour, AStoredRowIsFoundBySubItemAndForGeneralLabourByWYID) {
    auto stored = Record<IARU_FJM_TaxItemLWBC>(*labour_, "O1", "5000", "0401");
    ASSERT_EQ(Save(*labour_, {stored, Record<IARU_FJM_TaxItemLWBC>(*labour_, "A1", "10000", "0402")}), 0);
    const auto find = [&](const char* nsrid, const char* sdxm, const std::string& wyid) {
        auto probe = Record<IARU_FJM_TaxItemLWBC>(*labour_, nsrid, "0", sdxm);
        probe->SetWYID(wyid);
        bool found = false;
        EXPECT_EQ(labour_->LoadExistData(probe.get(), found), 0) << labour_->GetLastError()->GetErrorMsg();
        return found ? probe->GetSRE().ToString(2) : std::string("-");
    };
    EXPECT_EQ(find("O1", "0401", stored->GetWYID()), "5000.00");
    EXPECT_EQ(find("O1", "0401", "OTHER"), "-");
    EXPECT_EQ(find("A1", "0402", "ANY"), "10000.00");
}

}  // namespace
}  // namespace kv::test
