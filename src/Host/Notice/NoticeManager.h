// The host's notice manager over MSG_TZGGXXB of the main database: the
// current agent's notices, their read mark and their download, and the
// invitations to confirm a return, and the declaration confirmations a
// return needs. The notices come from the message centre (NX001 {"djxh"}
// over the cloud channel, answering "data": a JSON array of
// {"id","title","content","time","type","ext"}); a login script that
// answers "DownloadNotices" stands in for it. The invitation and
// confirmation services are not reached yet: their answers come from the
// login script ("SendInvitations"; "LoadDeclareConfirmations": a JSON array
// of {"nsrid","xm","zzlx","zzhm","gjdq","yqqrzt"}).
#pragma once

#include <mutex>

#include "HostApi.h"
#include "f_NoticeManagerIntf.h"

namespace kvhost {

// The message centre's business code of the agent's notices.
inline constexpr const char* kNoticeCode = "NX001";
// The agent's declaration confirmations: {"djxh"} answering data, a list of
// {"nsrid","xm","zzlx","zzhm","gjdq","yqqrzt"}. An invitation ("G011010")
// sends {"djxh","sdyf","fqsj","ryxxlb":[{"nsrid","zzlx","zzhm"}]}.
inline constexpr const char* kConfirmationsCode = "NX010";

class TNoticeManager : public kv::TInterfacedObject, public virtual kv::INoticeManager {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::INoticeManager)
    kv::IPtr<kv::INoticeQuery> NewQuery() override;
    kv::IPtr<kv::INoticeList> NewNoticeList() override;
    int LoadNotices(kv::INoticeQuery* query, kv::INoticeList* list) override;
    int DownloadNotices(void* reserved) override;
    int GetNoticeCount() override;
    bool MarkRead(const std::string& id) override;
    kv::IPtr<kv::IStringList> NewNsrList() override;
    int SendInvitations(const std::string& reportCode, const std::string& sdyf, kv::IStringList* staff,
                        const std::string& time, kv::IProgressView* progress) override;
    std::string GetLastError() override;
    kv::IPtr<kv::IDeclareConfirmationItems> NewDeclareConfirmationItems() override;
    int LoadDeclareConfirmations(kv::IDeclareConfirmationItems* items, const std::string& sdyf,
                                 kv::IStringList* staff, const std::string& params, const std::string& time,
                                 kv::IProgressView* progress) override;
    int LoadDeclareConfirmationItems(kv::IDeclareConfirmationItems* items, kv::IProgressView* progress,
                                     void* reserved) override;
    int SendConfirmationInvitation(const std::string& code, const std::string& sdyf,
                                   kv::IDeclareConfirmationItems* items, const std::string& time,
                                   kv::IProgressView* progress) override;
    kv::IPtr<kv::IInvitationList> NewInvitationList() override;
    // The states from the agent's confirmations (kConfirmationsCode),
    // matched by NSRID or by document type and number; the names from the
    // staff register.
    int FillInvitationList(kv::IInvitationList* list, const std::string& sdyf, kv::IStringList* staff,
                           const std::string& time, kv::IProgressView* progress) override;

    static kv::TClass ClassRef();

private:
    void Fail(const std::string& why);

    std::mutex mu_;
    std::string lastError_;
};

}  // namespace kvhost
