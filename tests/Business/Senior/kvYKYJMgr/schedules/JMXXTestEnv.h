// What the reduction-schedule tests share: a scratch installation of one
// income month with four employees, a reduction dictionary of their own,
// income rows with reduction amounts and exempt incomes, stored schedule
// lines, and the summaries and lines the tests hand to the manager.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_JMXXItemImpl.h"
#include "f_ARU_YKYJ_JMXXMgrImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

constexpr int kJMAgent = 7;
inline const char* kDisabledMatter = "SXA031900783";
inline const char* kDisabledNature = "0005049901";
inline const char* kOtherMatter = "SXA031901111";
inline const char* kExemptMatter = "SXA031999998";
inline const char* kExemptNature = "0005129998";

// Reductions (jmlx "1") and exempt incomes (jmlx "2") of the wage group and
// of author's remuneration; the other reduction has seven natures, one of
// them valid only in 2019.
inline std::string ReductionDictionary() {
    using json = nlohmann::json;
    const auto nature = [](const std::string& code, const std::string& name, const char* to = "9999-12-31") {
        return json{{"jmxzdm", code}, {"jmxzmc", name}, {"yxbz", "Y"}, {"yxqq", "2019-01-01"}, {"yxqz", to}};
    };
    json others = json::array();
    for (int i = 1; i <= 6; ++i) others.push_back(nature("000501990" + std::to_string(i), "其他减征性质" + std::to_string(i)));
    others.push_back(nature("0005019907", "已停用的减征性质", "2019-12-31"));
    const auto matter = [](const char* code, const char* name, const char* kind, const char* item, json natures) {
        return json{{"jmsxdm", code}, {"jmsxmc", name}, {"jmlx", kind}, {"sdxmdm", item}, {"jmxzLb", natures}};
    };
    const json disabled = json::array({nature(kDisabledNature, "《中华人民共和国个人所得税法》第五条第一项")});
    return json{{"jmxxLb",
                 json::array({matter(kDisabledMatter, "残疾、孤老、烈属减征个人所得税", "1", "0100", disabled),
                              matter(kOtherMatter, "其他减征个人所得税", "1", "0100", others),
                              matter(kDisabledMatter, "残疾、孤老、烈属减征个人所得税", "1", "0400", disabled),
                              matter(kExemptMatter, "其他免税收入", "2", "0100",
                                     json::array({nature(kExemptNature, "其他免税性质")})),
                              matter("SXA031999999", "稿酬所得免税", "2", "0500",
                                     json::array({nature("0005129999", "稿酬所得免征部分")}))})}}
        .dump();
}

class JMXXTest : public ::testing::Test {
protected:
    void SetUp() override { Start("202103"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        manager_ = nullptr;
        install_.reset();
    }

    // A fresh installation whose income month is sdyf, the dictionary and
    // staff in place, and the facade's manager.
    void Start(const std::string& sdyf) {
        manager_ = nullptr;
        install_.reset();
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       "STARTTYPE=1;SDYF=" + sdyf);
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(kJMAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF(sdyf);
        GetGlobalSystemBusinessInfo()->SetKJYF(sdyf);
        sdyf_ = sdyf;
        SealDictionary(ReductionDictionary());
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ, SBFS, SFCJ, NSRSBH) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '156', 10, 0, '2019-01-01', 1, '0', 'S1'),"
            "(7, 'P2', '201', '110105194912310041', '李四', '156', 10, 0, '2019-01-01', 1, '1', 'S2'),"
            "(7, 'P3', '201', '110105194912310068', '王五', '156', 10, 0, '2019-01-01', 2, '0', 'S3'),"
            "(7, 'P4', '201', '110105194912310084', '赵六', '156', 10, 1, '2019-01-01', 1, '0', 'S4')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        manager_ = GetYKYJCategoryManager()->GetJMXXManager();
        ASSERT_TRUE(manager_);
        if (!dir_.empty()) {  // a second Start of the test leaves no folder behind
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
        dir_ = std::filesystem::temp_directory_path() / ("kv_jmxx_" + TGUID::NewGUID().ToString());
        std::filesystem::create_directories(dir_);
    }
    void SealDictionary(const std::string& text) {
        const std::string plain = install_->File("jmxxyh.json");
        SaveStringToFile(text, plain);
        ASSERT_TRUE(GetBaseFuncs()->SealFile(plain, install_->AppFolder() + "Configs/JMXXYH.dat", 0,
                                             install_->Hub()->GetDataFileKey()));
        ASSERT_EQ(GetJMXXYHCodeDict()->UpdateDict(0), 0);
    }
    // The disabled-person ceiling of the month's rule (the rules the
    // parameter dictionary reads before it, empty).
    void Ceiling(const char* amount) {
        const auto issue = [&](const char* rule, const std::string& text) {
            install_->Exec(FormatSQL(
                "INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES (%q, %d, %q, '2020-01-01')",
                {rule, kJMAgent, text}));
        };
        for (const char* rule : {"pjgzxxGz", "gjjxxGz", "njxxGz"}) issue(rule, "{}");
        issue("cjrjmsxGz",
              std::string(R"({"jmsxLb":[{"yxqq":"2019-01-01","yxqz":"2099-12-31","jmsx":")") + amount + "\"}]}");
        ASSERT_EQ(GetZHCSCodeDict()->UpdateDict(0), 0) << GetZHCSCodeDict()->GetErrorInfo()->GetErrorMsg();
    }

