// What the record tests share: an environment with fixed dictionary values
// and settings, records with a staff record attached, and the findings of a
// Verify as a list.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_TaxItemImpl.h"
#include "f_NsrItemImpl.h"

namespace kv::test {

class TFakeTaxItemEnv : public TTaxItemEnv {
public:
    Currency MonthlyBasicDeduction() override { return BasicDeduction; }
    Currency BasicDeductionOf(const std::string&) override { return 5000; }
    Currency HousingFundCap(const std::string&) override { return HousingCap; }
    Currency AnnuityCap(const std::string&) override { return AnnuityCapValue; }
    Currency AnnualAverageWage() override { return AverageWage; }
    Currency MaxMonthlyRent() override { return 1500; }
    bool Setting(TYKYJSetting s) override {
        switch (s) {
            case TYKYJSetting::CheckZFGJJSX: return CheckZFGJJSX;
            case TYKYJSetting::CXGJJYXKC: return CXGJJYXKC;
            case TYKYJSetting::CheckNJSX: return CheckNJSX;
            case TYKYJSetting::CXNJYXKC: return CXNJYXKC;
        }
        return false;
    }
    int AgentNJBABZ() override { return NJBABZ; }
    std::string BusinessSDYF() override { return SDYF; }
    std::string BusinessKJYF() override { return KJYF; }
    std::string DeclareSDYF() override { return SDYF; }
    Currency SyylbxCeiling() override { return 1000; }
    TEmploymentCodes EmploymentCodes() override { return {}; }
    std::string EmploymentTypeName(const std::string& code) override {
        if (code == "10") return "雇员";
        if (code == "21") return "保险营销员";
        if (code == "22") return "证券经纪人";
        if (code == "23") return "实习学生（全日制学历教育）";
        return {};
    }
    TPersonDeductionCase PersonDeductionCase(int, const std::string& nsrid, int year) override {
        ++CaseQuestions;
        auto it = Cases.find(nsrid + "/" + std::to_string(year));
        return it == Cases.end() ? TPersonDeductionCase{} : it->second;
    }

    Currency BasicDeduction = Currency(5000);
    Currency HousingCap = Currency(3000), AnnuityCapValue = Currency(2000), AverageWage = Currency(80000);
    bool CheckZFGJJSX = false, CXGJJYXKC = false, CheckNJSX = false, CXNJYXKC = false;
    int NJBABZ = 1;
    std::string SDYF = "202103", KJYF = "202103";
    // By "nsrid/year".
    std::map<std::string, TPersonDeductionCase> Cases;
    int CaseQuestions = 0;
};

struct TFinding {
    std::string Prop, Msg, Type, RowId;
    bool Confirm = false;
};

inline std::vector<TFinding> Findings(IARU_YKYJ_TaxItem& item) {
    std::vector<TFinding> out;
    if (item.GetErrorMsg().empty()) return out;
    for (const auto& e : nlohmann::json::parse(item.GetErrorMsg()))
        out.push_back({e.value("PropName", ""), e.value("ErrorMsg", ""), e.value("Type", ""), e.value("RowId", ""),
                       e.contains("HintConfirm")});
    return out;
}

inline std::vector<std::string> Messages(IARU_YKYJ_TaxItem& item) {
    std::vector<std::string> out;
    for (const TFinding& f : Findings(item)) out.push_back(f.Msg);
    return out;
}

// Pure record tests: the host's common functions, a fake environment.
class YKYJRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartLinkedModules();
        SetTaxItemEnv(&env);
    }
    void TearDown() override { SetTaxItemEnv(nullptr); }

    // A record of the kind with a staff record attached, month 202103.
    template <class T>
    IPtr<T> Make(const std::string& sdxm, Currency sre = Currency()) {
        IPtr<T> item = New<T>();
        item->SetSDXM(sdxm);
        item->SetSDYF("202103");
        item->SetSRE(sre);
        item->SetQSRQ(TDate(EncodeDate(2021, 3, 1)));
        item->SetZZRQ(TDate(EncodeDate(2021, 3, 31)));
        staff = New<TNsrItem>();
        staff->SetNSRID("P1");
        staff->SetXM("张三");
        item->SetNsr(staff.get());
        return item;
    }

    TFakeTaxItemEnv env;
    IPtr<TNsrItem> staff;
};

}  // namespace kv::test
