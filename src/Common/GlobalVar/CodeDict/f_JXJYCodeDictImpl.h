// The kinds of continuing education and the names of the skilled-personnel
// and professional-technical qualifications, built in.
#pragma once

#include "f_FixedCodeDictImpl.h"

namespace kv {

class TJXJYLXCodeDict : public TFixedCodeDict, public virtual IJXJYLXCodeDict {
public:
    TJXJYLXCodeDict();
    KV_INTERFACES(TFixedCodeDict, IJXJYLXCodeDict)
    std::string GetDegreeEducationCode() override { return DegreeEducationCode; }
    std::string GetSkillQualificationCode() override { return SkillQualificationCode; }
    std::string GetProfessionalQualificationCode() override { return ProfessionalQualificationCode; }

protected:
    void OnLoaded() override;

private:
    std::string DegreeEducationCode, SkillQualificationCode, ProfessionalQualificationCode;
};

class TJNRYZYZGCodeDict : public TFixedCodeDict, public virtual IJNRYZYZGCodeDict {
public:
    TJNRYZYZGCodeDict();
    KV_INTERFACES(TFixedCodeDict, IJNRYZYZGCodeDict)
};

class TZYJSRYZYZGCodeDict : public TFixedCodeDict, public virtual IZYJSRYZYZGCodeDict {
public:
    TZYJSRYZYZGCodeDict();
    KV_INTERFACES(TFixedCodeDict, IZYJSRYZYZGCodeDict)
};

}  // namespace kv
