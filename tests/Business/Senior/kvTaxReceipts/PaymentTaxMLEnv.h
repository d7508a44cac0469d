// The payment manager over the TaxML file channel against the simulator's
// acceptance service: YKYJ declarations that go by that channel (SYBZ 0)
// stored locally, their returns seeded at the simulator, the data part
// zipped and enciphered as the installation does it, and the answer
// documents the tests write themselves.
#pragma once

#include <filesystem>
#include <string>

#include "PaymentCloudEnv.h"
#include "TaxMLCodec.h"

namespace kv::test {

class PaymentTaxML : public PaymentCloud {
protected:
    void SetUp() override {
        PaymentCloud::SetUp();
        work_ = std::filesystem::path(install_->Root()) / "simwork";
        sim_.SetTaxMLCodec(InstallationCodec(*hub_, work_));
        taxml_ = Started(hub_->GetNetManager());
    }
    void TearDown() override {
        taxml_ = nullptr;
        PaymentCloud::TearDown();
    }

    // A YKYJ declaration that goes by the file channel.
    void FileDeclaration(const std::string& wysbh, const std::string& sdyf, int kkfkbz = 0, int sbbz = 2,
                         int sbfkbz = 3) {
        Declaration(wysbh, sdyf, sbbz, sbfkbz, kkfkbz, "", 3, 0);
    }
    // A return of the simulator's file channel, its lines over the defaults.
    static json Return(const std::string& wysbh, const std::string& sdyf, const std::string& yzpzxh,
                       const json& lines) {
        return {{"wysbh", wysbh}, {"sdyf", sdyf}, {"yzpzxh", yzpzxh}, {"lines", lines}};
    }
    void Seed(const json& request) {
        json r = request;
        r["djxh"] = kDjxh;
        std::string error;
        ASSERT_TRUE(taxsim::SeedPaymentControl(sim_, "filereturns", r, &error)) << error;
    }
    void SeedReturns(const json& returns) { Seed({{"returns", returns}}); }
    void Next(const std::string& code, const std::string& outcome) {
        Seed({{"next", {{"code", code}, {"outcome", outcome}}}});
    }
    json FileDesk() { return sim_.Control("filereturns", {{"djxh", kDjxh}}, false); }
    void Balance(const std::string& amount) {
        std::string error;
        ASSERT_TRUE(taxsim::SeedPaymentControl(sim_, "accounts", {{"djxh", kDjxh}, {"balance", amount}}, &error))
            << error;
    }
    // The agent's agreement as downloaded, its fields over those of the seed.
    IPtr<ITaxPayG3XYItem> FileAgreement(const json& fields = json::object()) {
        json seed = AgreementSeed();
        for (const auto& [k, v] : fields.items()) seed[k] = v;
        std::string error;
        EXPECT_TRUE(taxsim::SeedAgreements(sim_, kDjxh, json::array({seed}), &error)) << error;
        IPtr<ITaxPayG3XYItems> items;
        EXPECT_EQ(manager_->DownLoadXY(items, nullptr), 0) << Error();
        IPtr<ITaxPayG3XYItem> a;
        if (items) items->GetItem(0, a);
        return a;
    }
    // A document of the tests' own in the installation's folder.
    std::string Document(const std::string& name, const std::string& xml) {
        const std::filesystem::path p = work_ / "answers" / name;
        WriteFileBytes(p, xml);
        return p.string();
    }
    // The form fields of the last TaxML request of the code.
    std::string FormField(const std::string& code, const std::string& name) {
        std::string value = "<absent>";
        for (const taxsim::TReceived& r : sim_.Received()) {
            bool ofCode = false;
            std::string found = "<absent>";
            for (const std::string& f : r.Form) {
                if (f == "ACTION_CODE=" + code) ofCode = true;
                if (f.rfind(name + "=", 0) == 0) found = f.substr(name.size() + 1);
            }
            if (ofCode) value = found;
        }
        return value;
    }
    int StoredBatches() { return install_->Count("JKZB"); }
    static std::string Numbers(ITaxPayG3PCItems& items) { return BatchNumbers(items); }

    std::filesystem::path work_;
    IPtr<INetManager> taxml_;
};

}  // namespace kv::test
