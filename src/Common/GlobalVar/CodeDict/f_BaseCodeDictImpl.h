// The root of every code dictionary (name, type, error record, the load
// frame and the configuration sources) and the code/name/extra dictionary
// with its lookups and the loader of server-issued lists.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "f_CodeDictContext.h"
#include "f_CodeDictIntf.h"

namespace kv {

// Texts in load order with an index on the upper-cased text; duplicates
// stay and a lookup finds the first.
class THashedStringList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int i) const { return items_[size_t(i)]; }
    bool InRange(int i) const { return i >= 0 && i < Count(); }
    void Add(std::string text);
    // Replaces the entry of a valid index.
    void Set(int i, std::string text);
    void Clear();
    // -1 when absent; ASCII letters match in either case.
    int IndexOf(std::string_view text) const;
    // Every entry followed by CR LF.
    std::string Text() const;
    const std::vector<std::string>& Items() const { return items_; }

private:
    std::vector<std::string> items_;
    std::unordered_map<std::string, int> index_;
};

// The text of a member of a JSON object: a string as it is, a number or
// Boolean as JSON writes it, anything else as compact JSON; empty when
// absent or null.
std::string JsonMemberText(const nlohmann::json& object, const std::string& key);
// The object a text holds; null when it holds none.
nlohmann::json ParseJsonObject(std::string_view text);
// The array under the name of an object; nullptr when there is none.
const nlohmann::json* JsonArray(const nlohmann::json& object, const std::string& name);
// Every text followed by CR LF.
std::string CrLfText(const std::vector<std::string>& texts);
// The entry of a CR LF list at the position that the text has in another;
// empty when either list is empty or the text is not found (ASCII letters
// match in either case).
std::string AtSamePosition(const std::string& searchList, const std::string& text, const std::string& resultList);

// The revision the process's code dictionaries are at (the service's
// GetRevision); moved after every change to what any of them answers.
uint64_t CodeDictsRevision();
void MoveCodeDictsRevision();

class TCodeDict : public TBusinessObject, public virtual ICodeDict {
public:
    KV_INTERFACES(TBusinessObject, ICodeDict)

    std::string GetDictName() override { return dictName_; }
    std::string GetDictType() override { return dictType_; }
    IPtr<IErrorInfo> GetErrorInfo() override { return errorInfo_; }
    int UpdateDict(int mode) final;
    void Clear() override;

protected:
    TCodeDict(std::string dictName, std::string dictType);

    // The load of one dictionary; 0 on success.
    virtual int DoUpdateDict(int mode) = 0;

    // The configuration text stored for the type: the agent's row, or when
    // the agent has no row at all, the newest row of the type of any agent.
    std::string GetConfigJOSN(const std::string& typeId, int agent);
    // The plain file name + ".dat" of the configuration folder when it holds
    // an object, else the database configuration; null for neither.
    nlohmann::json GetConfigJSonEx(const std::string& name, int agent);
    // The deciphered file name + ".dat" of the configuration folder; empty
    // when it cannot be deciphered.
    std::string GetConfigDat(const std::string& name);
    // Deciphers a sealed file with the data-file key; no plain copy is left
    // on disk. False when it cannot be deciphered.
    bool ReadSealedFile(const std::string& fileName, std::string& text);
    std::string ConfigFile(const std::string& name);

    // Raises when the dictionary was made without one.
    ICodeDictContext& Context();
    void SetError(int code, const std::string& msg);
    // Logs "[method]" and the message, records it under 1000001; -1.
    int Failed(const char* method, const std::exception& e);
    // The frame of a load: traced under method, exceptions recorded.
    int RunLoad(const char* method, const std::function<int()>& load);
    void LogUpdate() const;

    std::string dictName_;
    std::string dictType_;

private:
    IPtr<IErrorInfo> errorInfo_;
    std::shared_ptr<ICodeDictContext> context_;
};

class TBaseCodeDict : public TCodeDict, public virtual IBaseCodeDict {
public:
    KV_INTERFACES(TCodeDict, IBaseCodeDict)

    void Clear() override;
    TDictText GetCodeByName(const std::string& name) override;
    TDictText GetNameByCode(const std::string& code) override;
    std::string GetCodeByText(const std::string& text) override;
    TDictText GetExtraByCode(const std::string& code) override;
    TDictText ConvertCodeName(const std::string& text) override;
    std::string GetCodeList() override { return Codes.Text(); }
    std::string GetNameList() override { return Names.Text(); }
    std::string GetExtraList() override { return Extras.Text(); }
    int IndexOfCode(const std::string& code) override { return Codes.IndexOf(code); }
    int IndexOfName(const std::string& name) override { return Names.IndexOf(name); }
    int IndexOfExtra(const std::string& extra) override { return Extras.IndexOf(extra); }

protected:
    TBaseCodeDict(std::string dictName, std::string dictType, std::string codeKey = {}, std::string nameKey = {},
                  std::string extraKey = {});

    // No configuration source of its own.
    int DoUpdateDict(int mode) override;
    // Fills the columns from the list at arrayPath of the configuration
    // issued for DictType; 0 also for an empty list.
    virtual int PraseGzxx(const std::string& arrayPath);
    // Fills the columns from the list at arrayPath of the dictionary's own
    // file; a missing or unreadable file is reported under fileNoun
    // ("学历字典文件") and logged under method.
    int PraseFileList(const char* method, const std::string& fileNoun, const std::string& arrayPath);
    // Appends every row of the list: code, name and extra by their keys.
    void AppendAll(const nlohmann::json& list);
    void Append(std::string code, std::string name, std::string extra);
    // The entry of a column, none outside it.
    static TDictText At(const THashedStringList& column, int i);

    std::string CodeKey, NameKey, ExtraKey;
    THashedStringList Codes, Names, Extras;
};

// A code/name dictionary of a server-issued table whose rows are flagged in
// use: only those rows are kept, and repeated in the in-use lists.
class TBaseCodeDictEx : public TBaseCodeDict, public virtual IBaseCodeDictEx {
public:
    KV_INTERFACES(TBaseCodeDict, IBaseCodeDictEx)

    void Clear() override;
    std::string GetInUseCodeList() override { return InUseCodes.Text(); }
    std::string GetInUseNameList() override { return InUseNames.Text(); }
    int IndexOfInUseCode(const std::string& code) override { return InUseCodes.IndexOf(code); }
    int IndexOfInUseName(const std::string& name) override { return InUseNames.IndexOf(name); }

protected:
    TBaseCodeDictEx(std::string dictName, std::string dictType);

    // PraseGzxx of ArrayName, traced as the class's load.
    int DoUpdateDict(int mode) override;
    // The table issued in the database for DictType.
    int PraseGzxx(const std::string& arrayPath) override;
    // Appends the rows of the list flagged in use, trimmed.
    void AppendInUse(const nlohmann::json& list);

    std::string ArrayName = "gzLb";
    std::string InUseKey = "xybz";
    std::string InUseValue = "Y";
    THashedStringList InUseCodes, InUseNames;
};

}  // namespace kv
