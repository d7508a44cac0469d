// The host's notice manager: the notices of the tax authority to the
// current withholding agent (kept per agent in MSG_TZGGXXB), their download,
// and the invitations to confirm a return sent to staff.
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_DeclareConfirmationIntf.h"
#include "f_ServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct INoticeItem : virtual IInterface {
    KV_DECLARE_IID("{2D7F4A91-6C3E-4B58-A0D9-8E1B5C7F2A36}");
    virtual std::string GetID() = 0;
    virtual std::string GetTitle() = 0;
    virtual std::string GetContent() = 0;
    // "yyyy-mm-dd hh:nn:ss"
    virtual std::string GetTime() = 0;
    // The kind of notice ("FXTS", "ZYSS", ...).
    virtual std::string GetType() = 0;
    // A JSON object text; "{}" when the notice has none.
    virtual std::string GetExtension() = 0;
    // Changes the extension of this copy (a view hands it on changed).
    virtual void SetExtension(const std::string& extension) = 0;
    virtual bool GetIsRead() = 0;
};

struct INoticeList : virtual IInterface {
    KV_DECLARE_IID("{9B3E6C05-1F8A-4D27-B6E4-3A0C9D5F7B18}");
    virtual int GetCount() = 0;
    virtual IPtr<INoticeItem> GetItem(int index) = 0;
    virtual void Clear() = 0;
};

// Which notices to load: of the types listed (";" between them, empty all),
// only the unread ones, at most MaxCount of the newest (0 all).
struct INoticeQuery : virtual IInterface {
    KV_DECLARE_IID("{5E0A8B27-3D6C-4F19-8A52-C7E1B9D4F063}");
    virtual std::string GetTypes() = 0;
    virtual void SetTypes(const std::string& types) = 0;
    virtual bool GetUnreadOnly() = 0;
    virtual void SetUnreadOnly(bool unread) = 0;
    virtual int GetMaxCount() = 0;
    virtual void SetMaxCount(int count) = 0;
};

// The persons whose agreement to the agent's invitation a return waits
// for, as the declaration view lists them. Each entry is a record with the
// published texts NSRID, XM, ZZLX, ZZHM, GJ and QRZT (the invitation
// state, a code of the invitation-state dictionary, also as YQQRZT).
struct IInvitationList : virtual IInterface {
    KV_DECLARE_IID("{8E2A5C71-4B3D-4F90-A6E8-1D7C9B05F342}");
    virtual int GetCount() = 0;
    // nil outside the list.
    virtual IPtr<IBusinessObject> GetItem(int index) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    // A stable sort by the texts of two fields; a flag 1 sorts that field
    // ascending, any other descending.
    virtual void Sort(const std::string& first, const std::string& second, int firstAscending,
                      int secondAscending) = 0;
};

struct INoticeManager : virtual IInterface {
    KV_DECLARE_IID("{6D422DDC-B901-442D-B1CA-516E602E8043}");
    virtual IPtr<INoticeQuery> NewQuery() = 0;
    virtual IPtr<INoticeList> NewNoticeList() = 0;
    // The current agent's notices, newest first; 0, or -1 (see GetLastError).
    virtual int LoadNotices(INoticeQuery* query, INoticeList* list) = 0;
    // Fetches the agent's notices from the message centre (NX001 over the
    // cloud channel) and keeps them; reserved is nil. 0, or -1.
    virtual int DownloadNotices(void* reserved) = 0;
    // The agent's unread notices.
    virtual int GetNoticeCount() = 0;
    virtual bool MarkRead(const std::string& id) = 0;
    // The staff an invitation goes to: NSRID one a line.
    virtual IPtr<IStringList> NewNsrList() = 0;
    // 0 when the invitations to confirm the return of the report code and
    // income month were sent.
    virtual int SendInvitations(const std::string& reportCode, const std::string& sdyf, IStringList* staff,
                                const std::string& time, IProgressView* progress) = 0;
    virtual std::string GetLastError() = 0;
    // A new empty list of declaration confirmations; nil where the host
    // keeps none.
    virtual IPtr<IDeclareConfirmationItems> NewDeclareConfirmationItems() { return nullptr; }
    // Fills the list (emptied first) with the confirmations that the return
    // of the income month needs for those of the staff (NSRID one a line),
    // as they stand at time ("yyyy-mm-dd hh:nn:ss"); params as the caller
    // has them. 0, or -1 (see GetLastError).
    virtual int LoadDeclareConfirmations(IDeclareConfirmationItems* /*items*/, const std::string& /*sdyf*/,
                                         IStringList* /*staff*/, const std::string& /*params*/,
                                         const std::string& /*time*/, IProgressView* /*progress*/) {
        return -1;
    }
    // Fills the list (emptied first) with every declaration confirmation of
    // the current agent as the tax authority keeps them; reserved is nil.
    // 0, or -1 (see GetLastError).
    virtual int LoadDeclareConfirmationItems(IDeclareConfirmationItems* /*items*/, IProgressView* /*progress*/,
                                             void* /*reserved*/) {
        return -1;
    }
    // Invites the persons of the records to confirm the agent's declaration
    // of the income month (business code "G011010"); time "yyyy-mm-dd
    // hh:nn:ss". 0 when the tax authority took the invitations, -1 (see
    // GetLastError).
    virtual int SendConfirmationInvitation(const std::string& /*code*/, const std::string& /*sdyf*/,
                                           IDeclareConfirmationItems* /*items*/, const std::string& /*time*/,
                                           IProgressView* /*progress*/) {
        return -1;
    }
    // A new empty invitation list; nil where the host keeps none.
    virtual IPtr<IInvitationList> NewInvitationList() { return nullptr; }
    // Fills the list (emptied first) with one entry per person of staff
    // (NSRID one a line) of the return of the income month, with the state
    // of the person's confirmation as the tax authority keeps it at time
    // ("yyyy-mm-dd hh:nn:ss"); a person it keeps no confirmation of counts
    // as agreed. 0, or -1 (see GetLastError).
    virtual int FillInvitationList(IInvitationList* /*list*/, const std::string& /*sdyf*/, IStringList* /*staff*/,
                                   const std::string& /*time*/, IProgressView* /*progress*/) {
        return -1;
    }
};

// Cached; a failure is logged as "[NoticeManager]创建消息中心管理接口失败！"
// and gives nil.
inline IPtr<INoticeManager> GetNoticeManager() {
    static INoticeManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建消息中心管理接口失败！", "[NoticeManager]");
}

}  // namespace kv
