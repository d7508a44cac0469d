// Cell editors bound to one property of one record: they open on the
// record's value and, when the clerk changed it, write the new value back
// into the record (through its text access) and repaint the row. A record
// that refuses the text keeps what it had; the edit still ends.
//   TEditLink        a text edit
//   TCurrencyEditLink an amount with its decimals (a text that is no
//                    number opens as 0)
//   TComboBoxEditLink a list of codes shown by their texts, with the
//                    "－请选择－" line that stands for no value; a change may
//                    empty a second property that depends on this one.
#pragma once

#include <functional>
#include <string>

#include "f_VstEditor.h"

namespace kv {

inline constexpr const char* kPromptLine = "－请选择－";

class TPropertyEditLinkEx : public TPropertyEditLink {
    Q_OBJECT
public:
    TPropertyEditLinkEx(uint8_t kind, IBusinessObject* item, std::string propName)
        : TPropertyEditLink(kind), item_(item), propName_(std::move(propName)) {}

    IBusinessObject* Item() const { return item_.get(); }
    const std::string& PropName() const { return propName_; }
    // Called after a value was written back (the view marks itself changed).
    std::function<void()> OnPropChanged;

protected:
    // After a value was written back.
    virtual int DoPropChanged();
    bool Bound() const { return item_ && !propName_.empty() && item_->HasProp(propName_); }
    std::string PropText() const { return item_->GetPropAsTextByName(propName_); }
    // Writes the text into the property (refusals end silently), then
    // DoPropChanged and the repaint of the row.
    void WriteBack(const std::string& text);
    void RepaintRow();

private:
    IPtr<IBusinessObject> item_;
    std::string propName_;
};

class TEditLink : public TPropertyEditLinkEx {
    Q_OBJECT
public:
    TEditLink(IBusinessObject* item, std::string propName) : TPropertyEditLinkEx(ekText, item, std::move(propName)) {}

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;
    bool EndEdit() override;

protected:
    // Whether the editor's text is another value than the record's.
    virtual bool Differs(const std::string& oldText, const std::string& newText) const { return oldText != newText; }
};

class TCurrencyEditLink : public TEditLink {
    Q_OBJECT
public:
    TCurrencyEditLink(IBusinessObject* item, int decimals, std::string propName)
        : TEditLink(item, std::move(propName)), decimals_(decimals) {}

    int Decimals() const { return decimals_; }
    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;

protected:
    // Amounts compare as amounts: "1234.5" is "1234.50".
    bool Differs(const std::string& oldText, const std::string& newText) const override;

private:
    int decimals_;
};

class TComboBoxEditLink : public TPropertyEditLinkEx {
    Q_OBJECT
public:
    // values and texts: one a line, in the same order.
    TComboBoxEditLink(IBusinessObject* item, std::string propName, std::string clearPropName, std::string values,
                      std::string texts, bool withPrompt);

    const std::string& ClearPropName() const { return clearPropName_; }
    bool BeginEdit() override;
    bool EndEdit() override;
    // The value the selected line stands for: the prompt line (and no
    // selection) none.
    std::string SelectedValue() const;

private:
    std::string clearPropName_;
    QStringList values_, texts_;
    bool withPrompt_;
};

}  // namespace kv
