#include "f_SettingsEntries.h"

#include "f_BusinessIntf.h"
#include "f_CustomForm.h"
#include "f_FrmDeclareSecuritySet.h"
#include "f_FrmLogPwdMgr.h"
#include "f_SettingsPages.h"

namespace kv::appmain {
namespace {

template <class Page>
QWidget* Make(QWidget* parent) {
    return new Page(parent);
}

}  // namespace
}  // namespace kv::appmain

using namespace kv::appmain;

#define KV_SETTINGS_ENTRY_BODY(Name, Page)                                                                   \
    void Name(intptr_t, QWidget* parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) { \
        EmbedPage(#Name, parent, &Make<Page>);                                                                   \
    }
KV_SETTINGS_ENTRY_BODY(ShowDeclareModeSet, Tfrm_DeclareModeSet)
KV_SETTINGS_ENTRY_BODY(ShowPayTaxModeSet, Tfrm_PayTaxModelSet)
KV_SETTINGS_ENTRY_BODY(ShowTaxBaseSetting, Tfrm_TaxBaseSource)
KV_SETTINGS_ENTRY_BODY(ShowAmendBackupSetting, Tfrm_AmendBackup)
KV_SETTINGS_ENTRY_BODY(ShowDownLoadZXFJKC, TFrm_ZXFJKCDownload)
KV_SETTINGS_ENTRY_BODY(ShowLogPwdMgr, Tfrm_LogPwdMgr)
KV_SETTINGS_ENTRY_BODY(ShowDeclareSecuritySet, Tfrm_DeclareSecuritySet)
KV_SETTINGS_ENTRY_BODY(ShowARUKHDFixMgrView, TfrmARUKHDFixMgr)
#undef KV_SETTINGS_ENTRY_BODY

void ShowUpdateInfo(intptr_t, intptr_t, intptr_t) {
    try {
        TUpdateInfoLogic(SettingsServices()).ShowNotes();
    } catch (const std::exception& e) {
        kv::LogError(std::string("[ShowUpdateInfo]") + e.what());
    }
}
