// The payment manager against the loopback simulator's payment ledger: the
// agent's filed YKYJ declarations stored locally with their SBXH, the
// ledger's arrears seeded for them, an agreement downloaded, and NM002
// answered as each test sets it per SBXH.
#pragma once

#include <map>
#include <string>

#include "NetTestUtil.h"
#include "PaymentTestEnv.h"
#include "TaxSimPayment.h"
#include "f_TaxPayYLImpl.h"

namespace kv::test {

using taxsim::json;

class PaymentCloud : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterPaymentHandlers(sim_);
        sim_.Register("NM002", [this](const taxsim::TRequest& r, taxsim::TAgent&) {
            const auto it = results_.find(r.Body.value("sbxh", ""));
            if (it == results_.end()) return taxsim::Failure("10046", "未查询到申报记录。");
            json answer = taxsim::Success();
            answer["data"] = it->second;
            return answer;
        });
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        Started(hub_->GetJsonNetManager());
        hub_->GetKjywrInfo()->SetKJYWRID(kPayAgent);
        rows_ = std::make_unique<TPaymentRows>(*install_);
        manager_ = New<TTaxPayG3Manager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        rows_.reset();
        NetTest::TearDown();
    }

    // A YKYJ declaration of the month with its serial number and head count.
    void Declaration(const std::string& wysbh, const std::string& sdyf, int sbbz, int sbfkbz, int kkfkbz,
                     const std::string& sbxh, int sbrs = 3, int sybz = 1) {
        rows_->Declaration(wysbh, sdyf, sbbz, sbfkbz, kkfkbz);
        install_->Exec(Format("UPDATE ARU_YKYJ_SBZB SET SBXH='%s', SBRS=%d, SYBZ=%d WHERE WYSBH='%s'",
                              {sbxh, sbrs, sybz, wysbh}));
    }
    std::string Declared(const std::string& column, const std::string& wysbh) {
        return rows_->Declared(column, wysbh);
    }
    // Arrears lines of the ledger, each over the defaults (zsSbxh required).
    void Owes(const json& lines) {
        std::string error;
        ASSERT_TRUE(taxsim::SeedPaymentControl(sim_, "arrears", {{"djxh", kDjxh}, {"lines", lines}}, &error)) << error;
    }
    // The main-tax line of a declaration.
    static json MainLine(const std::string& sbxh, const std::string& ybtye, const std::string& znj = "0.00") {
        return {{"zsSbxh", sbxh}, {"sbxh", sbxh}, {"skzlDm", "10"}, {"ybtskxh", "1"},
                {"ybtye", ybtye}, {"znj", znj},   {"skssqq", "2023-01-01"}, {"skssqz", "2023-01-31"}};
    }
    static json AgreementSeed() {
        return {{"sfxydjuuid", "U-1"},   {"djxh", kDjxh},          {"skssswjgDm", "13302000000"}, {"sfxyh", "XY-1"},
                {"yhhbDm", "102"},       {"yhhbMc", "工商银行"},   {"yhyywdDm", "102331"},        {"xzqhszDm", "330201"},
                {"qsyhhh", "102290"},    {"khyhhh", "102290000"},  {"jkzh", "6222001"},           {"jkzhmc", "宁波测试有限公司"},
                {"sfxyztDm", "02"},      {"sfxyyzxx", "验证通过"}, {"sfxyyztgRq", "2020-01-02"},  {"pkbz", "N"}};
    }
    IPtr<ITaxPayG3XYItem> Agreement() {
        std::string error;
        EXPECT_TRUE(taxsim::SeedAgreements(sim_, kDjxh, json::array({AgreementSeed()}), &error)) << error;
        IPtr<ITaxPayG3XYItems> items;
        EXPECT_EQ(manager_->DownLoadXY(items, nullptr), 0) << Error();
        IPtr<ITaxPayG3XYItem> a;
        if (items) items->GetItem(0, a);
        return a;
    }
    IPtr<ITaxPayG3PCQueryCondition> Period(const std::string& from, const std::string& to) {
        IPtr<ITaxPayG3PCQueryCondition> c = manager_->NewPCQueryCondition();
        c->SetSDYF_Q(from);
        c->SetSDYF_Z(to);
        return c;
    }
    // The period's arrears as the payment views get them.
    IPtr<ITaxPayG3PCItems> Arrears(const std::string& from, const std::string& to) {
        IPtr<ITaxPayG3PCItems> items;
        EXPECT_EQ(manager_->DownLoadMX(items, Period(from, to).get(), nullptr), 0) << Error();
        return items;
    }
    // A batch that pays by voucher (no SBXH).
    static IPtr<ITaxPayG3PCItem> VoucherBatch(ITaxPayG3PCItems& items, const std::string& wysbh,
                                              const std::string& sdyf) {
        IPtr<ITaxPayG3PCItem> b;
        items.AddNew(b);
        b->SetWYSBH(wysbh);
        b->SetYZPZXH("YZ-" + wysbh);
        b->SetSDYF(sdyf);
        b->SetBBLB(kReportCodeYKYJ);
        return b;
    }
    static IPtr<ITaxPayG3PCItem> At(ITaxPayG3PCItems& items, int i) {
        IPtr<ITaxPayG3PCItem> b;
        items.GetItem(i, b);
        return b;
    }
    // NM002's data for the declaration: what is left and the voucher states.
    void Answers(const std::string& sbxh, const std::string& ybtye, std::initializer_list<const char*> states) {
        json list = json::array();
        for (const char* s : states) list.push_back({{"jsztDm", s}});
        results_[sbxh] = {{"sbxh", sbxh}, {"ybtye", ybtye}, {"spList", list}};
    }
    // The one UnionPay payment record of the month's arrears (nil, failing
    // the test, when there is not exactly one).
    static IPtr<ITaxPayYLJkxxItem> OnlyUnionPayRecord(TTaxPayYLManager& unionPay) {
        IPtr<ITaxPayYLJkxxItems> records;
        EXPECT_EQ(unionPay.DownLoadQsxx(records, nullptr), 0) << unionPay.GetLastError()->GetErrorMsg();
        IPtr<ITaxPayYLJkxxItem> record;
        if (records && records->GetCount() == 1) records->GetItem(0, record);
        EXPECT_TRUE(record) << "one record of the month's arrears";
        return record;
    }
    // The bodies the simulator received on the path, in order.
    std::vector<json> Sent(const std::string& path) {
        std::vector<json> out;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path == path) out.push_back(BodyOf(r));
        return out;
    }
    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (const taxsim::TReceived& r : sim_.Received()) out.push_back(r.Path);
        return out;
    }
    std::string Stored(const std::string& column, const std::string& wysbh) {
        return install_->Value(Format("SELECT %s FROM JKZB WHERE WYSBH='%s'", {column, wysbh}));
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    int ErrorCode() { return manager_->GetLastError()->GetErrorCode(); }
    std::string LastLog() { return install_->Value("SELECT CZNR FROM RZB ORDER BY rowid DESC LIMIT 1"); }

    std::map<std::string, json> results_;
    std::unique_ptr<TPaymentRows> rows_;
    IPtr<TTaxPayG3Manager> manager_;
};

}  // namespace kv::test
