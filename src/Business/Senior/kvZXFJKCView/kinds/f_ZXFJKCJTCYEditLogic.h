// The family-members kind "配偶信息" without a window: whether the person
// has a spouse and the spouse's identity, a plain form whose fields the
// spouse record checks one by one as they are left; the person's family
// record is rebuilt from it at every save.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "f_ZXFJKCKindEditLogic.h"

namespace kv {

// What the form shows.
struct TSpouseForm {
    bool HasSpouse = false;
    bool RadiosEnabled = false, FieldsEnabled = false;
    std::string XM, ZZLXName, ZZHM, GJDQ, BZ, YZZT = "待验证";
    std::vector<std::string> ZZLXNames;  // headed by "－请选择－"
    std::vector<std::string> GJDQChoices;
    bool GJDQEnabled = false, RemarkEnabled = false, RemarkRequired = false;
    // A field's hint by its property: the check's reason.
    std::map<std::string, std::string> Hints;
};

class TZXFJKCJTCYEditLogic : public TZXFJKCKindEditLogic {
public:
    TZXFJKCJTCYEditLogic();

    void Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) override;
    void GetDataFromView() override;

    const TSpouseForm& Form() const { return form_; }
    IARU_ZXFJKC_JTCYItem* Spouse() const { return spouse_.get(); }

    void NameLeft(const std::string& text);
    void IDTypeChosen(const std::string& name);
    void IDNumberLeft(const std::string& text);
    void NationalityChosen(const std::string& text);
    void RemarkLeft(const std::string& text);
    // Typing in the name, the number or the remark.
    void Typed() { changed_ = true; }
    // "有配偶" (true) or "无配偶" clicked.
    void HasSpouseClicked(bool has);

    // The widget's part: the form changed.
    std::function<void()> OnFormChanged;

private:
    void DoInitForm();
    void FillNationality();
    void FollowRemarkRule();
    void Check(const std::string& prop);
    void Changed();
    std::string CodeOfType(const std::string& name) const;
    std::string NameOfType(const std::string& code) const;

    IPtr<IARU_ZXFJKC_JTCYManger> mgr_;
    IPtr<IARU_ZXFJKC_JTCYItem> spouse_;
    TSpouseForm form_;
};

}  // namespace kv
