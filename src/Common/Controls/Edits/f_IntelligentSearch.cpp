#include "f_IntelligentSearch.h"

#include <QGuiApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyledItemDelegate>

#include "f_MessageServiceIntf.h"
#include "f_PinyinInitials.h"
#include "f_PopupPlace.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

constexpr uint32_t kMsgShowSearchHint = 0x8101;
constexpr TColor kErrorBorder = 0x4155FC;
constexpr TColor kDisabledFill = 0xF5F2F0, kDisabledText = 0x999999;
constexpr TColor kSelectedRow = 0xFFE8CC, kRowText = 0x333333;

std::string UpperAnsi(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Rows: the selected one on the pale blue, the text 2 pixels in.
class TSearchRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
        const bool selected = o.state & QStyle::State_Selected;
        p->fillRect(o.rect, ToQColor(selected ? kSelectedRow : 0xFFFFFF));
        p->setPen(ToQColor(kRowText));
        p->setFont(o.font);
        const Qt::Alignment side = o.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        p->drawText(o.rect.adjusted(2, 0, -2, 0), side | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data().toString());
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(o, index).width(), 17);
    }
};

}  // namespace

void TSearchItems::AddItem(const QString& text, void* data) {
    if (text.trimmed().isEmpty()) return;
    items_.push_back({text, data, {}});
    if (Count() < kKeyedItems) items_.back().Key = GetPinyinInitials(text.toStdString());
}

void TSearchItems::AddItemWithKey(const QString& text, const std::string& key, void* data) {
    if (text.trimmed().isEmpty()) return;
    items_.push_back({text, data, key});
}

std::vector<int> TSearchItems::Filter(const QString& filter) const {
    std::vector<int> rows;
    const QString wide = filter.trimmed().toUpper();
    const std::string ansi = UpperAnsi(wide.toStdString());
    for (int i = 0; i < Count(); ++i) {
        const TItem& item = items_[size_t(i)];
        if (wide.isEmpty() || item.Text.toUpper().contains(wide) ||
            (!item.Key.empty() && UpperAnsi(item.Key).find(ansi) != std::string::npos))
            rows.push_back(i);
    }
    return rows;
}

QRect SearchPopupGeometry(const QRect& workArea, const QRect& box, QSize form) {
    // The drop-down's top redraws the box: it stays on the box, as wide as
    // the box, moved only where the box itself passes the area.
    QRect r(box.topLeft(), QSize(std::min(box.width(), workArea.width()), form.height()));
    if (r.right() > workArea.right()) r.moveRight(workArea.right());
    if (r.left() < workArea.left()) r.moveLeft(workArea.left());
    const int below = workArea.bottom() + 1 - box.top() - box.height(), above = box.top() - workArea.top();
    if (r.bottom() > workArea.bottom() && below < above) {
        r.moveTop(box.top() - r.height());
        if (r.top() < workArea.top()) r.setTop(workArea.top());
    }
    if (r.bottom() > workArea.bottom()) r.setBottom(workArea.bottom());
    return r;
}

// ----- the drop-down -----

Tfrm_IntelligentSearchPop::Tfrm_IntelligentSearchPop(TIntelligentSearch* box)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), box_(box) {
    setObjectName(QStringLiteral("frm_IntelligentSearchPop"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(200, 220);
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edit"));
    edit->setFrame(false);
    lstListView = new QListWidget(this);
    lstListView->setObjectName(QStringLiteral("lstListView"));
    lstListView->setFrameShape(QFrame::NoFrame);
    lstListView->setUniformItemSizes(true);
    lstListView->setMouseTracking(true);
    lstListView->setItemDelegate(new TSearchRowDelegate(lstListView));
    edit->installEventFilter(this);
    lstListView->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this] {
        if (!navigating_) Refilter();
        if (!isVisible()) return;
        ShowValidationHint();
        update();
    });
    connect(lstListView, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) { lstListView->setCurrentItem(item); });
    connect(lstListView, &QListWidget::itemClicked, this, [this] { Choose(); });
}

void Tfrm_IntelligentSearchPop::Open() {
    showAll_ = true;
    edit->setFont(box_->font());
    lstListView->setFont(box_->font());
    {
        const QSignalBlocker quiet(edit);
        edit->setText(box_->Text());
    }
    Layout();
    Refilter();
    edit->setFocus();
    PostViewMessage(this, kMsgShowSearchHint);
}

void Tfrm_IntelligentSearchPop::Refilter() {
    const QString filter = showAll_ ? QString() : edit->text();
    showAll_ = false;
    shown_ = box_->Items().Filter(filter);
    if (int(shown_.size()) > box_->ShowMaxCount()) shown_.resize(size_t(std::max(0, box_->ShowMaxCount())));
    Fill();
}

