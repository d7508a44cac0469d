// The company part of an instalment filing head as the head frames show
// it, without widgets: the fields of each kind, the texts the frame's
// edits hold, the price-method or instalment radio group, the snapshot
// taken at each load that tells whether the head changed, and the key
// filters of the telephone and certificate fields.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"

namespace kv {

// Which keys an edit lets through.
enum class TFQBAKeyFilter { None, Phone, Certificate };

// An edit of a head frame; its control is "edt" + Prop.
struct TFQBAHeadField {
    const char* Label;
    const char* Prop;
    int MaxLength;      // 0: no limit
    int Decimals;       // -1 text, else a number with these decimals
    bool Starred;       // drawn with a red "*"
    TFQBAKeyFilter Filter;
};

// A radio button of a head frame, its Tag the value it stands for.
struct TFQBAHeadRadio {
    const char* Name;
    const char* Caption;
    int Tag;
    bool Visible;
};

const std::vector<TFQBAHeadField>& FQBAHeadFields(int kind);
const std::vector<TFQBAHeadRadio>& FQBAHeadRadios(int kind);
// The property the radio group writes: FQJSLB, GQJGQDFF or none.
const char* FQBAHeadRadioProp(int kind);

// Filter A: copy, backspace, Enter, paste, "-" and digits. Filter B: the
// same and the letters A-Z, a-z.
bool FQBAPhoneKey(char32_t key);
bool FQBACertificateKey(char32_t key);
bool FQBAKeyPasses(TFQBAKeyFilter filter, char32_t key);

class TFQBAHeadBinding {
public:
    explicit TFQBAHeadBinding(int kind);

    int Kind() const { return kind_; }
    int FrameHeight() const { return kind_ == kFQBA_ZZGB ? 190 : 135; }

    // The edits' texts by property, as shown and typed.
    std::string Text(const std::string& prop) const;
    void SetText(const std::string& prop, const std::string& text);
    // The Tag of the checked radio button, 0 when none is.
    int Radio() const { return radio_; }
    // Checks the button of the Tag; the basis edit of "其他合理方法" shows
    // only while that button is checked and is emptied when it hides.
    void SetRadio(int tag);
    bool BasisVisible() const { return kind_ == kFQBA_GQJL && radio_ == 4; }

    const std::string& Company() const { return company_; }
    const std::string& DeclareNumber() const { return declareNumber_; }

    // Takes the head (nil: only the agent's data) and, with show, puts its
    // values into the edits; the snapshot is taken in every case.
    void SetDeclareInfo(IPtr<IARU_YHBA_FQBADeclareInfo> head, bool show);
    IPtr<IARU_YHBA_FQBADeclareInfo> Head() const { return head_; }
    // Whether the head's values differ from the snapshot.
    bool IsDataChanged() const;
    // The edits and the radio group into the head.
    void SaveData();
    // Whether an edit binds the property ("edt" + name).
    bool HasEdit(const std::string& prop) const;
    // The head passed its full check at the last load.
    bool HeadValid() const { return headValid_; }
    void SetReadOnly() { readOnly_ = true; }
    bool ReadOnly() const { return readOnly_; }

private:
    void LoadData(bool show);
    bool Bound(const TFQBAHeadField& f) const;

    int kind_;
    IPtr<IARU_YHBA_FQBADeclareInfo> head_;
    std::map<std::string, std::string> texts_;
    std::vector<std::pair<std::string, std::string>> snapshot_;
    std::string company_, declareNumber_;
    int radio_ = 0;
    bool headValid_ = false;
    bool readOnly_ = false;
};

}  // namespace kv
