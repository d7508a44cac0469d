// Adding one person to the basic-deduction list without the dialog: the
// entries of the two search boxes, the chosen person, the four refusals and
// the save of the single confirmation. Tfrm_JcfyAddClerk binds it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_Jcfy6wCommon.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// One entry of a search box: its text, the pinyin it is found by, and the person.
struct TJcfyClerkEntry {
    std::string Text, Pinyin;
    IPtr<INsrItem> Person;
};

class TJcfyAddClerkLogic {
public:
    using TAdded = std::function<void(IARU_YKYJ_Jcfy6wItem*)>;

    TJcfyAddClerkLogic(IARU_YKYJ_Jcfy6wManager* manager, TAdded added);

    // The loaded persons: a name entry "姓名[工号]" (or the name alone) for
    // each person with a name, a document entry "证件号码[姓名]" for each.
    void FillEntries();
    const std::vector<TJcfyClerkEntry>& NameEntries() const { return names_; }
    const std::vector<TJcfyClerkEntry>& DocumentEntries() const { return documents_; }

    void Select(INsrItem* person) { person_ = person; }
    INsrItem* Selected() const { return person_.get(); }
    void ClearSelection() { person_ = nullptr; }
    // The texts of the three boxes for the chosen person.
    std::string NameText() const { return person_ ? person_->GetXM() : std::string(); }
    std::string DocumentTypeText() const;
    std::string DocumentText() const { return person_ ? person_->GetZZHM() : std::string(); }

    // Why the person may not be added, empty when it may.
    static std::string Refusal(INsrItem& person, const std::string& year);
    // "确定": checks, asks, saves; true when the person was added (the
    // selection is cleared and the dialog stays for the next one).
    bool Confirm();
    bool Added() const { return added_; }

private:
    IPtr<IARU_YKYJ_Jcfy6wManager> manager_;
    TAdded onAdded_;
    std::vector<TJcfyClerkEntry> names_, documents_;
    IPtr<INsrItem> person_;
    bool added_ = false;
};

}  // namespace kv
