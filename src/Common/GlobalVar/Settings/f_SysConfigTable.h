// The rules of every system setting: where its value comes from, the key and
// default it is read with, how the stored text becomes the value, whether
// the first read is held, and where a write goes. One row per setting.
#pragma once

#include <string>
#include <vector>

#include "f_SysConfigIntf.h"

namespace kv {

enum class TSettingKind { Int, Bool, Text, Curr, SSL };

enum class TSettingSource {
    Stored,    // a key of the settings data file
    Fixed,     // a value of the program
    Computed,  // from the agent, the income month, the dictionaries (and its key)
};

enum class TSettingKeep { None, UntilInit, ForGood };

enum class TSettingStore { None, DataFile, AppIni };

// How a written value is put as text.
enum class TSettingWriteForm { Plain, Decimal, TrueFalse };

struct TSettingRule {
    TSysSetting Setting = TSysSetting::Count;
    const char* Name = "";        // the published property
    TSettingKind Kind = TSettingKind::Bool;
    TSettingSource Source = TSettingSource::Stored;
    const char* Section = "SysConfig";
    const char* Key = nullptr;    // read; nullptr for fixed settings
    const char* Default = "";     // the text read when the key is missing
    bool DefaultIsChannelID = false;
    const char* TrueText = "1";   // flags: the stored text that means true
    bool AnyCase = false;
    bool HasFallback = false;     // integers: the value of a text that is no number
    int Fallback = 0;
    TSettingKeep Keep = TSettingKeep::None;
    const char* Fixed = nullptr;  // the value of a fixed setting, as text
    // Product type "XSB2" answers Fixed without reading the key.
    bool FixedForXSB2 = false;
    TSettingStore WriteStore = TSettingStore::None;
    const char* WriteKey = nullptr;  // nullptr: the key read
    TSettingWriteForm WriteForm = TSettingWriteForm::Plain;

    const char* KeyWritten() const { return WriteKey ? WriteKey : Key; }
};

// Indexed by setting.
const std::vector<TSettingRule>& SysSettingRules();
const TSettingRule& SysSettingRule(TSysSetting setting);
// The operation that reads the setting ("GetPageSize", "SDXMEnable").
const char* SysSettingReader(TSysSetting setting);

}  // namespace kv
