#include "f_QRCodeLogin.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cmath>

#include "f_BusinessIntf.h"
#include "f_ShellClock.h"
#include "f_ViewMessages.h"

namespace kv::appmain {
namespace {

constexpr const char* kRetry = "获取二维码失败，请点击刷新进行重试。";
constexpr const char* kMaintenance = "正在升级维护";
constexpr const char* kClockDiffers = "当前电脑时间与服务器时间";

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

long long SecondsBetween(TDateTime from, TDateTime to) {
    return std::llround(std::floor(std::fabs(to.Value - from.Value) * 86400.0 + 1e-6));
}

// ----- the worker -----

TQRCodeQueryThread::TQRCodeQueryThread(IPtr<IIdentityParam> param, int timeout, TDateTime start, QWidget* dialog)
    : param_(std::move(param)), timeout_(timeout), start_(start), dialog_(dialog) {}

TQRCodeQueryThread::~TQRCodeQueryThread() {
    terminated_ = true;
    wake_.notify_all();
    WaitFor();
}

void TQRCodeQueryThread::Start() { thread_ = std::thread([this] { Execute(); }); }

// A worker may be sending to the dialog: the main thread keeps delivering while it waits.
void TQRCodeQueryThread::WaitFor() {
    if (!thread_.joinable()) return;
    const bool mainThread = QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    while (!finished_) {
        if (mainThread) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    thread_.join();
}

bool TQRCodeQueryThread::Paused() {
    std::lock_guard<std::mutex> g(mu_);
    return paused_;
}

void TQRCodeQueryThread::SetPaused(bool paused) {
    std::lock_guard<std::mutex> g(mu_);
    paused_ = paused;
}

void TQRCodeQueryThread::Rest(int ms) {
    std::unique_lock<std::mutex> lk(mu_);
    wake_.wait_for(lk, std::chrono::milliseconds(ms), [this] { return terminated_.load(); });
}

void TQRCodeQueryThread::Execute() {
    bool confirmed = false;
    try {
        IPtr<IIdentityManager> identity = GetIdentityManager();
        PostViewMessage(dialog_, kMsgQRCodeBusy, 0);
        const bool fetched = identity->FetchQRCode(param_.get(), 0);
        SendViewMessage(dialog_, kMsgQRCodeBusy, 1);
        if (!fetched) {
            SendViewMessage(dialog_, kMsgQRCodeLoginEvent, qeFetchFailed);
        } else {
            // The code's life counts from its arrival.
            start_ = ShellNow();
            SendViewMessage(dialog_, kMsgQRCodeLoginEvent, qeCode, 0, param_->GetQRCodeImage());
            while (!terminated_) {
                const long long seconds = SecondsBetween(start_, ShellNow());
                if (seconds <= 3) {
                    Rest(500);
                } else if (seconds > timeout_) {
                    SendViewMessage(dialog_, kMsgQRCodeLoginEvent, qeExpired);
                    break;
                } else if (Paused()) {
                    Rest(1000);
                } else {
                    const int rc = identity->PollQRCode(param_.get(), 0);
                    if (rc == -1) {
                        SendViewMessage(dialog_, kMsgQRCodeLoginEvent, qePollError);
                        break;
                    }
                    if (rc == 0) {
                        confirmed = true;
                        break;
                    }
                    if (rc == 2 || rc == 3) {
                        SendViewMessage(dialog_, kMsgQRCodeLoginEvent, rc == 2 ? qePollTwo : qeCancelled);
                        break;
                    }
                    Rest(1000);
                }
            }
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TQRCodeQueryThread.Execute]") + e.what());
        SendViewMessage(dialog_, kMsgQRCodeLoginEvent, qeException);
    }
    terminated_ = true;
    if (confirmed) PostViewMessage(dialog_, kMsgQRCodeLoginEvent, qeConfirmed);
    finished_ = true;
}

// ----- the dialog's side -----

TQRCodeLogin::~TQRCodeLogin() { thread_.reset(); }

void TQRCodeLogin::Login(IIdentityParam* param) {
    KV_TRACE("TQRCodeLogin.Login");
    try {
        if (thread_ && thread_->Terminated()) thread_.reset();
        if (!thread_) {
            start_ = ShellNow();
            thread_ = std::make_unique<TQRCodeQueryThread>(IPtr<IIdentityParam>(param), timeout_, start_, dialog_);
            thread_->Start();
        }
        thread_->SetPaused(false);
    } catch (const std::exception& e) {
        LogError(std::string("[TQRCodeLogin.Login]") + e.what());
    }
}

void TQRCodeLogin::Abort() {
    KV_TRACE("TQRCodeLogin.Abort");
    try {
        if (thread_ && !thread_->Terminated() && SecondsBetween(start_, ShellNow()) <= timeout_) thread_->SetPaused(true);
    } catch (const std::exception& e) {
        LogError(std::string("[TQRCodeLogin.Abort]") + e.what());
    }
}

TQRCodeReaction QRCodeReaction(int event, bool onQRPage, const std::string& lastError) {
    TQRCodeReaction r;
    switch (event) {
        case qeCode: r.PictureState = 1; break;
        case qeFetchFailed:
            r.PictureState = 2;
            if (onQRPage) r.Message = Has(lastError, kMaintenance) ? lastError : kRetry;
            break;
        case qeExpired: r.PictureState = 2; break;
        case qeConfirmed:
            r.Ok = true;
            r.Log = "二维码扫码登录成功。";
            break;
        case qePollError:
            r.PictureState = 2;
            if (onQRPage) r.Message = Has(lastError, kMaintenance) || Has(lastError, kClockDiffers) ? lastError : kRetry;
            break;
        case qeException:
            r.PictureState = 2;
            if (onQRPage) r.Log = "Tfrm_LoginViewer.QRCodeExcuteError 二维码登录执行时发生异常。";
            break;
        case qeCancelled:
            r.PictureState = 2;
            if (onQRPage) r.Message = "用户已取消扫码登录。";
            break;
        default: break;
    }
    return r;
}

}  // namespace kv::appmain
