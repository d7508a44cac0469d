// The system settings: the switches, limits, service identifiers and texts
// that decide which menus and checks a module offers, how lists are paged,
// how feedback is polled and what a request carries. Each setting has one
// source, given by the settings table of the implementation; a missing key
// yields the setting's default.
#pragma once

#include <string>

#include "f_BaseGlobalVarIntf.h"
#include "f_HttpClientIntf.h"

namespace kv {

// Every setting with its reader and value kind, in the order of the
// readers: X(setting, reader, kind). Kinds: Int, Bool, Text, Curr, SSL.
#define KV_SYS_SETTINGS(X)                                            \
    X(PageSize, GetPageSize, Int)                                     \
    X(BlockSize, GetBlockSize, Int)                                   \
    X(MaxPrompt, GetMaxPrompt, Int)                                   \
    X(ZFGJJSXCS, GetZFGJJSXCS, Curr)                                  \
    X(ShowBalloon, GetShowBalloon, Bool)                              \
    X(AuthorizePhone, GetAuthorizePhone, Text)                        \
    X(MDclrUseExPKI, GetMDclrUseExPKI, Bool)                          \
    X(NetWorkOnlyUseExPKI, GetNetWorkOnlyUseExPKI, Bool)              \
    X(ConnectedBIMS, GetConnectedBIMS, Bool)                          \
    X(FkIntervalWszm, GetFkIntervalWszm, Int)                         \
    X(FkInterval, GetFkInterval, Int)                                 \
    X(MainListShowCount, GetMainListShowCount, Int)                   \
    X(BLYearCount, GetBLYearCount, Int)                               \
    X(FkIntervalDtmm, GetFkIntervalDtmm, Int)                         \
    X(ChannelID, GetChannelID, Text)                                  \
    X(TranID, GetTranID, Text)                                        \
    X(ChannelID_DL, GetChannelID_DL, Text)                            \
    X(TranID_DL, GetTranID_DL, Text)                                  \
    X(PayType, GetPayType, Int)                                       \
    X(ShowPrintWszm, GetShowPrintWszm, Bool)                          \
    X(IsDLBUse, GetIsDLBUse, Bool)                                    \
    X(NSGLZDYSXSL, GetNSGLZDYSXSL, Int)                               \
    X(NCXYSJB, GetNCXYSJB, Bool)                                      \
    X(SBMS, GetSBMS, Int)                                             \
    X(SFYXYQKK, GetSFYXYQKK, Int)                                     \
    X(MinCanAmendKJYF, GetMinCanAmendKJYF, Text)                      \
    X(FXMFSLTJ, GetFXMFSLTJ, Int)                                     \
    X(GRSRTJ, GetGRSRTJ, Int)                                         \
    X(TXMSSZ, GetTXMSSZ, Int)                                         \
    X(RYDJYCLZRY, GetRYDJYCLZRY, Int)                                 \
    X(ShowTDHY, GetShowTDHY, Bool)                                    \
    X(ShowXSG, GetShowXSG, Bool)                                      \
    X(ShowZFSB, GetShowZFSB, Bool)                                    \
    X(ShowGZSB, GetShowGZSB, Bool)                                    \
    X(SelfInitFunc, GetSelfInitFunc, Bool)                            \
    X(ChannelID_ZF, GetChannelID_ZF, Text)                            \
    X(TranID_ZF, GetTranID_ZF, Text)                                  \
    X(SFHDZS, GetSFHDZS, Int)                                         \
    X(ShowSBTS, GetShowSBTS, Int)                                     \
    X(DQYSDYFTip, GetDQYSDYFTip, Int)                                 \
    X(NeedSetJMSE, GetNeedSetJMSE, Bool)                              \
    X(CJLSGLJMSE, GetCJLSGLJMSE, Curr)                                \
    X(CJLSGLJMSXDM, GetCJLSGLJMSXDM, Text)                            \
    X(CJLSGLJMXZDM, GetCJLSGLJMXZDM, Text)                            \
    X(ShowCZTFYJSE, GetShowCZTFYJSE, Bool)                            \
    X(RevenueFilePath, GetRevenueFilePath, Text)                      \
    X(CheckKjywrRevenueFile, GetCheckKjywrRevenueFile, Bool)          \
    X(UseCA, GetUseCA, Bool)                                          \
    X(FakeCANumber, GetFakeCANumber, Text)                            \
    X(CheckZFGJJSX, GetCheckZFGJJSX, Bool)                            \
    X(QnycxjjFSSlType, GetQnycxjjFSSlType, Int)                       \
    X(Show1YMZ, GetShow1YMZ, Bool)                                    \
    X(ShowUpgrade, GetShowUpgrade, Bool)                              \
    X(NeedCheckCA, GetNeedCheckCA, Bool)                              \
    X(ShowDeclareHint, GetShowDeclareHint, Bool)                      \
    X(ShowCompMgr, GetShowCompMgr, Bool)                              \
    X(SimpleDeclareMode, GetSimpleDeclareMode, Bool)                  \
    X(ShowNsrClearGuide, GetShowNsrClearGuide, Bool)                  \
    X(ShowExtaMenu, GetShowExtaMenu, Bool)                            \
    X(ShowBCSBDownload, GetShowBCSBDownload, Bool)                    \
    X(NeedDZBSZH, GetNeedDZBSZH, Bool)                                \
    X(NeedIdentityVerify, GetNeedIdentityVerify, Bool)                \
    X(ChannelID_FQBA, GetChannelID_FQBA, Text)                        \
    X(TranID_FQBA, GetTranID_FQBA, Text)                              \
    X(ShowGZSBHint, GetShowGZSBHint, Bool)                            \
    X(CanDeclareCurrentSDYF, GetCanDeclareCurrentSDYF, Bool)          \
    X(HideSYJKBX, GetHideSYJKBX, Bool)                                \
    X(ShowJMSXPLXG, GetShowJMSXPLXG, Bool)                            \
    X(CXGJJYXKC, GetCXGJJYXKC, Bool)                                  \
    X(CheckNJSX, GetCheckNJSX, Bool)                                  \
    X(CXNJYXKC, GetCXNJYXKC, Bool)                                    \
    X(TransID_FQBAGQJL, GetTransID_FQBAGQJL, Text)                    \
    X(TransID_FQBAZZGB, GetTransID_FQBAZZGB, Text)                    \
    X(XTZXKYNY, GetXTZXKYNY, Text)                                    \
    X(MRQYDLMM, GetMRQYDLMM, Bool)                                    \
    X(ShowQTTXF, GetShowQTTXF, Bool)                                  \
    X(ShowWJRSKFDFS, GetShowWJRSKFDFS, Bool)                          \
    X(HintAfterWLSBSuccess, GetHintAfterWLSBSuccess, Text)            \
    X(ShowJSWJRYNDSB, GetShowJSWJRYNDSB, Bool)                        \
    X(SBJCLXDH, GetSBJCLXDH, Bool)                                    \
    X(GZYFReadOnly, GetGZYFReadOnly, Bool)                            \
    X(CheckLXDH, GetCheckLXDH, Bool)                                  \
    X(GZYFUseKJYF, GetGZYFUseKJYF, Bool)                              \
    X(JZSBFirstHint, GetJZSBFirstHint, Text)                          \
    X(CanSaveSFZ15, GetCanSaveSFZ15, Bool)                            \
    X(SaveSFZ15Msg, GetSaveSFZ15Msg, Text)                            \
    X(SupportForeignExtraInfo, GetSupportForeignExtraInfo, Bool)      \
    X(isKickOutZeroIncome, GetisKickOutZeroIncome, Bool)              \
    X(IsCZTFMXMS, GetIsCZTFMXMS, Bool)                                \
    X(IsInputSFZCheckBitError, GetIsInputSFZCheckBitError, Bool)      \
    X(IsHintImpSFZCheckBitError, GetIsHintImpSFZCheckBitError, Bool)  \
    X(ShowXnNsr, GetShowXnNsr, Bool)                                  \
    X(HasDownLoadCZTFKJXX, GetDownLoadCZTFKJXX, Bool)                 \
    X(isNeedPreMonthFeedBack, GetisNeedPreMonthFeedBack, Bool)        \
    X(GZYFJZReadOnly, GetGZYFJZBKXZ, Bool)                            \
    X(NeedSolidificationData, GetNeedSolidificationData, Bool)        \
    X(TransID_DYBAFSSGS, GetTransID_DYBAFSSGS, Text)                  \
    X(TransID_DYBASSGS, GetTransID_DYBASSGS, Text)                    \
    X(TransID_DYBAJSCG, GetTransID_DYBAJSCG, Text)                    \
    X(ChannelID_DYBA, GetChannelID_DYBA, Text)                        \
    X(HideFQBA, GetHideFQBA, Bool)                                    \
    X(ShowSDYFChangeMessage, GetShowSDYFChangeMessage, Bool)          \
    X(AutoFeedbackTime, GetAutoFeedbackTime, Int)                     \
    X(ZCMS, GetZCMS, Int)                                             \
    X(TransID_DYBANDBG, GetTransID_DYBANDBG, Text)                    \
    X(CheckBSRY, GetCheckBSRY, Bool)                                  \
    X(CheckWarningSBData, GetCheckWarningSBData, Bool)                \
    X(isRegCheckSBMM, GetIsRegCheckSBMM, Bool)                        \
    X(HideKJBGBQuery, GetHideKJBGBQuery, Bool)                        \
    X(HideNsrPLXG, GetHideNsrPLXG, Bool)                              \
    X(IsCompanyCountCtrl, GetIsCompanyCountCtrl, Bool)                \
    X(MaxCompanyCount, GetMaxCompanyCount, Int)                       \
    X(HideDYBA, GetHideDYBA, Bool)                                    \
    X(SFGLSKSSSWJG, GetSFGLSKSSSWJG, Bool)                            \
    X(ShowWSZM, GetShowWSZM, Int)                                     \
    X(SelectNextSDYF, GetSelectNextSDYF, Int)                         \
    X(ShowGZSBTip, GetShowGZSBTip, Bool)                              \
    X(SBCheck15SFZ, GetSBCheck15SFZ, Bool)                            \
    X(SBCheck15SFZErrorMsg, GetSBCheck15SFZErrorMsg, Text)            \
    X(HZSB, GetHZSB, Bool)                                            \
    X(SaveSBMM, GetSaveSBMM, Bool)                                    \
    X(ShowSKJNMessageInfo, GetShowSKJNMessageInfo, Bool)              \
    X(IsShowYST, GetIsShowYST, Bool)                                  \
    X(CanUseSCJYYHDDY, GetCanUseSCJYYHDDY, Bool)                      \
    X(HideSBExport, GetHideSBExport, Bool)                            \
    X(ShowSMZCMXZ, GetShowSMZCMXZ, Bool)                              \
    X(IsShowYHDDYSZ, GetIsShowYHDDYSZ, Bool)                          \
    X(NeedSMS, GetNeedSMS, Bool)                                      \
    X(NeedXinSBRegist, GetNeedXinSBRegist, Bool)                      \
    X(SFZDYTSZF, GetSFZDYTSZF, Bool)                                  \
    X(TSZF_NSRXM, GetTSZF_NSRXM, Text)                                \
    X(CheckTSZFBeforeSB, GetCheckTSZFBeforeSB, Bool)                  \
    X(SFQYZDBF, GetSFQYZDBF, Bool)                                    \
    X(IsFXTSUse, GetIsFXTSUse, Bool)                                  \
    X(NeedCheckBSRYExist, GetNeedCheckBSRYExist, Bool)                \
    X(NotShowSBMS, GetNotShowSBMS, Bool)                              \
    X(IsLogInByCaldrevo, GetIsLogInByCaldrevo, Bool)                  \
    X(CanEditLWBCYSBSE, GetCanEditLWBCYSBSE, Bool)                    \
    X(CZTFMXTXJZYF, GetCZTFMXTXJZYF, Int)                             \
    X(ShowGRFWCZSD, GetShowGRFWCZSD, Bool)                            \
    X(NeedSSTX, GetIsNeedSSTX, Bool)                                  \
    X(DKDJGuidFileName, GetDKDJGuidFileName, Text)                    \
    X(ShowZBXSYJKBX, GetShowZBXSYJKBX, Bool)                          \
    X(OnlyCheckGYLXDH, GetOnlyCheckGYLXDH, Bool)                      \
    X(CheckSBMM, GetCheckSBMM, Bool)                                  \
    X(SBCheckSFZGZ, GetSBCheckSFZGZ, Bool)                            \
    X(XWTSMsg, GetXWTSMsg, Text)                                      \
    X(ShowSwitchSKJN, GetShowSwitchSKJN, Bool)                        \
    X(CheckSBDtyzm, GetCheckSBDtyzm, Bool)                            \
    X(SFQYSBMMSZ, GetSFQYSBMMSZ, Bool)                                \
    X(Show12WDLSBDR, GetShow12WDLSBDR, Bool)                          \
    X(ShowTaxClearList, GetShowTaxClearList, Bool)                    \
    X(Show12WDLSBYJTJ, GetShow12WDLSBYJTJ, Bool)                      \
    X(Show12WDLSBTQ, GetShow12WDLSBTQ, Bool)                          \
    X(NeedCheck12WDLSBFilled, GetNeedCheck12WDLSBFilled, Bool)        \
    X(NeedBFPSQ, GetNeedBFPSQ, Bool)                                  \
    X(ShowXydjYpbz, GetShowXydjYpbz, Bool)                            \
    X(IsCqwjr, GetIsCqwjr, Bool)                                      \
    X(StartCertificate, GetStartCertificate, Bool)                    \
    X(ASDXM, SDXMEnable, Bool)                                        \
    X(MustDeclareNSRJCXX, GetMustDeclareNSRJCXX, Bool)                \
    X(NoPhoneHint, GetNoPhoneHint, Bool)                              \
    X(SfrzFbcxCount, GetSfrzFbcxCount, Int)                           \
    X(IfAutoGetFeedback, GetIfAutoGetFeedback, Bool)                  \
    X(AutoGetFeedbackWaittingTime, GetAutoGetFeedbackWaittingTime, Int) \
    X(IdentifyURL, GetIdentifyURL, Text)                              \
    X(CanSyylbxUse, GetCanSyylbxUse, Bool)                            \
    X(SSLMethod, GetSSLMethod, SSL)                                   \
    X(IsDJXHGX, GetIsDJXHGX, Bool)                                    \
    X(CanSBIfNotSFYZ, GetCanSBIfNotSFYZ, Bool)                        \
    X(DBConnectType, GetDBConnectType, Int)                           \
    X(DBNeedResetPwd, GetDbNeedResetPwd, Int)                         \
    X(IsOpenLockCert, GetIsOpenLockCert, Int)                         \
    X(CommEncryptType, GetCommEncryptType, Int)                       \
    X(MSEnabled, GetMSEnabled, Bool)                                  \
    X(IsShowSCJYSMJS, GetIsShowSCJYSMJS, Bool)                        \
    X(IsNotShowWXZF, GetIsNotShowWXZF, Bool)                          \
    X(IsPayTaxThird, GetIsPayTaxThird, Bool)                          \
    X(TaxMLNamespace, GetTaxMLNamespace, Text)                        \
    X(IsLogInByDVEvenue, GetIsLogInByDVEvenue, Bool)

// The settings with a writer: W(setting, writer, kind). ShowCZTFYJSE is
// written by property name only.
#define KV_SYS_SETTING_WRITERS(W)                                     \
    W(BlockSize, SetBlockSize, Int)                                   \
    W(PageSize, SetPageSize, Int)                                     \
    W(MaxPrompt, SetMaxPrompt, Int)                                   \
    W(ZFGJJSXCS, SetZFGJJSXCS, Curr)                                  \
    W(ShowBalloon, SetShowBalloon, Bool)                              \
    W(AuthorizePhone, SetAuthorizePhone, Text)                        \
    W(MDclrUseExPKI, SetMDclrUseExPKI, Bool)                          \
    W(NetWorkOnlyUseExPKI, SetNetWorkOnlyUseExPKI, Bool)              \
    W(ConnectedBIMS, SetConnectedBIMS, Bool)                          \
    W(FkIntervalWszm, SetFkIntervalWszm, Int)                         \
    W(FkInterval, SetFkInterval, Int)                                 \
    W(MainListShowCount, SetMainListShowCount, Int)                   \
    W(BLYearCount, SetBLYearCount, Int)                               \
    W(FkIntervalDtmm, SetFkIntervalDtmm, Int)                         \
    W(PayType, SetPayType, Int)                                       \
    W(ShowPrintWszm, SetShowPrintWszm, Bool)                          \
    W(IsDLBUse, SetIsDLBUse, Bool)                                    \
    W(NSGLZDYSXSL, SetNSGLZDYSXSL, Int)                               \
    W(NCXYSJB, SetNCXYSJB, Bool)                                      \
    W(SBMS, SetSBMS, Int)                                             \
    W(SFYXYQKK, SetSFYXYQKK, Int)                                     \
    W(MinCanAmendKJYF, SetMinCanAmendKJYF, Text)                      \
    W(FXMFSLTJ, SetFXMFSLTJ, Int)                                     \
    W(GRSRTJ, SetGRSRTJ, Int)                                         \
    W(TXMSSZ, SetTXMSSZ, Int)                                         \
    W(RYDJYCLZRY, SetRYDJYCLZRY, Int)                                 \
    W(ShowTDHY, SetShowTDHY, Bool)                                    \
    W(ShowXSG, SetShowXSG, Bool)                                      \
    W(ShowZFSB, SetShowZFSB, Bool)                                    \
    W(ShowGZSB, SetShowGZSB, Bool)                                    \
    W(SelfInitFunc, SetSelfInitFunc, Bool)                            \
    W(SFHDZS, SetSFHDZS, Int)                                         \
    W(ShowSBTS, SetShowSBTS, Int)                                     \
    W(DQYSDYFTip, SetDQYSDYFTip, Int)                                 \
    W(CheckZFGJJSX, SetCheckZFGJJSX, Bool)

enum class TSysSetting : int {
#define KV_SYS_SETTING_ID(Setting, Reader, Kind) Setting,
    KV_SYS_SETTINGS(KV_SYS_SETTING_ID)
#undef KV_SYS_SETTING_ID
    Count
};

// A setting's value; which member holds it follows the setting's kind.
struct TSettingValue {
    int Int = 0;
    bool Bool = false;
    std::string Text;
    Currency Curr;
    TSSLMethod SSL = smTLSv1;
};

struct ISysConfig : virtual IBaseGlobalVar {
    KV_DECLARE_IID("{78F170DC-039B-4138-81F8-60DEF3FD51E0}");
    // False with the reason when the value cannot be had: a stored text that
    // is no number, or a source that is not there.
    virtual bool ReadSetting(TSysSetting setting, TSettingValue& value, std::string& failure) = 0;
    // Stores the value where the setting's writer stores it; false when the
    // store refused or the setting has no writer.
    virtual bool WriteSetting(TSysSetting setting, const TSettingValue& value) = 0;

