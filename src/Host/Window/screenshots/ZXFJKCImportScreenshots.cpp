#include "ZXFJKCImportScreenshots.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "QtUIService.h"
#include "ScreenshotSteps.h"
#include "UI/HeadlessUI.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

// What the run told the host's user-interface service from the record on:
// its progress (text, caption, last position of its range) and its result.
struct TRunShown {
    std::string ProgressText, ProgressCaption, Result;
    int Max = 100, Position = 0;
    bool Started = false, Finished = false, Ended = false;
};

TRunShown ReadRun(size_t from) {
    TRunShown run;
    const std::vector<TUIRecord> records = UIRecords();
    for (size_t i = from; i < records.size(); ++i) {
        const TUIRecord& r = records[i];
        const std::vector<std::string> parts = kv::SplitString(r.Text, '|');
        if (r.Kind == "Progress.Finish" && run.Started) {
            run.Finished = true;
        } else if (r.Kind == "Progress.Start" && parts.size() >= 3 && !run.Ended) {
            run.Started = true;
            run.ProgressText = parts.front();
            run.ProgressCaption = parts.back();
        } else if (r.Kind == "Progress.SetMax" && !run.Finished) {
            run.Max = std::max(1, kv::StrToIntDef(r.Text, 100));
        } else if (r.Kind == "Progress.SetPosition" && !run.Finished) {
            run.Position = kv::StrToIntDef(r.Text, 0);
        } else if (r.Kind == "ShowResultText" && parts.size() >= 3 && parts.front() == "导入") {
            // caption|text|buttons; the text may hold the separator itself.
            run.Result = r.Text.substr(parts.front().size() + 1, r.Text.size() - parts.front().size() - parts.back().size() - 2);
            run.Ended = true;
        }
    }
    return run;
}

QImage Grab(QWidget& window) {
    window.show();
    SettleEvents();
    QImage picture = window.grab().toImage();
    window.hide();
    return picture;
}

}  // namespace

// Without a screen the run talks to the recording user-interface service;
// its windows are then drawn as the on-screen service draws them, with what
// the run showed.
bool WriteZXFJKCImportScreenshots(QWidget* listView, const std::function<bool(const QImage&, const QString&)>& save) {
    if (!listView || listView->objectName() != "TfrmZXFJKCMgrView") return true;
    QTemporaryDir folder;
    if (!folder.isValid()) return false;
    const size_t from = UIRecords().size();
    bool started = false;
    QMetaObject::invokeMethod(listView, "ImportListedWorkbooks", Q_RETURN_ARG(bool, started),
                              Q_ARG(QString, folder.path()));
    TRunShown run;
    QElapsedTimer clock;
    clock.start();
    while (started && !(run = ReadRun(from)).Ended && clock.elapsed() < 90000) {
        QThread::msleep(20);
        SettleEvents();
    }
    // The list reloads once the result was read.
    for (int i = 0; i < 10; ++i) {
        QThread::msleep(30);
        SettleEvents();
    }
    if (!started || !run.Started || !run.Ended) {
        std::fprintf(stderr, "专项附加扣除导入%s。\n", !started ? "未能开始" : run.Started ? "没有显示结果" : "没有显示进度");
        return false;
    }
    QProgressDialog* progress = NewServiceProgressDialog(nullptr);
    progress->setWindowModality(Qt::NonModal);
    progress->setWindowTitle(QString::fromStdString(run.ProgressCaption));
    progress->setLabelText(QString::fromStdString(run.ProgressText));
    progress->setCancelButtonText(QStringLiteral("取消"));  // the run lets the clerk stop it
    // Where the run's progress stood when it finished reading.
    progress->setValue(std::clamp(run.Position * 100 / run.Max, 0, 100));
    const bool progressSaved = save(Grab(*progress), "ZXFJKCImport_Progress.png");
    delete progress;
    std::vector<QAbstractButton*> placed;
    const std::unique_ptr<QMessageBox> result =
        NewServiceBox(QMessageBox::Information, "导入", run.Result, "保存;确定", placed, nullptr);
    return progressSaved && save(Grab(*result), "ZXFJKCImport_Result.png");
}

}  // namespace kvhost
