// Matching of spreadsheet columns to the fields of an import template: the
// fields with their standard and alternative captions from the template's
// XML file, four passes of falling certainty, and the user's own
// assignments kept in the user settings.
#pragma once

#include "f_BaseCodeDictImpl.h"

namespace kv {

class TMatchDictItem : public TInterfacedObject, public virtual IMatchDictItem {
public:
    KV_INTERFACES(TInterfacedObject, IMatchDictItem)
    std::string GetBaseCaption() override { return BaseCaption; }
    std::string GetExCaptions() override { return ExCaptions.Text(); }
    std::string GetFieldName() override { return FieldName; }
    std::string GetMatchCaption() override { return MatchCaption; }
    void SetBaseCaption(const std::string& caption) override { BaseCaption = caption; }
    void SetFieldName(const std::string& name) override { FieldName = name; }
    void SetMatchCaption(const std::string& caption) override { MatchCaption = caption; }
    int IndexOfExCaption(const std::string& caption) override { return ExCaptions.IndexOf(caption); }
    int AddExCaption(const std::string& caption) override;
    int GetMatchLevel() override { return MatchLevel; }
    void SetMatchLevel(int level) override { MatchLevel = level; }

    // Matches in pass 4: one of the captions occurs in the caption.
    bool ContainedIn(const std::string& caption) const;
    const std::vector<std::string>& ExCaptionList() const { return ExCaptions.Items(); }

private:
    std::string FieldName, BaseCaption, MatchCaption;
    THashedStringList ExCaptions;
    int MatchLevel = 0;
};

class TInterLigentMatchDict : public TInterfacedObject, public virtual IInterLigentMatchDict {
public:
    // Marks a field the user unassigned since the last load.
    static constexpr const char* kEmpty = "Empty";

    TInterLigentMatchDict();
    KV_INTERFACES(TInterfacedObject, IInterLigentMatchDict)

    bool LoadFromFile(const std::string& fileName) override;
    bool SetUserKey(const std::string& key) override;
    IPtr<IMatchDictItem> GetItem(int index) override;
    IPtr<IMatchDictItem> Match(const std::string& caption) override;
    int GetCount() override { return int(Items.size()); }
    void Clear() override { Items.clear(); }
    void Save() override;
    void SetMatch(const std::string& caption, const std::string& fieldName, const std::string& newCaption) override;
    IPtr<IMatchDictItem> FindByFieldName(const std::string& fieldName) override;
    std::string GetAllCaptions() override;
    void UpdateDict() override;

private:
    ICodeDictContext& Context();
    void ApplySavedAssignments();

    std::shared_ptr<ICodeDictContext> context_;
    std::vector<IPtr<TMatchDictItem>> Items;
    std::string UserKey, TemplateFileName;
};

}  // namespace kv
