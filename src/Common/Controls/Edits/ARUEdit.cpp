#include "ARUEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace kv {

TARUEdit::TARUEdit(QWidget* parent) : QLineEdit(parent) {
    resize(120, 32);
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
    setFrame(false);
    setTextMargins(8, 0, 8, 0);
    setAttribute(Qt::WA_Hover);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (ownChange_) return;
        logic_.TextChanged(text);
        ApplyColours();
        emit Changed();
    });
    ApplyColours();
    // The input method moved its composition window: a balloon follows the edit.
    connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, this, [this] {
        if (balloon_ && hasFocus() && isVisible()) PostViewMessage(balloon_, kMsgFollowControl, HandleOf(this));
    });
}

TARUEdit::~TARUEdit() { delete balloon_; }

void TARUEdit::ShowLogicText() {
    ownChange_ = true;
    setText(logic_.Text());
    ownChange_ = false;
    ApplyColours();
}

void TARUEdit::SetInputStyle(TInputStyle style) {
    logic_.SetInputStyle(style);
    ShowLogicText();
    emit Changed();
}

void TARUEdit::SetDecimalLength(int n) {
    logic_.SetDecimalLength(n);
    if (logic_.IsNumeric()) ShowLogicText();
}

void TARUEdit::SetValue(double v) {
    if (!logic_.IsNumeric()) return;
    logic_.SetValue(v);
    if (hasFocus()) logic_.Enter();
    ShowLogicText();
    emit Changed();
}

void TARUEdit::ApplyColours() {
    QPalette pal = palette();
    const bool plain = !isEnabled() || isReadOnly();
    pal.setColor(QPalette::Base, ToQColor(plain ? kReadOnlyBackground : clWhite));
    TColor text = kDefaultFontColor;
    if (useSetColor_) text = FromQColor(palette().color(QPalette::WindowText));
    else if (isEnabled() && !inputHint_.isEmpty() && QLineEdit::text() == inputHint_) text = kInputHintColor;
    if (!useSetColor_) pal.setColor(QPalette::Text, ToQColor(text));
    setPalette(pal);
}

TFrameState TARUEdit::FrameState() const {
    return EditFrameState(isEnabled(), isReadOnly(), hint_.IsError(), mouseInside_ || hasFocus());
}

void TARUEdit::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    QPainter p(this);
    const TFramePair pair = FramePairOf(FrameState());
    const TRect r{0, 0, width(), height()};
    if (sideLines_ == kAllSideLines) {
        DrawButtonFrame(p, r, pair.Strong, pair.Soft);
        return;
    }
    if (!isEnabled()) {
        p.setPen(Qt::white);
        p.drawRect(0, 0, width() - 1, height() - 1);
        return;
    }
    p.setPen(ToQColor(isReadOnly() ? 0xE8E4E3 : pair.Strong));
    p.drawRect(0, 0, width() - 1, height() - 1);
    p.setPen(Qt::white);
    if (!(sideLines_ & SL_LEFT)) p.drawLine(0, 1, 0, height() - 2);
    if (!(sideLines_ & SL_RIGHT)) p.drawLine(width() - 1, 1, width() - 1, height() - 2);
    if (!(sideLines_ & SL_TOP)) p.drawLine(0, 0, width() - 1, 0);
    if (!(sideLines_ & SL_BUTTOM)) p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void TARUEdit::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && tabOnEnter_) {
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        return;
    }
    if (e->matches(QKeySequence::SelectAll)) return selectAll();
    if (e->matches(QKeySequence::Copy) || !logic_.IsNumeric()) return QLineEdit::keyPressEvent(e);
    if (e->matches(QKeySequence::Paste)) {
        QClipboard* clip = QApplication::clipboard();
        switch (logic_.PasteCheck(clip->text())) {
            case TEditValueLogic::paAllow: return QLineEdit::keyPressEvent(e);
            case TEditValueLogic::paRefuseAndClear: clip->clear(); return;
            case TEditValueLogic::paRefuse: return;
        }
    }
    if (e->matches(QKeySequence::Cut) && logic_.InputStyle() == IsFloat) return QLineEdit::keyPressEvent(e);
    const QString typed = e->text();
    const bool editingKey = typed.isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
    if (editingKey && !(e->modifiers() & Qt::ControlModifier)) return QLineEdit::keyPressEvent(e);
    if (typed.size() == 1 && !(e->modifiers() & Qt::ControlModifier) && logic_.CharAllowed(typed[0]))
        return QLineEdit::keyPressEvent(e);
    // A refused key says why rather than vanishing.
    if (!(e->modifiers() & Qt::ControlModifier) && !typed.isEmpty() && typed[0].isPrint()) {
        refused_ = RefusalText(typed[0]);
        QToolTip::showText(mapToGlobal(QPoint(0, height())), refused_, this);
        emit Refused(refused_);
    }
}

