#include "f_FLSDEditKinds.h"

#include <cmath>
#include <cstdio>

namespace kv {

namespace {

using D = ISDXMCodeDict;

const std::vector<std::pair<std::string, std::string>> kBase = {
    {"GH", "edtGH"},           {"XM", "edtXM"},
    {"ZZHM", "edtZZHM"},       {"SRE", "edtEdtSRE"},
    {"MSSD", "edtEdtMSSD"},    {"ZYKCJZE", "edtEdtZYKCJZE"},
    {"KCJJCXMHJ", "edtEdtKCJJCXMHJ"}, {"MSXMHJ", "edtEdtMSXMHJ"},
    {"YNSSDE", "edtEdtYNSSDE"}, {"SL", "cbbEdtSL"},
    {"YNSE", "edtEdtYNSE"},    {"JMSE", "edtEdtJMSE"},
    {"YINGKJSE", "edtEdtYingKJSE"}, {"YKJSE", "edtEdtYSBSE"},
    {"YBTSE", "edtEdtSJYNSE"}, {"BZ", "edtEdtBZ"},
};

}  // namespace

const std::vector<TFLSDEditKind>& FLSDEditKinds() {
    static const std::vector<TFLSDEditKind> kinds = {
        {TFLSDKindId::LGH,
         "利息股息红利编辑",
         "利息股息红利",
         "cbbEdtSDXM",
         &D::GetDM0701,
         {&D::GetDM0701, &D::GetDM0702, &D::GetDM0703, &D::GetDM0704, &D::GetDM0705, &D::GetDM0706, &D::GetDM0707,
          &D::GetDM0708, &D::GetDM0709, &D::GetDM0799},
         {&D::GetDM0704, &D::GetDM0705, &D::GetDM0706},
         "0700",
         {{"SDXM", "cbbEdtSDXM"}, {"JJBL", "cbbEdtJJBL"}},
         {"所得项目", "申报方式", "收入", "免税收入", "减按计税比例", "应纳税所得额", "税率", "应纳税额", "减免税额",
          "应扣缴税额", "准予扣除的捐赠额"}},
        {TFLSDKindId::CCZL,
         "frmQTCCZLEdit",
         "财产租赁所得",
         "cbxEdtSDXM",
         &D::GetDM0899,
         {&D::GetDM0801, &D::GetDM0899},
         {},
         "",
         {{"YXKCSF", "edtEdtYXKCSF"}, {"JCFY", "edtEdtFYKCBZ"}, {"SDXM", "cbxEdtSDXM"}},
         {"收入", "免税收入", "应纳税所得额", "税率", "应纳税额", "减免税额", "应扣缴税额", "准予扣除的捐赠额",
          "减除费用", "允许扣除的税费", "扣除及减除项目合计", "所得项目", "已缴税额"}},
        {TFLSDKindId::CCZRSD,
         "拍卖及文物回流所得",
         "财产转让所得",
         "cbbEdtSDXM",
         &D::GetDM0904,
         {&D::GetDM0904, &D::GetDM0905, &D::GetDM0999},
         {},
         "",
         {{"CCYZ", "edtEdtCCYZ"},
          {"YXKCSF", "edtEdtYXKCSF"},
          {"SQKCXMHJ", "edtEdtSQKCXMHJ"},
          {"QT", "edtEdtQT"},
          {"TZDK", "edtEdtTZDK"},
          {"SDXM", "cbbEdtSDXM"}},
         {"所得项目", "收入", "免税收入", "是否提供财产原值凭证", "应纳税所得额", "投资抵扣", "税率", "应纳税额",
          "减免税额", "应扣缴税额", "准予扣除的捐赠额", "财产原值", "允许扣除的税费", "税前扣除项目合计",
          "扣除及减除项目合计", "应补（退）税额", "备注"}},
        {TFLSDKindId::ORSD,
         "偶然所得",
         "偶然所得",
         "cbbEdtSDXM",
         &D::GetDM1001,
         {&D::GetDM1001, &D::GetDM1002, &D::GetDM1003, &D::GetDM1004, &D::GetDM1005, &D::GetDM1006, &D::GetDM1008,
          &D::GetDM1099},
         {&D::GetDM1001, &D::GetDM1002, &D::GetDM1003, &D::GetDM1004},
         "1000",
         {{"SDXM", "cbbEdtSDXM"}},
         {"所得项目", "收入", "免税收入", "应纳税所得额", "税率", "应纳税额", "减免税额", "应扣缴税额",
          "准予扣除的捐赠额"}},
    };
    return kinds;
}

const TFLSDEditKind& FLSDEditKindOf(TFLSDKindId id) {
    for (const TFLSDEditKind& k : FLSDEditKinds())
        if (k.Id == id) return k;
    return FLSDEditKinds().front();
}

std::vector<std::pair<std::string, std::string>> FLSDBindingsOf(const TFLSDEditKind& kind) {
    std::vector<std::pair<std::string, std::string>> all = kBase;
    all.insert(all.end(), kind.Bindings.begin(), kind.Bindings.end());
    return all;
}

std::string FLSDCodeOf(TFLSDCode code) {
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    return dict && code ? (dict.get()->*code)() : std::string();
}

std::vector<std::string> FLSDCodesOf(const std::vector<TFLSDCode>& codes) {
    std::vector<std::string> out;
    for (TFLSDCode c : codes) out.push_back(FLSDCodeOf(c));
    return out;
}

bool FLSDReducedRatioItem(const std::string& code) {
    return code == FLSDCodeOf(&D::GetDM0701) || code == FLSDCodeOf(&D::GetDM0702) || code == FLSDCodeOf(&D::GetDM0709);
}

std::string FLSDIncomeOverMax() {
    // The general float format of 9999999999999.9999 with 15 significant digits.
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", 9999999999999.9999);
    return std::string("超过最大值:") + text;
}

std::vector<std::string> FLSDTransferRates(const std::string& code, bool voucher, const std::vector<std::string>& rates) {
    if (code != FLSDCodeOf(&D::GetDM0904) || rates.size() < 3) return rates;
    if (voucher) return std::vector<std::string>(rates.begin() + 2, rates.end());
    return {rates[0], rates[1]};
}

}  // namespace kv
