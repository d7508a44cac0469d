// A scratch installation with the demo agent's staff for the deduction
// import's tests, workbooks built as the reader hands them over, and the
// names the dictionaries give the codes the sheets carry.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "HostApi.h"
#include "UI/HeadlessUI.h"
#include "TestInstallation.h"
#include "f_CodeDictIntf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"
#include "f_ZXFJKC_ExcelPair.h"

namespace kv::test {

inline constexpr int kImportAgent = 7;

// A resident ID number of the birth date ("yyyymmdd") with its check digit.
inline std::string ResidentId(const std::string& birth, const std::string& seq = "123") {
    const std::string body = "110101" + birth + seq;
    static const int w[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (body[size_t(i)] - '0') * w[i];
    return body + "10X98765432"[sum % 11];
}

inline std::string NameOf(const IPtr<IBaseCodeDict>& dict, const std::string& code) {
    return dict->GetNameByCode(code).Text();
}

// The first code of a dictionary.
inline std::string FirstCode(const IPtr<IBaseCodeDict>& dict) {
    std::string list = dict->GetCodeList();
    for (char& c : list)
        if (c == '\r' || c == '\n' || c == ';') c = ',';
    const size_t end = list.find(',');
    return end == std::string::npos ? list : list.substr(0, end);
}

class ImportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>();
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(kImportAgent);
        SetYear("2024");
        kvhost::ClearUIRecords();
    }
    void TearDown() override { install_.reset(); }

    void SetYear(const std::string& year) { GetGlobalSystemBusinessInfo()->SetSDYF(year + "01"); }

    // An employee in the register; its ID number. The register is read at
    // the first import, so a test adds its staff before.
    std::string Employee(const std::string& nsrid, const std::string& xm, const std::string& birth = "19900101",
                         int rzsglx = 10, int nsrzt = 0) {
        const std::string zzhm = ResidentId(birth, nsrid.substr(nsrid.size() - 3));
        install_->Exec(FormatSQL("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, XM, ZZLX, ZZHM, RZSGLX, NSRZT) VALUES "
                                 "(%d, %q, %q, %q, '201', %q, %d, %d)",
                                 {kImportAgent, nsrid, "G" + nsrid, xm, zzhm, rzsglx, nsrzt}));
        return zzhm;
    }

    std::string ResidentName() { return NameOf(GetCodeDictService()->GetZZLXCodeDict(), "201"); }

    // A workbook of the template's sheets with the front page of the year
    // and person filled in.
    TMyExcel Book(const std::string& zzhm, const std::string& year = "2024", const std::string& file = "a.xlsx") {
        TMyExcel b;
        const char* names[] = {"填报说明", "首页", "子女教育支出", "继续教育支出", "住房贷款利息支出",
                               "住房租金支出", "赡养老人支出", "大病医疗", "婴幼儿照护费用"};
        b.SheetCount = 9;
        for (int i = 0; i < 9; ++i) b.SheetNames[size_t(i)] = names[i];
        b.FileName = file;
        Put(b, "首页", 3, 0, year);
        Put(b, "首页", 3, 1, ResidentName());
        Put(b, "首页", 9, 1, zzhm);
        Put(b, "首页", 3, 5, "无");
        return b;
    }

    static void Put(TMyExcel& b, const std::string& sheet, int col, int row, const std::string& text) {
        for (int i = 0; i < b.SheetCount && i < kImportSheets; ++i)
            if (b.SheetNames[size_t(i)] == sheet) {
                b.Sheets[size_t(i)].Put(col, row, text);
                return;
            }
        ADD_FAILURE() << "no sheet " << sheet;
    }

    // A rent row from..to in the first detail row.
    void Rent(TMyExcel& b, const std::string& from, const std::string& to) {
        IPtr<ICodeDictService> d = GetCodeDictService();
        Put(b, "住房租金支出", 2, 3, NameOf(d->GetZFZJDKJECodeDict(), FirstCode(d->GetZFZJDKJECodeDict())));
        Put(b, "住房租金支出", 3, 3, NameOf(d->GetCZFLXCodeDict(), FirstCode(d->GetCZFLXCodeDict())));
        Put(b, "住房租金支出", 4, 3, "房东甲");
        Put(b, "住房租金支出", 7, 3, "某路1号");
        Put(b, "住房租金支出", 9, 3, from);
        Put(b, "住房租金支出", 10, 3, to);
    }

    // A housing loan of the first house (certificate 证001), its first
    // repayment on the date; the house's address only where one is given.
    void Loan(TMyExcel& b, const std::string& firstRepayment = "2010-05-20", const std::string& address = "") {
        IPtr<ICodeDictService> d = GetCodeDictService();
        Put(b, "住房贷款利息支出", 1, 2, "是");
        if (!address.empty()) Put(b, "住房贷款利息支出", 2, 1, address);
        Put(b, "住房贷款利息支出", 3, 2, NameOf(d->GetFWZSLXCodeDict(), FirstCode(d->GetFWZSLXCodeDict())));
        Put(b, "住房贷款利息支出", 5, 2, "证001");
        Put(b, "住房贷款利息支出", 7, 2, "否");
        Put(b, "住房贷款利息支出", 1, 4, NameOf(d->GetDKFSCodeDict(), "2"));
        Put(b, "住房贷款利息支出", 3, 4, "某银行");
        Put(b, "住房贷款利息支出", 4, 4, "HT001");
        Put(b, "住房贷款利息支出", 5, 4, firstRepayment);
        Put(b, "住房贷款利息支出", 7, 4, "360");
    }

    // A parent of the taxpayer born on the date ("yyyy-mm-dd").
    void Parent(TMyExcel& b, const std::string& born, const std::string& onlyChild = "是",
                const std::string& amount = "") {
        IPtr<ICodeDictService> d = GetCodeDictService();
        Put(b, "赡养老人支出", 2, 1, onlyChild);
        Put(b, "赡养老人支出", 6, 1, amount);
        Put(b, "赡养老人支出", 1, 4, "父亲甲");
        Put(b, "赡养老人支出", 2, 4, ResidentName());
        std::string digits = born;
        digits.erase(std::remove(digits.begin(), digits.end(), '-'), digits.end());
        Put(b, "赡养老人支出", 3, 4, ResidentId(digits, "771"));
        Put(b, "赡养老人支出", 5, 4, NameOf(d->GetRelationShipCodeDict(), d->GetRelationShipCodeDict()->GetParentsCode()));
        Put(b, "赡养老人支出", 6, 4, born);
    }

    std::string Value(const std::string& sql) { return install_->Value(sql); }

    std::unique_ptr<TTestInstallation> install_;
};

}  // namespace kv::test
