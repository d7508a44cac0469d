// The business-operation payment service against the loopback simulator:
// the agent's investors in the staff register (NSRID "T<i>", archive
// number "DA<i>"), their filed returns in ARU_SCJY_SBZB, and the peer's
// side of the same investors seeded per test.
#pragma once

#include <string>

#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "TaxSimPayment.h"
#include "TaxSimScjyPay.h"
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

using taxsim::json;

inline constexpr int kPayAgent = 7;
inline constexpr const char* kOfficeA = "13302010000";
inline constexpr const char* kOfficeB = "13302020000";

inline std::string InvestorId(int i) { return "T" + IntToStr(i); }
inline std::string ArchiveNo(int i) { return "DA" + IntToStr(i); }
inline std::string IdNumber(int i) { return Format("1101051949%08d", {i}); }
inline std::string InvestorName(int i) { return "投资者" + IntToStr(i); }
// The filed return of investor i: SBXH "SB<i>", YBLSH "LS<i>".
inline std::string Serial(int i) { return "SB" + IntToStr(i); }
inline std::string FlowNo(int i) { return "LS" + IntToStr(i); }

class ScjyPayTest : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        taxsim::RegisterPaymentHandlers(sim_);
        taxsim::RegisterScjyPayHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(kPayAgent);
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        manager_ = New<TSCJYTaxPayManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }

    // Investors from..to in the staff register, the staff list reloaded.
    void Staff(int from, int to, const std::string& zzhm = "") {
        for (int i = from; i <= to; ++i)
            install_->Exec(FormatSQL("INSERT OR REPLACE INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, "
                                     "RZSGLX, NSRZT, SBZT, ZRRDZDAH) VALUES (%d, %q, '201', %q, %q, %q, '156', 10, 0, 2, %q)",
                                     {kPayAgent, InvestorId(i), zzhm.empty() ? IdNumber(i) : zzhm, InvestorName(i),
                                      IntToStr(i), ArchiveNo(i)}));
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    }
    // Investor i's return of the period in declaration state sbzt.
    void Filed(int i, int sbzt = 4, const std::string& from = "2023-01-01", const std::string& to = "2023-03-31",
               int bblb = 1) {
        install_->Exec(FormatSQL("INSERT INTO ARU_SCJY_SBZB (KJYWRID, NSRID, SKSSQQ, SKSSQZ, BBLB, SBLX, SBZT, SBCS, "
                                 "SBXH, YBLSH, SFCF) VALUES (%d, %q, %q, %q, %d, 0, %d, 1, %q, %q, '0')",
                                 {kPayAgent, InvestorId(i), from, to, bblb, sbzt, Serial(i), FlowNo(i)}));
    }
    // The peer's agreement of an office for investor i.
    static json AgreementSeed(int i, const std::string& office, const std::string& uuid, const std::string& bank = "工商银行") {
        json a = {{"djxh", "DJ" + IntToStr(i)}, {"skssswjgDm", office},   {"sfxyh", "XY-" + uuid},
                  {"yhhbDm", "102"},            {"yhhbMc", bank},         {"yhyywdDm", "102331"},
                  {"xzqhszDm", "330201"},       {"qsyhhh", "102290"},     {"khyhhh", "102290000"},
                  {"jkzh", "6222" + IntToStr(i)}, {"jkzhmc", InvestorName(i)}, {"sfxyztDm", "02"},
                  {"sfxyyzxx", "验证通过"},     {"sfxyyztgRq", "2020-01-02"}, {"pkbz", "N"},
                  {"sjtbSj", "2023-04-01 08:00:00"}};
        if (!uuid.empty()) a["sfxydjuuid"] = uuid;
        return a;
    }
    // An arrears entry of investor i's return.
    static json Entry(int i, const std::string& ybtskxh, const std::string& ybtye, const std::string& znj,
                      const std::string& office = kOfficeA, const std::string& skzl = "10") {
        return {{"sbxh", Serial(i)}, {"ybtskxh", ybtskxh}, {"ybtye", ybtye}, {"znj", znj},
                {"skzlDm", skzl},    {"skssswjgDm", office}};
    }
    static json Investor(int i, json entries, json agreements = json::array()) {
        return {{"nsrdah", ArchiveNo(i)},
                {"zjlxdm", "201"},
                {"zjhm", IdNumber(i)},
                {"xm", InvestorName(i)},
                {"gjdqdm", "156"},
                {"returns", json::array({{{"sbxh", Serial(i)}, {"yblsh", FlowNo(i)}, {"entries", entries}}})},
                {"agreements", agreements}};
    }
    void Peer(const json& investors) {
        std::string error;
        ASSERT_TRUE(taxsim::SeedScjyPayment(sim_, kDjxh, investors, &error)) << error;
    }
    void Script(const json& entry) {
        std::string error;
        json e = entry;
        e["djxh"] = kDjxh;
        e["code"] = "NM004";
        ASSERT_TRUE(taxsim::ScriptNext(sim_, e, &error)) << error;
    }
    // The peer's entries of investor i's return.
    json PeerEntries(int i) {
        return taxsim::ScjyPayment(sim_, kDjxh)["investors"][ArchiveNo(i)]["returns"][0]["entries"];
    }

    IPtr<ISCJYTaxPayItems> Load(std::initializer_list<int> options = {0, 1}, const std::string& from = "",
                                const std::string& to = "") {
        IPtr<ISCJYTaxPayCondition> c = manager_->NewTaxPayCondition();
        c->SetLoadOptions(MakeIntArray(options).get());
        c->SetSKSSQQ(from);
        c->SetSKSSQZ(to);
        IPtr<ISCJYTaxPayItems> items;
        EXPECT_EQ(manager_->LoadTaxPayItems(items, c.get(), nullptr), 0) << Error();
        return items;
    }
    // Investors 1..n in the assessment of 2023Q1, the first under its own
    // name when one is given.
    void Assessed(int n, const std::string& firstName = "") {
        IPtr<IHDXXManager> levy = HDXXManager();
        IPtr<IHDXXTZZItems> list = levy->NewHDXXTZZItems();
        for (int i = 1; i <= n; ++i) {
            IPtr<IHDXXTZZItem> t = levy->NewHDXXTZZItem();
            t->SetNSRID(InvestorId(i));
            t->SetXM(i == 1 && !firstName.empty() ? firstName : InvestorName(i));
            t->SetZZLX("201");
            t->SetZZHM(IdNumber(i));
            list->Add(t.get());
        }
        IPtr<IHDXXQYItem> qy = levy->NewHDXXQYItem();
        qy->SetQYLX(1);
        ASSERT_EQ(HDXXSetUp()->SetUpHDXX("2023-01-01", "2023-03-31", qy.get(), list.get()), 0);
    }
    std::vector<json> Sent(const std::string& path) {
        std::vector<json> out;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path == path) out.push_back(BodyOf(r));
        return out;
    }
    std::string Preferred(int i) {
        return install_->Value(FormatSQL("SELECT PZVALUE FROM USERPZB WHERE KJYWRID=%d AND PZMC='SCJYSFXYDJUUID' AND "
                                         "PZLX=%q",
                                         {kPayAgent, InvestorId(i)}));
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    static IPtr<ISCJYTaxPayItem> At(ISCJYTaxPayItems& items, int i) { return items.GetItems(i); }

    IPtr<TSCJYTaxPayManager> manager_;
};

}  // namespace kv::test