QString TARUEdit::RefusalText(QChar c) const {
    if (c == '-' && logic_.InputStyle() == IsFloat) return QStringLiteral("金额中只能有一个负号，且应写在最前面。");
    if (c == '-') return QStringLiteral("此处不能输入负数。");
    if (c == '.') return QStringLiteral("只能有一个小数点。");
    return logic_.InputStyle() == IsFloat || logic_.InputStyle() == IsCurrency ? QStringLiteral("金额只能输入数字。")
                                                                             : QStringLiteral("此处只能输入数字。");
}

void TARUEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    logic_.Enter();
    if (logic_.IsNumeric()) ShowLogicText();
    selectAllOnce_ = true;
    // An amount is typed over, not beside the value it had.
    if (logic_.IsNumeric() && e->reason() != Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) selectAll();
        });
    mouseInside_ = true;
    update();
    ShowBalloon();
}

void TARUEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (logic_.IsNumeric()) {
        logic_.Leave();
        ShowLogicText();
    }
    mouseInside_ = false;
    update();
    ReleaseBalloon();
}

void TARUEdit::enterEvent(QEnterEvent* e) {
    QLineEdit::enterEvent(e);
    mouseInside_ = true;
    update();
    emit MouseMoveIn();
}

void TARUEdit::leaveEvent(QEvent* e) {
    QLineEdit::leaveEvent(e);
    if (!hasFocus()) mouseInside_ = false;
    update();
    emit MouseMoveOut();
}

void TARUEdit::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (selectAllOnce_ && e->button() == Qt::LeftButton) {
        selectAllOnce_ = false;
        selectAll();
    }
}

void TARUEdit::contextMenuEvent(QContextMenuEvent* e) {
    if (!logic_.IsNumeric()) QLineEdit::contextMenuEvent(e);
}

void TARUEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::ReadOnlyChange) ApplyColours();
}

void TARUEdit::HintRepaint(bool repaint) {
    if (!repaint) return;
    ++hintRepaints_;
    update();
}

void TARUEdit::SetCustomedHintType(THintType v) { HintRepaint(hint_.SetType(v)); }
// A balloon on show takes the new hint at once, and goes with the hint.
void TARUEdit::SetCustomedHintText(const QString& v) {
    HintRepaint(hint_.SetText(v));
    if (!hint_.Shows()) ReleaseBalloon();
    else if (balloon_ && hint_.Changed()) ShowBalloon();
}

void TARUEdit::ShowBalloon() {
    if (!hint_.Shows()) return;
    if (hint_.Changed() && balloon_) {
        delete balloon_;
        balloon_ = nullptr;
    }
    if (!balloon_) balloon_ = new TControlMsgHint(this);
    hint_.BalloonMade();
    balloon_->ShowHintAt(ScreenRectOf(this), hint_.Text(), 0, fixHint_);
    WatchAncestors(true);
}

void TARUEdit::ReleaseBalloon() {
    WatchAncestors(false);
    if (!balloon_) return;
    balloon_->hide();
    balloon_->deleteLater();
    balloon_ = nullptr;
}

void TARUEdit::WatchAncestors(bool watch) {
    for (QWidget* w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->removeEventFilter(this);
        if (watch) w->installEventFilter(this);
    }
}

bool TARUEdit::eventFilter(QObject* watched, QEvent* e) {
    if (balloon_ && balloon_->isVisible() && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        balloon_->ShowHintAt(ScreenRectOf(this), hint_.Text(), 0, fixHint_);
    return QLineEdit::eventFilter(watched, e);
}

}  // namespace kv
