#include "f_ARU_FLSD_KindDefs.h"

namespace kv {

namespace {

using D = ISDXMCodeDict;

const TFLSDKindDef kKinds[] = {
    {"利息股息红利所得",
     "利息、股息、红利所得",
     "ARU_FLSD_LXGXHLSD",
     &D::GetDM0701,
     {&D::GetDM0701, &D::GetDM0702, &D::GetDM0703, &D::GetDM0704, &D::GetDM0705, &D::GetDM0706, &D::GetDM0707,
      &D::GetDM0708, &D::GetDM0799, &D::GetDM0709},
     {}},
    {"", "", "ARU_FLSD_CCZLSD", &D::GetDM0899, {&D::GetDM0801, &D::GetDM0899}, {}, &D::GetMC0800},
    {"财产转让所得",
     "财产转让所得",
     "ARU_FLSD_CCZRSD",
     &D::GetDM0904,
     {&D::GetDM0904, &D::GetDM0905, &D::GetDM0999},
     {&D::GetDM0902}},
    {"偶然所得",
     "偶然所得",
     "ARU_FLSD_ORSD",
     &D::GetDM1001,
     {&D::GetDM1001, &D::GetDM1002, &D::GetDM1003, &D::GetDM1004, &D::GetDM1005, &D::GetDM1006, &D::GetDM1008,
      &D::GetDM1099},
     {}},
};

}  // namespace

const TFLSDKindDef& FLSDKindDef(TFLSDKind kind) { return kKinds[int(kind)]; }

std::string FLSDKindCode(TSDXMCode code) {
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    return dict && code ? (dict.get()->*code)() : std::string();
}

std::vector<std::string> FLSDKindCodes(const std::vector<TSDXMCode>& codes) {
    std::vector<std::string> out;
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    if (!dict) return out;
    out.reserve(codes.size());
    for (TSDXMCode code : codes) out.push_back((dict.get()->*code)());
    return out;
}

}  // namespace kv
