#include "f_FrmRQ.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_MessageServiceIntf.h"
#include "f_ShellClock.h"
#include "f_ViewMessages.h"

namespace kv::appmain {
namespace {

constexpr int kWidth = 153, kHeight = 145, kHeader = 28, kFooter = 24;
constexpr const char* kMonthStyle = "QLabel{color:#333333;} QLabel:hover{color:#ffffff;background:#4285f4;}";

// A 16-pixel chevron for the year buttons, pointing left or right.
QImage Chevron(bool right, QColor colour) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2));
    const int tip = right ? 10 : 6, back = right ? 6 : 10;
    p.drawLine(back, 4, tip, 8);
    p.drawLine(tip, 8, back, 12);
    return image;
}

TPNGImageButton* YearButton(QWidget* parent, bool right) {
    auto* button = new TPNGImageButton(parent);
    button->SetPngImg(Chevron(right, QColor(0x66, 0x66, 0x66)));
    button->SetPngOver(Chevron(right, QColor(0x42, 0x85, 0xF4)));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

std::string CurrentMonthText() {
    return GetBaseFuncs()->MapCurrentMonth(FormatDateTime("yyyymm", ShellNow()));
}

}  // namespace

std::string MonthLabelFor(const std::string& month) {
    if (!GetBaseFuncs()->IsValidMonth(month) || month.size() <= 3) return {};
    if (month.substr(0, 4) < "2019") return {};
    const std::string monthText = month.substr(4, 2);
    if (monthText > "12") return {};
    const int number = StrToIntDef(monthText, 1);
    return number <= 10 ? "lbl" + IntToStr(number) + "YF" : "lblYF" + IntToStr(number);
}

TFrmRQ::TFrmRQ(QWidget* parent) : QWidget(parent) {
    if (!parent) throw Exception("AParent can not nil!");
    setObjectName("TFrmRQ");
    setGeometry(1, 1, kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFont(KitFont(12));

    btnPagePre = YearButton(this, false);
    btnPagePre->setObjectName("btnPagePre");
    btnPagePre->move(8, (kHeader - 16) / 2);
    btnPageNext = YearButton(this, true);
    btnPageNext->setObjectName("btnPageNext");
    btnPageNext->move(kWidth - 24, (kHeader - 16) / 2);
    lblNF = new QLabel(this);
    lblNF->setObjectName("lblNF");
    lblNF->setAlignment(Qt::AlignCenter);
    lblNF->setGeometry(28, 0, kWidth - 56, kHeader);
    lblNF->setFont(KitFont(13, true));

    const int cellW = kWidth / 4, cellH = (kHeight - kHeader - kFooter) / 3;
    for (int m = 1; m <= 12; ++m) {
        auto* label = new QLabel(QString::number(m), this);
        label->setObjectName(QString::fromStdString(m <= 10 ? "lbl" + IntToStr(m) + "YF" : "lblYF" + IntToStr(m)));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(((m - 1) % 4) * cellW + 2, kHeader + ((m - 1) / 4) * cellH + 2, cellW - 4, cellH - 4);
        label->setStyleSheet(kMonthStyle);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        MonthLabels.push_back(label);
    }
    lblDQSJ = new QLabel(this);
    lblDQSJ->setObjectName("lblDQSJ");
    lblDQSJ->setAlignment(Qt::AlignCenter);
    lblDQSJ->setGeometry(0, kHeight - kFooter, kWidth, kFooter);
    lblDQSJ->setStyleSheet("QLabel{color:#4285f4;} QLabel:hover{text-decoration:underline;}");
    lblDQSJ->setCursor(Qt::PointingHandCursor);
    lblDQSJ->installEventFilter(this);

    connect(btnPagePre, &TPNGImageButton::Click, this, [this] { SetYear(Year() - 1); });
    connect(btnPageNext, &TPNGImageButton::Click, this, [this] { SetYear(Year() + 1); });
    SetYear(ShellYear());
    QWidget::show();
}

TFrmRQ::~TFrmRQ() {
    if (hooked_) qApp->removeEventFilter(this);
}

int TFrmRQ::Year() const { return lblNF->text().toInt(); }

void TFrmRQ::SetYear(int year) { lblNF->setText(QString::number(year)); }

void TFrmRQ::YearBack() {
    SetYear(Year() - 1);
    Tell(lblNF, nullptr);
}

void TFrmRQ::YearForward() {
    SetYear(Year() + 1);
    Tell(lblNF, nullptr);
}

void TFrmRQ::Tell(QLabel* year, QLabel* month) {
    if (callback_) callback_(year, month);
}

void TFrmRQ::SetShown(bool shown) {
    QWidget* panel = parentWidget();
    if (shown) {
        panel->setVisible(true);
        panel->raise();
        if (!hooked_) qApp->installEventFilter(this);
        hooked_ = true;
    } else {
        panel->setVisible(false);
        if (hooked_) qApp->removeEventFilter(this);
        hooked_ = false;
    }
    shown_ = shown;
}

void TFrmRQ::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    try {
        int y = 0, m = 0;
        if (!SplitMonth(CurrentMonthText(), y, m)) return;
        lblDQSJ->setText(QString::fromStdString(Format("当月%d年%.2d月", {y, m})));
        SetYear(ShellYear());
    } catch (const std::exception& ex) {
        LogMethodError("TFrmRQ.FormShow", ex);
    }
}

void TFrmRQ::leaveEvent(QEvent*) {
    if (onLeave_) onLeave_(this);
}

bool TFrmRQ::SelectMonth(const std::string& text) {
    try {
        const std::string name = MonthLabelFor(text);
        if (name.empty()) return false;
        for (QLabel* label : MonthLabels)
            if (label->objectName().compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) {
                SetYear(StrToIntDef(text.substr(0, 4), ShellYear()));
                Tell(lblNF, label);
                return true;
            }
    } catch (const std::exception& e) {
        LogMethodError("TFrmRQ.SelectMonth", e);
    }
    return false;
}

void TFrmRQ::PressedAt(const QPoint& global) {
    QWidget* panel = parentWidget();
    if (QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size()).contains(global)) return;
    SetShown(false);
    if (!panel->isVisible() && Year() > ShellYear()) SetYear(ShellYear());
}

bool TFrmRQ::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (hooked_ && watched->isWidgetType() && mouse->button() == Qt::LeftButton) {
            PressedAt(mouse->globalPosition().toPoint());
            if (!hooked_) return false;
        }
    }
    if (e->type() == QEvent::MouseButtonRelease && watched->parent() == this) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() != Qt::LeftButton) return false;
        if (watched == lblDQSJ) {
            SetYear(ShellYear());
            Tell(nullptr, nullptr);
        } else if (auto* label = qobject_cast<QLabel*>(watched); label && label != lblNF) {
            Tell(lblNF, label);
        }
        return true;
    }
    return false;
}

bool TFrmRQ::event(QEvent* e) {
    if (TViewMessageEvent* m = TViewMessageEvent::Of(e); m && m->Msg == kMsgCopyData) {
        if (m->LParam == 0) SelectMonth(std::string(m->Data.c_str()));
        return true;
    }
    return QWidget::event(e);
}

}  // namespace kv::appmain
