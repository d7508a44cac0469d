#include "f_SettingsWidgets.h"

#include <QButtonGroup>
#include <QMouseEvent>

#include "Kestrune.h"
#include "f_KitFont.h"

namespace kv::appmain {
namespace {

QString Rgb(TColor c) { return ToQColor(c).name(); }

}  // namespace

TSettingsPage::TSettingsPage(QWidget* parent) : Tfrm_CustomEx(parent) {
    body_ = new QWidget(this);
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(24, 18, 24, 18);
    bodyLayout_->setSpacing(12);
    static_cast<QVBoxLayout*>(layout())->addWidget(body_, 1);
    UseTextToolbar();
}

QAction* TSettingsPage::AddToolAction(const QString& caption) {
    QAction* a = ModuleToolbar->addAction(caption);
    a->setObjectName(caption);
    return a;
}

void TSettingsPage::ApplyModuleSkin() {
    QFont f = font();
    f.setPointSize(kestrune::giSysFontSize);
    setFont(f);
    QPalette page = palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        page.setColor(role, ToQColor(kestrune::gclSysFontColor));
    page.setColor(QPalette::Window, ToQColor(kestrune::gclModuleBackColor));
    setPalette(page);
    setAutoFillBackground(true);
    QPalette bar = ModuleToolbar->palette();
    bar.setColor(QPalette::Window, ToQColor(kestrune::gclModuleToolBarColor));
    ModuleToolbar->setPalette(bar);
    ModuleToolbar->setAutoFillBackground(true);
    if (pnlToolResize) pnlToolResize->setPalette(bar);
    kestrune::SetSkinSchemeCtrls(this);
}

TChoicePanel::TChoicePanel(const QString& title, const QString& text, QWidget* parent) : QFrame(parent) {
    setObjectName("ChoicePanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    radio_ = new QRadioButton(title, this);
    radio_->setFont(KitFont(15, true));
    text_ = new QLabel(text, this);
    text_->setWordWrap(true);
    text_->setFont(KitFont(13));
    text_->setContentsMargins(24, 0, 0, 0);
    text_->setStyleSheet("color:" + Rgb(0x666666));
    text_->setVisible(!text.isEmpty());
    layout->addWidget(radio_);
    layout->addWidget(text_);
    connect(radio_, &QRadioButton::toggled, this, [this] {
        Highlight();
        if (radio_->isChecked()) emit Chosen();
    });
    Highlight();
}

void TChoicePanel::SetChecked(bool v) {
    radio_->setChecked(v);
    Highlight();
}

void TChoicePanel::Highlight() {
    setStyleSheet(QString("#ChoicePanel{border:1px solid %1;border-radius:4px;background:%2}")
                      .arg(Rgb(radio_->isChecked() ? kKitBlue : kKitBorderGrey), Rgb(radio_->isChecked() ? 0xFFF8F2 : clWhite)));
}

void TChoicePanel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && radio_->isEnabled()) radio_->setChecked(true);
}

void PairChoices(TChoicePanel* a, TChoicePanel* b) {
    auto* group = new QButtonGroup(a);
    group->addButton(a->Radio());
    group->addButton(b->Radio());
}

QPushButton* KitButton(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(caption);
    b->setFont(KitFont(14));
    b->setMinimumSize(88, 32);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QString("QPushButton{color:white;background:%1;border:none;border-radius:3px;padding:0 16px}"
                             "QPushButton:hover{background:%2}QPushButton:disabled{background:%3;color:%4}")
                         .arg(Rgb(kKitBlue), Rgb(kKitBluePressed), Rgb(0xF5F2F0), Rgb(0x999999)));
    return b;
}

QLabel* HighlightedText(const QStringList& runs, QWidget* parent) {
    QString html;
    for (int i = 0; i < runs.size(); ++i)
        html += i % 2 ? QString("<span style='color:%1'>%2</span>").arg(Rgb(kKitBlue), runs[i].toHtmlEscaped())
                      : runs[i].toHtmlEscaped();
    auto* l = new QLabel(html, parent);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setFont(KitFont(14));
    return l;
}

}  // namespace kv::appmain
