// What the business-operation payment view tests share: the payment
// manager against the loopback simulator (the payment module's own test
// set-up), the module's services with a test clock, withholding month and
// settings, the scripted UI emptied, and records made by hand.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScjyPayEnv.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_ScjyPayViewServices.h"

namespace kv::test {

class TTestScjyServices : public TScjyPayViewServices {
public:
    IPtr<ISCJYTaxPayManager> Manager;
    TDateTime Clock = EncodeDateTime(2023, 2, 10, 9, 30, 0);
    std::string Month = "202302";
    std::map<std::string, std::string> Settings;
    // The enterprise's deferral record: its size code, or the refusal.
    std::string SizeCode;
    std::string DeferralRefusal;
    // The answers of the two deferral questions (key=value strings); empty
    // optional: the user cancelled. What each question was given.
    std::vector<std::string> DelayAnswers, AdvanceAnswers;
    std::vector<std::string> DelayAsked;
    std::vector<bool> AdvanceAsked;
    std::string CommFile;

    IPtr<ISCJYTaxPayManager> PayManager() override { return Manager; }
    TDateTime Now() override { return Clock; }
    std::string CommunicationFile() override { return CommFile; }
    std::string KJYF() override { return Month; }
    std::string UserValue(const std::string& section, const std::string& key, const std::string& def) override {
        const auto it = Settings.find(section + "/" + key);
        return it == Settings.end() ? def : it->second;
    }
    void SetUserValue(const std::string& section, const std::string& key, const std::string& value) override {
        Settings[section + "/" + key] = value;
    }
    int QueryDeferral(const std::string&, const std::string&, std::string& sizeCode, std::string& error) override {
        sizeCode = SizeCode;
        error = DeferralRefusal;
        return DeferralRefusal.empty() ? 0 : -1;
    }
    bool ShowDelayPayConfirm(std::string& params) override {
        DelayAsked.push_back(params);
        return Answer(DelayAnswers, params);
    }
    bool ShowAdvancePayConfirm(std::string& params, bool hasEarlierDeadline) override {
        AdvanceAsked.push_back(hasEarlierDeadline);
        return Answer(AdvanceAnswers, params);
    }

private:
    // "cancel" cancels; anything else is added to the parameters, OK.
    static bool Answer(std::vector<std::string>& answers, std::string& params) {
        if (answers.empty()) return false;
        const std::string answer = answers.front();
        answers.erase(answers.begin());
        if (answer == "cancel") return false;
        if (!params.empty() && params.back() != ';') params += ";";
        params += answer;
        return true;
    }
};

// An arrears entry: its key, the main entry it belongs to (empty: a main
// entry), its deadline and its deferred deadline.
struct TEntry {
    std::string Skxh, ZsSkxh, Jkqx, YqJkqx;
};

class ScjyPayViewTest : public ScjyPayTest {
protected:
    void SetUp() override {
        ScjyPayTest::SetUp();
        services_ = std::make_shared<TTestScjyServices>();
        services_->Manager = IPtr<ISCJYTaxPayManager>(manager_.get());
        SetScjyPayViewServices(services_);
        kvhost::ClearUIRecords();
    }
    void TearDown() override {
        SetScjyPayViewServices(nullptr);
        services_.reset();
        kvhost::ClearUIRecords();
        ScjyPayTest::TearDown();
    }

    IPtr<ISCJYTaxPayItem> Record(const std::string& sbxh, const std::vector<TEntry>& entries, int32_t bblb = 1,
                                 const std::string& skssqz = "2023-03-31") {
        IPtr<ISCJYTaxPayItem> record = manager_->NewTaxPayItem();
        record->SetSBXH(sbxh);
        record->SetBBLB(bblb);
        record->SetSKSSQQ(skssqz.substr(0, 8) + "01");
        record->SetSKSSQZ(skssqz);
        for (const TEntry& e : entries) {
            IPtr<ISCJYQSXXItem> entry = record->GetSCJYQSXXItems()->NewItem();
            entry->SetSKXH(e.Skxh);
            entry->SetZSSKXH(e.ZsSkxh);
            entry->SetJKQX(e.Jkqx);
            entry->SetYQJKQX(e.YqJkqx);
        }
        return record;
    }
    IPtr<ISCJYTaxPayItems> List(const std::vector<IPtr<ISCJYTaxPayItem>>& records) {
        IPtr<ISCJYTaxPayItems> list = manager_->NewTaxPayItems();
        for (const auto& r : records) list->Add(r.get());
        return list;
    }
    // The texts the user was shown, in order.
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords()) texts.push_back(r.Text);
        return texts;
    }

    std::shared_ptr<TTestScjyServices> services_;
};

}  // namespace kv::test
