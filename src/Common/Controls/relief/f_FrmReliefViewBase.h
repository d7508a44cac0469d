// The relief schedule view "减免事项附表" of every return as its widgets
// share it: the head with the month, the command strip, the folding
// search panel, the return's tab line and grid, the bar with the step on
// to the filing, the deferred first load 200 ms after the first show, and
// the messages to the main window that opened the view. A return's view
// derives from it and binds its logic.
#pragma once

#include <QPointer>
#include <string>

#include "f_ReliefViewParts.h"
#include "f_frmViewBase.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kv {

class TfrmReliefViewBase : public Tfrm_CustomedViewer, public TReliefViewHost {
    Q_OBJECT
public:
    QPushButton *btnImport = nullptr, *btnExport = nullptr, *btnFind = nullptr, *btnNext = nullptr;

    // TReliefViewHost
    void SendToCaller(uint32_t message, intptr_t wparam) override;
    void PostToCaller(uint32_t message, intptr_t wparam) override;
    void CloseView() override { close(); }

protected:
    // caller: the window told of the steps; name and module code the form's.
    TfrmReliefViewBase(QWidget* caller, const char* name, const char* moduleCode);

    // What the logic does on the strip's, the search's and the bar's clicks.
    virtual void ImportFile() = 0;
    virtual void DownloadTemplate() = 0;
    virtual void NextStep() = 0;
    virtual void Search(const TReliefSearch& search) = 0;
    // The deferred first load.
    virtual void Start() = 0;
    virtual std::string MonthTitle() const = 0;

    // The view laid out: head, strip, search, the return's tab line and grid, bar.
    void Assemble(QWidget* tabLine, QWidget* grid);
    void FormShow() override;

    TReliefTotalsPanel totals_;

private:
    QPointer<QWidget> caller_;
    QLabel* lblSDYF = nullptr;
    QWidget *head_ = nullptr, *strip_ = nullptr, *bottom_ = nullptr;
    TReliefSearchPanel search_;
    QTimer* tmrInit = nullptr;
    bool started_ = false;
};

}  // namespace kv
