#include "f_SysConfigTable.h"

#include "f_ReliefMatters.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

using S = TSysSetting;

const char* const kNames[] = {
#define KV_NAME(Setting, Reader, Kind) #Setting,
    KV_SYS_SETTINGS(KV_NAME)
#undef KV_NAME
};
const char* const kReaders[] = {
#define KV_READER(Setting, Reader, Kind) #Reader,
    KV_SYS_SETTINGS(KV_READER)
#undef KV_READER
};
const TSettingKind kKinds[] = {
#define KV_KIND(Setting, Reader, Kind) TSettingKind::Kind,
    KV_SYS_SETTINGS(KV_KIND)
#undef KV_KIND
};

// The national tax service line.
constexpr const char* kSupportPhone = "12366";

struct TRow : TSettingRule {
    TRow& In(const char* section) {
        Section = section;
        return *this;
    }
    TRow& True(const char* text) {
        TrueText = text;
        return *this;
    }
    TRow& AnyCaseTrue(const char* text) {
        TrueText = text;
        AnyCase = true;
        return *this;
    }
    TRow& OrIfNoNumber(int value) {
        HasFallback = true;
        Fallback = value;
        return *this;
    }
    TRow& UntilInit() {
        Keep = TSettingKeep::UntilInit;
        return *this;
    }
    TRow& ForGood() {
        Keep = TSettingKeep::ForGood;
        return *this;
    }
    TRow& ForXSB2(const char* value) {
        FixedForXSB2 = true;
        Fixed = value;
        return *this;
    }
    TRow& DefaultChannelID() {
        DefaultIsChannelID = true;
        return *this;
    }
    TRow& Writes(TSettingStore store, const char* key = nullptr,
                 TSettingWriteForm form = TSettingWriteForm::Plain) {
        WriteStore = store;
        WriteKey = key;
        WriteForm = form;
        return *this;
    }
};

TRow Base(S s, TSettingSource source) {
    TRow r;
    r.Setting = s;
    r.Name = kNames[int(s)];
    r.Kind = kKinds[int(s)];
    r.Source = source;
    return r;
}
// A key of the settings data file.
TRow Key(S s, const char* key, const char* def) {
    TRow r = Base(s, TSettingSource::Stored);
    r.Key = key;
    r.Default = def;
    return r;
}
// The key is the setting's own name.
TRow Own(S s, const char* def) { return Key(s, kNames[int(s)], def); }
TRow Fixed(S s, const char* value) {
    TRow r = Base(s, TSettingSource::Fixed);
    r.Fixed = value;
    return r;
}
TRow Computed(S s, const char* key = nullptr) {
    TRow r = Base(s, TSettingSource::Computed);
    r.Key = key;
    return r;
}

constexpr auto kData = TSettingStore::DataFile;
constexpr auto kApp = TSettingStore::AppIni;

