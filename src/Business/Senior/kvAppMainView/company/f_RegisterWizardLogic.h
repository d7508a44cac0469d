// What the registration wizard and its two short forms (the new-company
// dialog, the operator collector) do without their windows: the four steps
// of the wizard, each with its check and what it stores, and the wizard's
// walk over them.
#pragma once

#include <functional>
#include <string>

#include "f_CompanyRules.h"

namespace kv::appmain {

inline constexpr int kRegisterStepCount = 4;
extern const char* const kRegisterStepCaptions[kRegisterStepCount];

// The wizard's walk: the index of the step (0-based) and what shows beside it.
class TRegisterWalk {
public:
    int Index() const { return index_; }
    bool OnLastStep() const { return index_ == kRegisterStepCount - 1; }
    bool BackVisible() const { return index_ > 0; }
    // The network-settings link and the close picture.
    bool FirstStepControlsVisible() const { return index_ == 0; }
    void Next() {
        if (index_ < kRegisterStepCount - 1) ++index_;
    }
    void Back() {
        if (index_ > 0) --index_;
    }

private:
    int index_ = 0;
};

// Step 1: the tax number. Earlier companies are marked invalid, the number
// registered and the new company made the logged-in one; told gets the new
// company at once (the wizard keeps it).
class TBaseInfoStep {
public:
    // False with the refusal shown (Fault tells the edit to focus).
    bool Save(const std::string& number, const std::string& confirm, IProgressView* progress,
              const std::function<void(IKjywrInfo*)>& told);
    TCompanyField Focus() const { return focus_; }

private:
    TCompanyField focus_ = cfNone;
};

// The new-company dialog: the same number, registered beside the others;
// the earlier and the logged-in company stay.
class TNewCompanyLogic {
public:
    bool Save(const std::string& number, const std::string& confirm, IProgressView* progress);
    TCompanyField Focus() const { return focus_; }

private:
    TCompanyField focus_ = cfNone;
};
// The operator record marked collected and saved; its refusal shown.
void SaveOperatorRecord();

// Step 2: what the tax authority's base data says.
struct TTaxInfoTexts {
    std::string Area, AverageWage, FundCeiling, CompanyName, ValidFrom, ValidTo;
    bool ShowFundCeiling = false;
};
TTaxInfoTexts LoadTaxInfoTexts();
// "yyyymmdd" (or a date text) as "yyyy-MM-dd"; "" for empty and the open end.
std::string ValidityDateText(const std::string& text);

// The declarer (operator): step 3 and the stand-alone collector.
struct TOperatorInput {
    std::string XM, SJ, GDDH, LXDZ;
};
TOperatorInput LoadOperatorInput();
class TOperatorStep {
public:
    // The wizard's step checks first and tells the platform user; the
    // collector hands the values over first and does not.
    enum TKind { okWizard, okCollector };
    explicit TOperatorStep(TKind kind) : kind_(kind) {}
    bool Save(const TOperatorInput& input);
    TCompanyField Focus() const { return focus_; }

private:
    TKind kind_;
    TCompanyField focus_ = cfNone;
};
TInputFault CheckOperatorInput(const TOperatorInput& input);

// Step 4: the automatic backup.
struct TBackupInput {
    bool Enable = true, HintWhenBak = false, AutoDelete = true;
    std::string Folder = DefaultBackupFolder();
    std::string Count = "10";
};
// "" when the count is 1 to 100, else the message.
std::string CheckBackupCount(const std::string& count);
std::string BackupParams(const TBackupInput& input);
class TBackupStep {
public:
    // False when the user keeps the step or the host refused.
    bool Save(const TBackupInput& input);
};

// The collector is shown only while the operator manager holds no name.
bool OperatorCollectNeeded();

// The welcome form's counter: 10 ms ticks, done at 180.
class TWelcomeCounter {
public:
    static constexpr int kTicks = 180;
    // False once the form may close.
    bool Tick() { return ++count_ < kTicks; }
    int Count() const { return count_; }
    std::string Text() const;

private:
    int count_ = 0;
};

}  // namespace kv::appmain
