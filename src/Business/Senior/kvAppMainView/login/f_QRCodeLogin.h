// The QR-code login: a worker fetches a code picture from the host's
// identity manager and polls until the user confirms or cancels on the
// phone, the code expires (900 s) or polling fails. It tells the login
// dialog through the message service: events $0501 (sent, so the picture
// stays valid while the dialog copies it; the confirmation posted after the
// worker left its loop) and the busy display $0503.
#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "f_DKDJCompanyManagerIntf.h"
#include "f_SysUtils.h"

namespace kv::appmain {

inline constexpr uint32_t kMsgQRCodeLoginEvent = 0x0501;
inline constexpr uint32_t kMsgSecurityTips = 0x0502;
inline constexpr uint32_t kMsgQRCodeBusy = 0x0503;
inline constexpr uint32_t kMsgFetchCaptcha = 0x0504;

// The events of $0501 (WParam); the picture's bytes of qeCode come as the data block.
enum TQRCodeEvent : int {
    qeCode = 0,
    qeFetchFailed = 1,
    qeExpired = 2,
    qeConfirmed = 3,
    qePollError = 4,
    qeException = 5,
    qePollTwo = 6,
    qeCancelled = 7
};

inline constexpr int kQRCodeTimeout = 900;

// Whole seconds from one time to another.
long long SecondsBetween(TDateTime from, TDateTime to);

class TQRCodeQueryThread {
public:
    TQRCodeQueryThread(IPtr<IIdentityParam> param, int timeout, TDateTime start, QWidget* dialog);
    // Marks itself terminated and waits for the worker.
    ~TQRCodeQueryThread();
    void Start();
    bool Terminated() const { return terminated_; }
    bool Paused();
    void SetPaused(bool paused);
    // Waits until the worker ended.
    void WaitFor();

private:
    void Execute();
    // Sleeps ms unless terminated meanwhile.
    void Rest(int ms);

    IPtr<IIdentityParam> param_;
    int timeout_;
    TDateTime start_;
    QWidget* dialog_;
    std::mutex mu_;
    std::condition_variable wake_;
    bool paused_ = false;
    std::atomic<bool> terminated_{false}, finished_{false};
    std::thread thread_;
};

// What the dialog starts and pauses as the user enters and leaves the QR page.
class TQRCodeLogin {
public:
    explicit TQRCodeLogin(QWidget* dialog) : dialog_(dialog) {}
    ~TQRCodeLogin();
    // Starts a new code when none runs (the old one ended), else resumes polling.
    void Login(IIdentityParam* param);
    // Pauses polling while the code still lives.
    void Abort();
    TQRCodeQueryThread* Thread() const { return thread_.get(); }

private:
    QWidget* dialog_;
    TDateTime start_;
    int timeout_ = kQRCodeTimeout;
    std::unique_ptr<TQRCodeQueryThread> thread_;
};

// How the dialog answers an event: the picture's state (0 unchanged, 1 the
// code, 2 the refresh picture), a message to show, a line to log, and
// whether the dialog ends with OK.
struct TQRCodeReaction {
    int PictureState = 0;
    std::string Message, Log;
    bool Ok = false;
};
TQRCodeReaction QRCodeReaction(int event, bool onQRPage, const std::string& lastError);

}  // namespace kv::appmain
