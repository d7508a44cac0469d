#include "f_SyncTaskUtils.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "f_SysUtils.h"

namespace kv::download {
namespace {

constexpr int kWaitStepMs = 100;

int64_t TickMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the caller waits on; shared with the worker, which may outlive the wait.
struct TSignal {
    std::mutex mu;
    std::condition_variable cv;
    bool set = false;
    void Set() {
        std::lock_guard<std::mutex> g(mu);
        set = true;
        cv.notify_all();
    }
    bool WaitFor(int ms) {
        std::unique_lock<std::mutex> l(mu);
        return cv.wait_for(l, std::chrono::milliseconds(ms), [this] { return set; });
    }
};

}  // namespace

void ProcessPendingEvents() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) QCoreApplication::processEvents();
}

void TSyncTask::DoTask() {
    if (method_) result_ = method_(error_, stop_);
}

void TSyncTask::doSysTask() {
    done_ = false;
    try {
        BeforeTask();
        DoTask();
        AfterTask();
    } catch (const std::exception& e) {
        error_ = Format("ClassName:[%s],Funcname:[%s],err:[%s]", {ClassName(), "doSysTask", e.what()});
        result_ = kTaskNotRun;
    } catch (...) {
        error_ = Format("ClassName:[%s],Funcname:[%s],err:[%s]", {ClassName(), "doSysTask", "未知异常"});
        result_ = kTaskNotRun;
    }
    done_ = true;
}

void TSyncTaskHelper::RestartTimeOut() { startTick_ = TickMs(); }

int TSyncTaskHelper::Execute() {
    result_ = kTaskNotRun;
    error_.clear();
    startTick_ = TickMs();
    std::shared_ptr<TSyncTask> task;
    if (syncType_ == 1) {
        task = std::make_shared<TSyncTask>(method_);
        current_ = task;
    } else if (syncType_ == 0) {
        task = current_;
    } else {
        result_ = kTaskBadSyncType;
        error_ = Format("参数错误，请检查 FsyncType 参数值：[%d]", {int(syncType_)});
        return result_;
    }
    auto signal = std::make_shared<TSignal>();
    // The worker holds the task: a task left behind by a time-out is freed
    // when it ends.
    std::thread([task, signal] {
        if (task) task->doSysTask();
        signal->Set();
    }).detach();
    bool signalled = false;
    for (;;) {
        signalled = signal->WaitFor(kWaitStepMs);
        ProcessPendingEvents();
        if (signalled || (timeOutMs_ > 0 && TickMs() - startTick_ > timeOutMs_)) break;
    }
    if (!signalled) {
        if (task) task->RequestStop();
        result_ = kTaskTimedOut;
        error_ = Format("执行类 [%s] 中的方法超时，当前设置的超时时间 [%d ms]",
                        {task ? task->ClassName() : std::string("TSyncTask"), timeOutMs_});
        return result_;
    }
    if (task) {
        result_ = task->Result();
        error_ = task->Error();
    }
    if (syncType_ == 1) current_.reset();
    return result_;
}

}  // namespace kv::download
