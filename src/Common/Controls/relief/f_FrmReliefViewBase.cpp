#include "f_FrmReliefViewBase.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_ViewGridKit.h"
#include "f_ViewMessages.h"

namespace kv {

TfrmReliefViewBase::TfrmReliefViewBase(QWidget* caller, const char* name, const char* moduleCode) : caller_(caller) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("减免事项附表"));
    SetModuleCode(moduleCode);
    ApplyFormLook(this, clWhite);
    head_ = NewViewHead(this, QStringLiteral("减免事项附表"), lblSDYF);
    const TReliefCommandStrip strip = NewReliefCommandStrip(this, [this] { ImportFile(); }, [this] { DownloadTemplate(); });
    strip_ = strip.Strip;
    btnImport = strip.Import;
    btnExport = strip.Export;
    btnFind = strip.Find;
    search_ = NewReliefSearchPanel(this, btnFind);
    connect(search_.Search, &QPushButton::clicked, this, [this] { Search(search_.Read()); });
    bottom_ = NewReliefNextStepBar(this, btnNext);
    connect(btnNext, &QPushButton::clicked, this, [this] { NextStep(); });
    tmrInit = new QTimer(this);
    tmrInit->setInterval(200);
    tmrInit->setSingleShot(true);
    connect(tmrInit, &QTimer::timeout, this, [this] { Start(); });
}

void TfrmReliefViewBase::Assemble(QWidget* tabLine, QWidget* grid) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(head_);
    layout->addWidget(strip_);
    layout->addWidget(search_.Panel);
    layout->addWidget(tabLine);
    layout->addWidget(grid, 1);
    layout->addWidget(bottom_);
}

void TfrmReliefViewBase::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    lblSDYF->setText(QString::fromStdString(MonthTitle()));
    if (!started_) {
        started_ = true;
        tmrInit->start();
    }
}

void TfrmReliefViewBase::SendToCaller(uint32_t message, intptr_t wparam) {
    if (caller_) SendViewMessage(caller_, message, wparam, 0);
}

void TfrmReliefViewBase::PostToCaller(uint32_t message, intptr_t wparam) {
    if (caller_) PostViewMessage(caller_, message, wparam, 0);
}

}  // namespace kv