std::vector<TSettingRule> BuildRules() {
    const TRow rows[] = {
        // Written by their own operations.
        Own(S::PageSize, "1000").Writes(kData),
        // Its own key: sharing "MaxPrompt" let one setting overwrite the other.
        Own(S::BlockSize, "2000").Writes(kData),
        Own(S::MaxPrompt, "10000").Writes(kData),
        Fixed(S::ZFGJJSXCS, "0.12").Writes(kData, "ZFGJJSXCS", TSettingWriteForm::Decimal),
        Own(S::ShowBalloon, "1").Writes(kData),
        Fixed(S::AuthorizePhone, kSupportPhone).Writes(kData, "AuthorizePhone"),
        Own(S::MDclrUseExPKI, "0").Writes(kData),
        Own(S::NetWorkOnlyUseExPKI, "0").Writes(kData),
        Fixed(S::ConnectedBIMS, "0").Writes(kData, "ConnectBIMS"),
        Own(S::FkIntervalWszm, "30").Writes(kApp),
        Fixed(S::FkInterval, "30").Writes(kApp, "FkInterval"),
        Own(S::MainListShowCount, "9").Writes(kApp),
        Fixed(S::BLYearCount, "10").Writes(kData, "BLYearCount"),
        Own(S::FkIntervalDtmm, "180").Writes(kApp),
        Own(S::PayType, "0").In("PayTaxes").Writes(kData),
        Key(S::ShowPrintWszm, "PrintWszm", "0").Writes(kData),
        Own(S::IsDLBUse, "1").Writes(kData),
        Key(S::NSGLZDYSXSL, "ZDYSXSL", "10").In("NSGL").Writes(kData),
        Own(S::NCXYSJB, "0").Writes(kData),
        Own(S::SBMS, "0").Writes(kData),
        Own(S::SFYXYQKK, "0").In("PayTaxes").Writes(kData),
        Own(S::MinCanAmendKJYF, "000000").Writes(kData),
        Own(S::FXMFSLTJ, "1").ForXSB2("1").Writes(kData),
        Own(S::GRSRTJ, "1").ForXSB2("1").Writes(kData),
        Own(S::TXMSSZ, "1").Writes(kData),
        Own(S::RYDJYCLZRY, "1").ForXSB2("1").Writes(kData),
        Key(S::ShowTDHY, "ShowTDHYReport", "1").Writes(kData),
        Key(S::ShowXSG, "ShowXSGReport", "1").Writes(kData),
        Own(S::ShowZFSB, "0").Writes(kData),
        Key(S::ShowGZSB, "CanUseGZSB", "1").Writes(kData),
        Own(S::SelfInitFunc, "0").Writes(kData),
        Own(S::SFHDZS, "0").Writes(kData),
        Own(S::ShowSBTS, "0").Writes(kData),
        Own(S::DQYSDYFTip, "1").Writes(kData),
        Own(S::ShowCZTFYJSE, "1").Writes(kData),
        Computed(S::CheckZFGJJSX).Writes(kData, "CheckZFGJJSX", TSettingWriteForm::TrueFalse),

        // Flags that are off unless the key says "1".
        Own(S::ShowUpgrade, "0"), Own(S::ShowDeclareHint, "0"), Own(S::SimpleDeclareMode, "0"),
        Own(S::ShowNsrClearGuide, "0"), Own(S::ShowBCSBDownload, "0"), Own(S::NeedDZBSZH, "0"),
        Own(S::NeedIdentityVerify, "0"), Own(S::ShowGZSBHint, "0"), Own(S::CanDeclareCurrentSDYF, "0"),
        Own(S::MRQYDLMM, "0"), Own(S::GZYFUseKJYF, "0"), Own(S::NeedSolidificationData, "0"),
        Own(S::ShowSDYFChangeMessage, "0"), Own(S::CheckBSRY, "0"), Own(S::SFGLSKSSSWJG, "0"),
        Own(S::ShowGZSBTip, "0"), Own(S::HZSB, "0"), Own(S::SaveSBMM, "0"), Own(S::ShowSKJNMessageInfo, "0"),
        Own(S::IsShowYST, "0"), Own(S::ShowSMZCMXZ, "0"), Own(S::NeedSMS, "0"), Own(S::CheckTSZFBeforeSB, "0"),
        Own(S::IsFXTSUse, "0"), Own(S::NeedCheckBSRYExist, "0"), Own(S::NotShowSBMS, "0"),
        Own(S::IsLogInByCaldrevo, "0"), Own(S::IsLogInByDVEvenue, "0"), Own(S::ShowGRFWCZSD, "0"), Own(S::ShowSwitchSKJN, "0"),
        Own(S::CheckSBDtyzm, "0"), Own(S::SFQYSBMMSZ, "0"), Own(S::Show12WDLSBDR, "0"),
        Own(S::ShowTaxClearList, "0"), Own(S::Show12WDLSBYJTJ, "0"), Own(S::Show12WDLSBTQ, "0"),
        Own(S::NeedCheck12WDLSBFilled, "0"), Own(S::NeedBFPSQ, "0"), Own(S::ShowXydjYpbz, "0"),
        Own(S::NoPhoneHint, "0"),
        // Flags that are on unless the key says otherwise.
        Own(S::CheckLXDH, "1"), Own(S::IsCZTFMXMS, "1"), Own(S::NeedXinSBRegist, "1"),
        Own(S::MustDeclareNSRJCXX, "1"), Own(S::IfAutoGetFeedback, "1"), Own(S::CanSBIfNotSFYZ, "1"),
        // Numbers.
        Own(S::MaxCompanyCount, "30"), Own(S::ShowWSZM, "0"), Own(S::SelectNextSDYF, "0"),
        Own(S::CZTFMXTXJZYF, "0"), Own(S::DBConnectType, "0"), Own(S::IsOpenLockCert, "0"),
        // Service identifiers and texts.
        Own(S::ChannelID, "GDDS.ZJNB.GSQD"),
        Own(S::TranID, "SWZJ.GSGL.SB.CLWWXTSBXX"),
        Own(S::ChannelID_DL, "").DefaultChannelID(),
        Own(S::TranID_DL, "SWZJ.GSGL.SB.JSWWXTDLSBXX"),
        Own(S::RevenueFilePath, ""),
        Own(S::FakeCANumber, "123456789"),
        Own(S::ChannelID_FQBA, "XMDS.ZJNB.KVDKDJKHD"),
        Own(S::TranID_FQBA, "SWZJ.GSGL.SB.BCFQJNBAGPQQRGGPXX"),
        Own(S::TransID_DYBAFSSGS, "SWZJ.GSGL.SB.BCGQJLFSSGSFQBA"),
        Own(S::TransID_DYBASSGS, "SWZJ.GSGL.SB.BCSSGQJLGRSDSYQNS"),
        Own(S::TransID_DYBAJSCG, "SWZJ.GSGL.SB.BCJSCGTZRGDYBAXX"),
        Own(S::ChannelID_DYBA, "").DefaultChannelID(),
        Own(S::TransID_DYBANDBG, "SWZJ.GSGL.SB.BCNDBGGRSDSYQNS"),
        Own(S::SBCheck15SFZErrorMsg, ""),
        Own(S::TSZF_NSRXM, ""),
        Own(S::DKDJGuidFileName, "myGuide.xml"),

        // Keys of their own, some held once read.
        Own(S::CheckKjywrRevenueFile, "TRUE").AnyCaseTrue("TRUE"),
        Own(S::QnycxjjFSSlType, "0").OrIfNoNumber(0).UntilInit(),
        Own(S::Show1YMZ, "0").UntilInit(),
        Key(S::ShowExtaMenu, "ShowETaxMenu", "0"),
        Key(S::ShowJMSXPLXG, "SHOWJMSXPLXG", "1"),
        Key(S::TransID_FQBAGQJL, "TranID_FQBAGQJL", "SWZJ.GSGL.SB.BCGQJLGRSDSFQBA"),
        Key(S::TransID_FQBAZZGB, "TranID_FQBAZZGB", "SWZJ.GSGL.SB.BCZZGBGRSDSFQBA"),
        Computed(S::XTZXKYNY, "XTZXKYYF"),
        Own(S::ShowQTTXF, "0").UntilInit(),
        Key(S::ShowWJRSKFDFS, "SHOWWJRSKFDFS", "0"),
        Computed(S::HintAfterWLSBSuccess, "HintAfterWLSBSuccess"),
        Key(S::ShowJSWJRYNDSB, "JSWJRYNDSB", "0"),
        Own(S::SBJCLXDH, "0").UntilInit(),
        Key(S::GZYFReadOnly, "GZYFBKXZ", "0"),
        Computed(S::JZSBFirstHint, "JZSBHint"),
        Key(S::isKickOutZeroIncome, "KICKOUTZEROINCOME", "0").UntilInit(),
        Own(S::IsHintImpSFZCheckBitError, "1").UntilInit(),
        Own(S::ShowXnNsr, "1").UntilInit(),
        Own(S::HasDownLoadCZTFKJXX, "0").UntilInit(),
        Own(S::isNeedPreMonthFeedBack, "0").ForGood(),
        Key(S::GZYFJZReadOnly, "GZYFJZBKXZ", "0"),
        Own(S::AutoFeedbackTime, "30").OrIfNoNumber(30),
        Own(S::ZCMS, "0").OrIfNoNumber(0).ForGood(),
        Own(S::CheckWarningSBData, "0").UntilInit(),
        Key(S::isRegCheckSBMM, "IsRegCheckSBMM", "0"),
        Own(S::HideKJBGBQuery, "0").ForXSB2("0"),
        Own(S::HideNsrPLXG, "0").ForXSB2("0"),
        Own(S::SBCheck15SFZ, "0").True("2").UntilInit(),
        Own(S::HideSBExport, "1").True("0"),
        Own(S::SFZDYTSZF, "0").UntilInit(),
        Own(S::CanEditLWBCYSBSE, "0").UntilInit(),
        Key(S::NeedSSTX, "IsNeedSSTX", "0"),
        Own(S::OnlyCheckGYLXDH, "0").UntilInit(),
        Own(S::SBCheckSFZGZ, "0").ForGood(),
        Own(S::XWTSMsg, "具体流程请咨询主管税务机关。").ForGood(),
        Own(S::StartCertificate, "0").ForGood(),
        Own(S::AutoGetFeedbackWaittingTime, "").OrIfNoNumber(30),
        Own(S::IdentifyURL, "").UntilInit(),
        Own(S::DBNeedResetPwd, "0"),
        Own(S::ASDXM, "0").True("0"),
        // The XML namespace the tax authority gives its TaxML documents.
        Own(S::TaxMLNamespace, "http://www.chinatax.gov.cn/dataspec/"),

        // Values of the program.
        Fixed(S::NeedSetJMSE, "0"), Fixed(S::HideSYJKBX, "0"), Fixed(S::CanSaveSFZ15, "0"),
        Fixed(S::SupportForeignExtraInfo, "0"), Fixed(S::IsInputSFZCheckBitError, "0"), Fixed(S::HideFQBA, "0"),
        Fixed(S::IsCompanyCountCtrl, "0"), Fixed(S::HideDYBA, "0"), Fixed(S::IsCqwjr, "0"),
        Fixed(S::IsNotShowWXZF, "0"),
        Fixed(S::UseCA, "1"), Fixed(S::NeedCheckCA, "1"), Fixed(S::ShowCompMgr, "1"), Fixed(S::CanUseSCJYYHDDY, "1"),
        Fixed(S::IsShowYHDDYSZ, "1"), Fixed(S::SFQYZDBF, "1"), Fixed(S::CheckSBMM, "1"), Fixed(S::IsDJXHGX, "1"),
        Fixed(S::IsShowSCJYSMJS, "1"),
        Fixed(S::ChannelID_ZF, ""), Fixed(S::TranID_ZF, "SWZJ.GSGL.SB.JSWWXTSBZFKHD"), Fixed(S::CJLSGLJMSE, "0"),
        Fixed(S::CJLSGLJMSXDM, relief::kDisabledMatter), Fixed(S::CJLSGLJMXZDM, relief::kDisabledNature),
        Fixed(S::SaveSFZ15Msg, ""),
        Fixed(S::SfrzFbcxCount, "20000"), Fixed(S::SSLMethod, "smTLSv1"), Fixed(S::CommEncryptType, "1"),

        // From the agent, the income month and the dictionaries.
        Computed(S::CheckNJSX), Computed(S::CXGJJYXKC), Computed(S::CXNJYXKC), Computed(S::ShowZBXSYJKBX),
        Computed(S::CanSyylbxUse), Computed(S::MSEnabled), Computed(S::IsPayTaxThird),
    };
    std::vector<TSettingRule> rules(static_cast<size_t>(S::Count));
    for (const TRow& row : rows) {
        TSettingRule& slot = rules[size_t(row.Setting)];
        if (slot.Setting != S::Count) throw Exception(Format("系统参数[%s]重复定义", {row.Name}));
        slot = row;
    }
    for (size_t i = 0; i < rules.size(); ++i)
        if (rules[i].Setting == S::Count) throw Exception(Format("系统参数[%s]未定义", {kNames[i]}));
    return rules;
}

}  // namespace

const std::vector<TSettingRule>& SysSettingRules() {
    static const std::vector<TSettingRule> rules = BuildRules();
    return rules;
}

const TSettingRule& SysSettingRule(TSysSetting setting) { return SysSettingRules().at(size_t(setting)); }

const char* SysSettingReader(TSysSetting setting) { return kReaders[size_t(setting)]; }

}  // namespace kv