void Tfrm_IntelligentSearchPop::Fill() {
    lstListView->clear();
    int widest = 0;
    const QFontMetrics fm(lstListView->font());
    for (int i : shown_) {
        lstListView->addItem(box_->Items().Text(i));
        widest = std::max(widest, fm.horizontalAdvance(box_->Items().Text(i)));
    }
    // Longer entries widen the list up to the end of the box's window.
    if (widest > box_->width()) resize(std::min(widest + 20, std::max(box_->width(), PopupArea(box_).right() + 1 - x())), height());
}

void Tfrm_IntelligentSearchPop::Choose() {
    const int row = lstListView->currentRow();
    if (row < 0 || row >= int(shown_.size())) return;
    const int item = shown_[size_t(row)];
    box_->SetText(box_->Items().Text(item));
    emit box_->CompleteSelect(box_->Items().Data(item));
    hide();
}

bool Tfrm_IntelligentSearchPop::ChooseRow(int row) {
    if (row < 0 || row >= lstListView->count()) return false;
    lstListView->setCurrentRow(row);
    Choose();
    return true;
}

bool Tfrm_IntelligentSearchPop::EditKey(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            navigating_ = true;
            lstListView->setFocus();
            return true;
        case Qt::Key_Escape: hide(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: Choose(); return true;
        default: navigating_ = false; return false;
    }
}

bool Tfrm_IntelligentSearchPop::ListKey(QKeyEvent* e) {
    const int row = lstListView->currentRow(), n = lstListView->count();
    switch (e->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up: {
            navigating_ = true;
            const int next = e->key() == Qt::Key_Down ? row + 1 : row - 1;
            if (n > 0 && next >= 0 && next < n) {
                lstListView->setCurrentRow(next);
                edit->setText(lstListView->item(next)->text());
            }
            return true;
        }
        case Qt::Key_Escape: hide(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: Choose(); return true;
        default:
            edit->setFocus();
            return false;
    }
}

bool Tfrm_IntelligentSearchPop::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (watched == edit) return EditKey(key);
        if (watched == lstListView) {
            if (ListKey(key)) return true;
            QCoreApplication::sendEvent(edit, key);  // typing goes on in the edit line
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void Tfrm_IntelligentSearchPop::ShowValidationHint() {
    // The hint asks for a value: once the field holds one it goes.
    if (!hint_.IsError() || !edit->text().trimmed().isEmpty()) {
        delete balloon_;
        return;
    }
    if (hint_.Changed() && balloon_) delete balloon_;
    if (!balloon_) balloon_ = new TControlMsgHint(this);
    hint_.BalloonMade();
    constexpr uint16_t kGap = 2 << 8;
    balloon_->ShowHintAt(geometry(), hint_.Text(), kGap, fixHint_);
    // Inside the box's window: above the field where it would pass the
    // bottom, moved left (at most the arrow's reach) where it passes the right.
    const QRect area = PopupArea(box_), shown = balloon_->frameGeometry();
    const int over = std::clamp(shown.right() - area.right(), 0, std::min(255, std::max(0, width() - 40)));
    const TArrowDirection side = fixHint_ == adDefault && shown.bottom() > area.bottom() ? adBottom : fixHint_;
    if (over > 0 || side != fixHint_) balloon_->ShowHintAt(geometry(), hint_.Text(), uint16_t(kGap | over), side);
}

bool Tfrm_IntelligentSearchPop::event(QEvent* e) {
    if (TViewMessageEvent* m = TViewMessageEvent::Of(e); m && m->Msg == kMsgShowSearchHint) {
        ShowValidationHint();
        return true;
    }
    return QWidget::event(e);
}

void Tfrm_IntelligentSearchPop::Layout() {
    const int h = box_->height();
    int left = box_->MarginLeft();
    if (!box_->PrePicture().isNull()) left += box_->PrePicture().width() + 4;
    const int right = box_->BitMap().width() + box_->MarginRight() + 2;
    edit->setGeometry(left, 4, std::max(10, width() - left - right), std::max(10, h - 6));
    lstListView->setGeometry(1, h, width() - 2, std::max(0, height() - h - 2));
}

void Tfrm_IntelligentSearchPop::resizeEvent(QResizeEvent*) { Layout(); }

void Tfrm_IntelligentSearchPop::hideEvent(QHideEvent*) { delete balloon_; }

void Tfrm_IntelligentSearchPop::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int h = box_->height();
    const TColor border = hint_.IsError() && edit->text().trimmed().isEmpty() ? kErrorBorder : box_->BorderColor();
    p.setPen(ToQColor(border));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawLine(0, h - 1, width() - 1, h - 1);
    if (!box_->PrePicture().isNull()) p.drawImage(box_->PrePictureRect().topLeft(), box_->PrePicture());
    if (!box_->BitMap().isNull()) {
        const QRect r = box_->BitMapRect();
        p.drawImage(QPoint(width() - box_->MarginRight() - r.width(), r.top()), box_->BitMap());
    }
}

// ----- the box -----

TIntelligentSearch::TIntelligentSearch(QWidget* parent) : QWidget(parent) {
    resize(120, 32);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
    popup_ = new Tfrm_IntelligentSearchPop(this);
}

TIntelligentSearch::~TIntelligentSearch() { delete popup_; }

void TIntelligentSearch::SetText(const QString& v) {
    text_ = v;
    update();
}

THintType TIntelligentSearch::CustomedHintType() const { return popup_->Hint().Type(); }
void TIntelligentSearch::SetCustomedHintType(THintType v) {
    if (popup_->Hint().SetType(v)) update();
}
QString TIntelligentSearch::CustomedHintText() const { return popup_->Hint().Text(); }
void TIntelligentSearch::SetCustomedHintText(const QString& v) {
    if (popup_->Hint().SetText(v)) update();
}
TArrowDirection TIntelligentSearch::FixHint() const { return popup_->FixHint(); }
void TIntelligentSearch::SetFixHint(TArrowDirection v) { popup_->SetFixHint(v); }

TColor TIntelligentSearch::CurrentBorderColor() const {
    // The hint asks for a value: a box holding one is not marked.
    return isEnabled() && popup_->Hint().IsError() && Text().trimmed().isEmpty() ? kErrorBorder : borderColor_;
}

void TIntelligentSearch::AddItem(const QString& text, void* data) { items_.AddItem(text, data); }

void TIntelligentSearch::AddItemWithKey(const std::string& text, const std::string& key, void* data) {
    items_.AddItemWithKey(QString::fromStdString(text), key, data);
}

void TIntelligentSearch::ShowPopup() {
    // The list stays inside the box's window (a dialog's box, a cell's editor).
    popup_->setGeometry(SearchPopupGeometry(PopupArea(this), GlobalRect(this), QSize(width(), 220)));
    popup_->show();
    popup_->Open();
}

QRect TIntelligentSearch::PrePictureRect() const {
    return QRect(QPoint(marginLeft_, (height() - prePicture_.height()) / 2), prePicture_.size());
}

QRect TIntelligentSearch::BitMapRect() const {
    return QRect(QPoint(width() - marginRight_ - bitmap_.width(), (height() - bitmap_.height()) / 2), bitmap_.size());
}

void TIntelligentSearch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 2.5, 2.5);
    p.fillPath(shape, ToQColor(enabled ? 0xFFFFFF : kDisabledFill));
    p.setPen(ToQColor(CurrentBorderColor()));
    p.drawPath(shape);
    p.setRenderHint(QPainter::Antialiasing, false);
    int left = marginLeft_;
    if (!prePicture_.isNull() && prePicture_.width() > 0) {
        p.drawImage(PrePictureRect().topLeft(), prePicture_);
        left += prePicture_.width() + 4;
    }
    const int right = width() - marginRight_ - (bitmap_.isNull() ? 0 : bitmap_.width() + 2);
    const QRect area(left, 0, std::max(0, right - left), height());
    p.setFont(font());
    if (!text_.isEmpty() || defaultText_.isEmpty()) {
        p.setPen(ToQColor(enabled ? kDefaultFontColor : kDisabledText));
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
    } else {
        p.setPen(QColor(Qt::lightGray));
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, defaultText_);
    }
    if (!bitmap_.isNull()) p.drawImage(BitMapRect().topLeft(), bitmap_);
}

