// What the pre-filing check tests share: a scratch installation with the
// agent in month 202103, persons of the staff register written as a test
// needs them, income rows put straight into the tables, and a declaration
// manager of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HostApi.h"
#include "TestInstallation.h"
#include "f_ARU_YKYJ_Check_DeclareData.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_RecordMark.h"
#include "f_BusinessIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

constexpr const char* kMonth = "202103";

struct TPerson {
    const char* NSRID;
    const char* XM;
    const char* ZZHM;
    int RZSGLX = 10;
    const char* ZZLX = "201";
    const char* Archive = "A1";  // ZRRDZDAH; empty: never submitted
    const char* Hired = "2021-01-01";
    const char* Left = "";
    int NSRZT = 0;
};

class DeclareCheck : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = StartedForAgent(7);
        install_->Hub()->GetKjywrInfo()->SetKJYWRBM("91110000MA01XYZ12K");
        Months(kMonth, kMonth);
        manager_ = New<TYKYJDeclareManager>();
        manager_->SetSDYF(kMonth);
    }
    void TearDown() override {
        manager_ = nullptr;
        install_.reset();
    }

    static void Months(const std::string& sdyf, const std::string& kjyf) {
        GetGlobalSystemBusinessInfo()->SetSDYF(sdyf);
        GetGlobalSystemBusinessInfo()->SetKJYF(kjyf);
    }
    // Writes the persons and has the staff service load the register anew.
    void Staff(std::initializer_list<TPerson> persons) {
        for (const TPerson& p : persons) StoredPerson(p);
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    }
    // A person in the table alone: the staff service does not know them.
    void StoredPerson(const TPerson& p) {
        install_->Exec(Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ, "
                              "LZRQ, SBZT, SFKCJCFY, ZRRDZDAH) VALUES (7, '%s', '%s', '%s', '%s', '156', %d, %d, '%s', "
                              "'%s', 2, 1, '%s')",
                              {p.NSRID, p.ZZLX, p.ZZHM, p.XM, p.RZSGLX, p.NSRZT, p.Hired, p.Left, p.Archive}));
    }
    // A row of the month, with the id the managers give where the table
    // keeps one; columns and values add further ones.
    void Row(const std::string& table, const std::string& nsrid, const std::string& sdxm, int gxbz = 0,
             std::string columns = "", std::string values = "", const std::string& sdyf = kMonth) {
        if (table == "ARU_YKYJ_GZXJB" || table == "ARU_YKYJ_FGZXJB") {
            columns += std::string(columns.empty() ? "" : ", ") + "WYID";
            values += (values.empty() ? "" : ", ") + QuotedSQL(NewMarkedWYID());
        }
        install_->Exec(Format("INSERT INTO %s (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, GXBZ%s) VALUES "
                              "(7, '%s', '2021-03-01', '2021-03-31', '%s', '%s', '%s', 1000, %d%s)",
                              {table, columns.empty() ? "" : ", " + columns, nsrid, sdyf, sdxm, sdyf, gxbz,
                               values.empty() ? "" : ", " + values}));
    }
    IPtr<TYKYJDeclareDataChecker> Checker(IPtr<IARU_DeclareInfo> record = nullptr) {
        return New<TYKYJDeclareDataChecker>(TDeclareCheckScope{kMonth, record, manager_.get()});
    }
    static std::string Message(TYKYJDeclareDataChecker& c) { return c.GetLastError()->GetErrorMsg(); }
    // The text of a message file the error names (code 2).
    static std::string FileText(IErrorInfo& error) {
        EXPECT_EQ(error.GetErrorCode(), 2) << error.GetErrorMsg();
        return error.GetErrorCode() == 2 ? GbkToUtf8(LoadStringFromFile(error.GetErrorMsg())) : std::string();
    }
    static bool Logged(const std::string& text) {
        for (const std::string& line : kvhost::RecentLogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<TYKYJDeclareManager> manager_;
};

// Persons most tests use: residents with identity cards, submitted.
inline const TPerson kZhang{"P1", "张三", "110105194912310025"};
inline const TPerson kLi{"P2", "李四", "110105194912310041"};

inline std::string Line(const TPerson& p, const char* type = "居民身份证") {
    return Format("姓名【%s】证件类型【%s】证件号码【%s】", {p.XM, type, p.ZZHM});
}

}  // namespace kv::test