    // An income row of the month (the wage table, or another).
    void Income(const char* nsrid, const char* sdxm, const char* jmse, const char* mssd,
                const char* table = "ARU_YKYJ_GZXJB") {
        install_->Exec(Format("INSERT INTO %s (KJYWRID, NSRID, SDYF, SDXM, KJYF, SRE, JMSE, MSSD, GXBZ, WYID) VALUES "
                              "(7, '%s', '%s', '%s', '%s', 10000, %s, %s, 1, '%s')",
                              {table, nsrid, sdyf_, sdxm, sdyf_, jmse, mssd, TGUID::NewGUID().ToString()}));
    }
    void Stored(const char* nsrid, const char* sdxm, int jmfs, const char* jmsx, const char* jmxz, const char* jmje) {
        install_->Exec(Format("INSERT INTO ARU_YKYJ_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                              "VALUES (7, '%s', '%s', '%s', '%s', '%s', %s, %d, 0)",
                              {nsrid, sdyf_, sdxm, jmsx, jmxz, jmje, jmfs}));
    }
    // The stored lines as "NSRID/SDXM/JMFS/JMSX/JMXZ/JMJE" in a fixed order.
    std::vector<std::string> StoredLines() {
        std::vector<std::string> out;
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT NSRID || '/' || SDXM || '/' || JMFS || '/' || JMSX || '/' || JMXZ || '/' || "
                               "printf('%.2f', JMJE) FROM ARU_YKYJ_JMMXB ORDER BY NSRID, SDXM, JMFS, JMSX, JMXZ"));
        for (; !q->Eof(); q->Next()) out.push_back(q->GetFields()->GetField(0)->GetAsString());
        return out;
    }

    static IPtr<INsrItem> Person(const std::string& nsrid) {
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        const int i = staff->IndexOfNSRID(nsrid);
        return i < 0 ? nullptr : staff->GetNsrItem(i);
    }
    static Currency Money(const std::string& text) {
        Currency c;
        EXPECT_TRUE(Currency::TryParse(text, c)) << text;
        return c;
    }
    // A line of the person for the summary's item and mode.
    IPtr<IARU_YKYJ_JMItem> Line(IARU_YKYJ_JMSummary& s, const std::string& jmsx, const std::string& jmxz,
                                const std::string& jmje) {
        IPtr<IARU_YKYJ_JMItem> l = manager_->NewJMItem();
        l->SetKJYWRID(kJMAgent);
        l->SetNsrItem(s.GetNsrItem().get());
        l->SetNSRID(s.GetNSRID());
        l->SetSDYF(s.GetSDYF());
        l->SetSDXM(s.GetSDXM());
        l->SetJMFS(s.GetJMFS());
        l->SetJMSX(jmsx);
        l->SetJMXZ(jmxz);
        l->SetJMJE(Money(jmje));
        s.GetJMItems()->Add(l.get());
        return l;
    }
    // A summary of the person not taken from any list.
    IPtr<IARU_YKYJ_JMSummary> Summary(const std::string& nsrid, const std::string& sdxm, int32_t jmfs,
                                      const std::string& jmje) {
        IPtr<IARU_YKYJ_JMSummary> s = manager_->NewJMSummary();
        s->SetKJYWRID(kJMAgent);
        s->SetNsrItem(Person(nsrid).get());
        s->SetNSRID(nsrid);
        s->SetSDYF(sdyf_);
        s->SetSDXM(sdxm);
        s->SetJMFS(jmfs);
        s->SetJMJE(Money(jmje));
        return s;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    int Code() { return manager_->GetLastError()->GetErrorCode(); }
    // The report file of a code-2 answer, in the text the views show.
    std::string Report() {
        EXPECT_EQ(Code(), 2) << Error();
        const std::string file = Error();
        EXPECT_NE(file.find(".~tmp"), std::string::npos) << file;
        return GbkToUtf8(LoadStringFromFile(file));
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<IARU_YKYJ_JMXXManager> manager_;
    std::string sdyf_;
    std::filesystem::path dir_;
};

}  // namespace kv::test
