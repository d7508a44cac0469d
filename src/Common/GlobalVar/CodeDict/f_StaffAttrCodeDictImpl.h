// Fixed lists of the staff register: the formula kinds of foreign staff with
// the choice of a person's kind, position levels, taxpayer status, sex, and
// the yes/no texts with the reading of a yes/no answer.
#pragma once

#include "f_FixedCodeDictImpl.h"

namespace kv {

class TSYGSCodeDict : public TFixedCodeDict, public virtual ISYGSCodeDict {
public:
    TSYGSCodeDict();
    KV_INTERFACES(TFixedCodeDict, ISYGSCodeDict)

#define KV_SYGS_GETTERS(n)                                          \
    std::string GetSYGS##n##Code() override { return #n; }          \
    std::string GetSYGS##n##Name() override { return KindName(n); }
    KV_SYGS_GETTERS(0)
    KV_SYGS_GETTERS(1)
    KV_SYGS_GETTERS(2)
    KV_SYGS_GETTERS(3)
    KV_SYGS_GETTERS(4)
    KV_SYGS_GETTERS(5)
    KV_SYGS_GETTERS(6)
    KV_SYGS_GETTERS(7)
    KV_SYGS_GETTERS(8)
#undef KV_SYGS_GETTERS
    std::string GetFormulaCode(bool hasDomicile, bool isTreatyResident, bool isSeniorManager,
                               const std::string& daysCode) override;

private:
    static std::string KindName(int kind);
};

class TZIWUCodeDict : public TFixedCodeDict, public virtual IZIWUCodeDict {
public:
    TZIWUCodeDict();
    KV_INTERFACES(TFixedCodeDict, IZIWUCodeDict)
    std::string GetSeniorCode() override { return "1"; }
    std::string GetSeniorName() override { return "高层"; }
    // Offered to callers, but not a row of the lists.
    std::string GetMiddleCode() override { return "2"; }
    std::string GetMiddleName() override { return "中层"; }
    std::string GetOrdinaryCode() override { return "3"; }
    std::string GetOrdinaryName() override { return "普通"; }
};

class TNSRZTCodeDict : public TFixedCodeDict, public virtual INSRZTCodeDict {
public:
    TNSRZTCodeDict();
    KV_INTERFACES(TFixedCodeDict, INSRZTCodeDict)
};

class TNSRXBCodeDict : public TFixedCodeDict, public virtual INSRXBCodeDict {
public:
    TNSRXBCodeDict();
    KV_INTERFACES(TFixedCodeDict, INSRXBCodeDict)
};

class TSIFUCodeDict : public TCodeDict, public virtual ISIFUCodeDict {
public:
    TSIFUCodeDict();
    KV_INTERFACES(TCodeDict, ISIFUCodeDict)

    std::string GetPromptText() override { return PromptText; }
    std::string GetYesText() override { return YesText; }
    std::string GetNoText() override { return NoText; }
    std::string GetSIFUName() override { return GetDictName(); }
    std::string GetYesNoList() override { return YesText + "\r\n" + NoText; }
    int ParseYesNo(const std::string& text) override;
    int ParseYesNoValue(const std::string& text) override { return ParseYesNo(text); }
    std::string GetNameOfValue(int value) override;
    TDictText GetNameOfCode(const std::string& code) override;
    std::string GetValueList() override { return "-1\r\n1\r\n0"; }
    std::string GetPromptNameList() override { return PromptText + "\r\n" + YesText + "\r\n" + NoText; }
    void SetPromptText(const std::string& text) override { Set(PromptText, text); }
    void SetYesText(const std::string& text) override { Set(YesText, text); }
    void SetNoText(const std::string& text) override { Set(NoText, text); }

protected:
    int DoUpdateDict(int mode) override;

private:
    static void Set(std::string& text, const std::string& to) {
        text = to;
        MoveCodeDictsRevision();
    }

    std::string PromptText = "－请选择－";
    std::string YesText = "是";
    std::string NoText = "否";
};

}  // namespace kv