    // One reader per setting and one writer per writable setting; a read
    // that fails raises its reason in the caller's module.
#define KV_SYS_SETTING_READER(Setting, Reader, Kind) \
    auto Reader() { return Read##Kind(TSysSetting::Setting); }
    KV_SYS_SETTINGS(KV_SYS_SETTING_READER)
#undef KV_SYS_SETTING_READER
#define KV_SYS_SETTING_WRITER(Setting, Writer, Kind) \
    bool Writer(const decltype(TSettingValue::Kind)& v) { return Write##Kind(TSysSetting::Setting, v); }
    KV_SYS_SETTING_WRITERS(KV_SYS_SETTING_WRITER)
#undef KV_SYS_SETTING_WRITER

private:
    TSettingValue Read(TSysSetting s) {
        TSettingValue v;
        std::string failure;
        if (!ReadSetting(s, v, failure)) throw EConvertError(failure);
        return v;
    }
    int ReadInt(TSysSetting s) { return Read(s).Int; }
    bool ReadBool(TSysSetting s) { return Read(s).Bool; }
    std::string ReadText(TSysSetting s) { return Read(s).Text; }
    Currency ReadCurr(TSysSetting s) { return Read(s).Curr; }
    TSSLMethod ReadSSL(TSysSetting s) { return Read(s).SSL; }
    template <class T>
    bool WriteAs(TSysSetting s, T TSettingValue::*member, const T& value) {
        TSettingValue v;
        v.*member = value;
        return WriteSetting(s, v);
    }
    bool WriteInt(TSysSetting s, int v) { return WriteAs(s, &TSettingValue::Int, v); }
    bool WriteBool(TSysSetting s, bool v) { return WriteAs(s, &TSettingValue::Bool, v); }
    bool WriteText(TSysSetting s, const std::string& v) { return WriteAs(s, &TSettingValue::Text, v); }
    bool WriteCurr(TSysSetting s, Currency v) { return WriteAs(s, &TSettingValue::Curr, v); }
};

}  // namespace kv
