#include "f_KVDKDJHintMgr.h"

#include <QLabel>
#include <array>

#include "ARUSpeedButton.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_KVDKDJHint.h"
#include "f_MorvImageButton.h"

namespace kv {
namespace {

struct TCaptionKey {
    const char* Phrase;
    const char* Key;
};

// Captions whose field is known under another name; the first phrase found wins.
constexpr std::array<TCaptionKey, 17> kCaptionKeys{{
    {"起始日期", "QSRQ"},
    {"终止日期", "ZZRQ"},
    {"应发工资", "SRE"},
    {"基本养老保险费", "YLBX"},
    {"基本医疗保险费", "YLOBX"},
    {"失业保险费", "SYBX"},
    {"准予扣除公积金", "ZYKCZFGJJ"},
    {"不含税收入", "BHSSRE"},
    {"证券帐户号", "ZQZH"},
    {"小计", "YZSFHJ"},
    {"国籍", "GJ"},
    {"工资薪金所得总额", "DYGZ"},
    {"当月工资薪金低于减除费用的差额", "GZXJDYFYKCBZCE"},
    {"当月工薪应纳税所得额", "YYNSSDE"},
    {"本年度累计行权收入", "LJXQSR"},
    {"适用协定税率", "CanUseXdsl"},
    {"语言培训费", "YYPXF"},
}};

struct TInitialRange {
    char Letter;
    int First, Last;
};

// Zone-position numbers of the first-level GB2312 characters by the
// initial of their reading (the characters are ordered by reading).
constexpr std::array<TInitialRange, 23> kInitialRanges{{
    {'A', 1601, 1636}, {'B', 1637, 1832}, {'C', 1833, 2077}, {'D', 2078, 2273}, {'E', 2274, 2301},
    {'F', 2302, 2432}, {'G', 2433, 2593}, {'H', 2594, 2786}, {'J', 2787, 3105}, {'K', 3106, 3211},
    {'L', 3212, 3471}, {'M', 3472, 3634}, {'N', 3635, 3722}, {'O', 3723, 3729}, {'P', 3730, 3857},
    {'Q', 3858, 4026}, {'R', 4027, 4085}, {'S', 4086, 4389}, {'T', 4390, 4557}, {'W', 4558, 4683},
    {'X', 4684, 4924}, {'Y', 4925, 5248}, {'Z', 5249, 5589},
}};

char InitialOfZone(int zone) {
    for (const TInitialRange& r : kInitialRanges)
        if (zone >= r.First && zone <= r.Last) return r.Letter;
    return 0;
}

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct THintTarget {
    std::string Name, Caption, Prefix;
};

// Which controls take a hint, and what of them names it.
bool TargetOf(QWidget* control, THintTarget& t) {
    t.Name = control->objectName().toStdString();
    if (auto* label = qobject_cast<QLabel*>(control)) {
        t.Caption = label->text().toStdString();
        t.Prefix = "lbl_";
    } else if (auto* speed = qobject_cast<TARUSpeedButton*>(control)) {
        t.Caption = speed->Caption().toStdString();
        t.Prefix = "btn_";
    } else if (auto* ex = qobject_cast<TPNGImageButtonEx*>(control)) {
        t.Caption = ex->Caption().toStdString();
        t.Prefix = "img_";
    } else if (qobject_cast<TMorvPictureControl*>(control)) {
        t.Prefix = "img_";
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string HintKeyOf(const std::string& name, const std::string& caption, const std::string& prefix) {
    const std::string upper = Upper(name);
    if (!prefix.empty() && upper.find(Upper(prefix)) != std::string::npos) return upper.size() > 4 ? upper.substr(4) : "";
    for (const TCaptionKey& k : kCaptionKeys)
        if (caption.find(k.Phrase) != std::string::npos) return k.Key;
    return caption;
}

std::string HintLookupCode(const std::string& key) {
    const std::string gbk = Utf8ToGbk(key);
    std::string code;
    for (size_t i = 0; i < gbk.size(); ++i) {
        const auto b1 = static_cast<unsigned char>(gbk[i]);
        if (b1 < 0x80) {
            if (std::isalnum(b1) || b1 == '|') code += char(b1);
            continue;
        }
        if (i + 1 >= gbk.size()) break;
        const auto b2 = static_cast<unsigned char>(gbk[++i]);
        if (b1 < 160 || b2 < 160) {
            code += GbkToUtf8(std::string{char(b1), char(b2)});
            continue;
        }
        if (char letter = InitialOfZone((b1 - 160) * 100 + (b2 - 160))) code += letter;
    }
    return code;
}

TKVDKDJHintMgr::TKVDKDJHintMgr(bool keepStandardHint, THintLookup lookup)
    : keep_(keepStandardHint), lookup_(std::move(lookup)) {
    if (!keep_) SetApplicationHintMode(hmCustom);
}

TKVDKDJHintMgr::~TKVDKDJHintMgr() {
    if (!keep_) SetApplicationHintMode(hmOff);
}

void TKVDKDJHintMgr::ExchangeForm(const std::string& sourceKey, QWidget* form, bool includeTagged) {
    sourceKey_ = sourceKey;
    if (!form) return;
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (!includeTagged && label->property(kHintTagProperty).toInt() == 1) continue;
        ExchangeControl(label);
    }
}

std::string TKVDKDJHintMgr::HintOf(const std::string& code) {
    if (lookup_) return lookup_(code, sourceKey_);
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IFollowHelpCodeDict> help = dicts ? dicts->GetFollowHelpCodeDict() : IPtr<IFollowHelpCodeDict>();
    return help ? help->HintByPropName(code, sourceKey_).Text() : std::string();
}

void TKVDKDJHintMgr::ExchangeControl(QWidget* control) {
    THintTarget t;
    if (!control || !TargetOf(control, t)) return;
    try {
        const std::string code = HintLookupCode(HintKeyOf(t.Name, t.Caption, t.Prefix));
        std::string hint = HintOf(code);
        if (hint.empty() && sourceKey_ == "NSGLRY") hint = HintOf("NSGLRY_" + code);
        if (!hint.empty()) control->setToolTip(QString::fromStdString(hint));
    } catch (const std::exception& e) {
        LogError(std::string("[TKVDKDJHintMgr.ExchangeControl]") + e.what());
        control->setToolTip({});
    }
    control->setCursor(Qt::PointingHandCursor);
}

}  // namespace kv