void TIntelligentSearch::mousePressEvent(QMouseEvent* e) {
    QWidget::mousePressEvent(e);
    if (isEnabled()) ShowPopup();
}

void TIntelligentSearch::mouseMoveEvent(QMouseEvent* e) {
    if (isEnabled() && marginCursor_) {
        const QPoint at = e->position().toPoint();
        const bool over = ((marginCursor_ & mpcLeft) && !prePicture_.isNull() && PrePictureRect().contains(at)) ||
                          ((marginCursor_ & mpcRight) && !bitmap_.isNull() && BitMapRect().contains(at));
        setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    QWidget::mouseMoveEvent(e);
}

void TIntelligentSearch::focusInEvent(QFocusEvent* e) {
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason && !popup_->isVisible())
        ShowPopup();
    QWidget::focusInEvent(e);
}

void TIntelligentSearch::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(e);
}

// Copy-data chooses a row from outside: 0 by its text (the data block),
// n the n-th row shown.
bool TIntelligentSearch::event(QEvent* e) {
    if (TViewMessageEvent* m = TViewMessageEvent::Of(e); m && m->Msg == kMsgCopyData) {
        try {
            int row = int(m->WParam) - 1;
            if (m->WParam == 0) {
                const QString wanted = QString::fromStdString(std::string(m->Data.c_str()));
                for (int i = 0; i < popup_->lstListView->count() && row < 0; ++i)
                    if (popup_->lstListView->item(i)->text().compare(wanted, Qt::CaseInsensitive) == 0) row = i;
            }
            popup_->ChooseRow(row);
        } catch (...) {
        }
        return true;
    }
    return QWidget::event(e);
}

}  // namespace kv
