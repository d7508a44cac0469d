// The kit's search box: a painted field that opens a drop-down with an edit
// line and the list of choices, filtered as the clerk types by substring of
// the text or of its pinyin initials ("zs" finds "张三"). A choice writes the
// row's text into the box and hands its data back through CompleteSelect.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "ARUControlMsgHint.h"
#include "ARUEditLogic.h"
#include "ARUPublic.h"

namespace kv {

// The choices of a box and their filter, without a window.
class TSearchItems {
public:
    // Items added here get their initials as key while the list holds
    // fewer than this many.
    static constexpr int kKeyedItems = 1000;

    // Blank texts are ignored.
    void AddItem(const QString& text, void* data);
    void AddItemWithKey(const QString& text, const std::string& key, void* data);
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    const QString& Text(int i) const { return items_[i].Text; }
    void* Data(int i) const { return items_[i].Data; }
    const std::string& Key(int i) const { return items_[i].Key; }

    // The items (indices, in order) whose upper-cased text holds the
    // upper-cased filter, or else whose key does; every item for an empty
    // filter. Keys list their spellings comma-separated.
    std::vector<int> Filter(const QString& filter) const;

private:
    struct TItem {
        QString Text;
        void* Data;
        std::string Key;
    };
    std::vector<TItem> items_;
};

// Where the drop-down of a box goes: on the box and as wide as it (moved
// only where the box itself passes the work area), above the box when it
// would pass the bottom and there is more room above, shortened to the
// work area.
QRect SearchPopupGeometry(const QRect& workArea, const QRect& box, QSize form);

class TIntelligentSearch;

class Tfrm_IntelligentSearchPop : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_IntelligentSearchPop(TIntelligentSearch* box);

    QLineEdit* edit;
    QListWidget* lstListView;

    // Opens for the box: the box's text in the edit, every item listed.
    void Open();
    // The rows shown: item indices.
    const std::vector<int>& Shown() const { return shown_; }
    // Takes the selected row; nothing without one.
    void Choose();
    // Selects the row and chooses it; false when it is not shown.
    bool ChooseRow(int row);
    void Refilter();

    TCustomedHint& Hint() { return hint_; }
    const TCustomedHint& Hint() const { return hint_; }
    TArrowDirection FixHint() const { return fixHint_; }
    void SetFixHint(TArrowDirection v) { fixHint_ = v; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Fill();
    void Layout();
    bool EditKey(QKeyEvent* e);
    bool ListKey(QKeyEvent* e);
    void ShowValidationHint();

    TIntelligentSearch* box_;
    std::vector<int> shown_;
    bool navigating_ = false, showAll_ = false;
    TCustomedHint hint_;
    TArrowDirection fixHint_ = adDefault;
    QPointer<TControlMsgHint> balloon_;
};

class TIntelligentSearch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText)
public:
    enum TMarginPictureCursor : uint8_t { mpcLeft = 1, mpcRight = 2 };

    explicit TIntelligentSearch(QWidget* parent = nullptr);
    ~TIntelligentSearch() override;

    QString Text() const { return text_; }
    void SetText(const QString& v);
    QString DefaultText() const { return defaultText_; }
    void SetDefaultText(const QString& v) { defaultText_ = v, update(); }
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor v) { borderColor_ = v, update(); }
    const QImage& BitMap() const { return bitmap_; }
    void SetBitMap(const QImage& v) { bitmap_ = v, update(); }
    const QImage& PrePicture() const { return prePicture_; }
    void SetPrePicture(const QImage& v) { prePicture_ = v, update(); }
    int ShowMaxCount() const { return showMaxCount_; }
    void SetShowMaxCount(int v) { showMaxCount_ = v; }
    int MarginLeft() const { return marginLeft_; }
    void SetMarginLeft(int v) { marginLeft_ = std::max(4, v), update(); }
    int MarginRight() const { return marginRight_; }
    void SetMarginRight(int v) { marginRight_ = std::max(4, v), update(); }
    uint8_t MarginCursor() const { return marginCursor_; }
    void SetMarginCursor(uint8_t v) { marginCursor_ = v; }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& v) { extraTag_ = v; }

    THintType CustomedHintType() const;
    void SetCustomedHintType(THintType v);
    QString CustomedHintText() const;
    void SetCustomedHintText(const QString& v);
    TArrowDirection FixHint() const;
    void SetFixHint(TArrowDirection v);
    // The error colour while an error hint shows on an enabled box, else BorderColor.
    virtual TColor CurrentBorderColor() const;

    void AddItem(const QString& text, void* data);
    void AddItemWithKey(const std::string& text, const std::string& key, void* data);
    void ClearItems() { items_.Clear(); }
    const TSearchItems& Items() const { return items_; }
    void ShowPopup();
    Tfrm_IntelligentSearchPop* Popup() const { return popup_; }
    // Where the pictures are drawn.
    QRect PrePictureRect() const;
    QRect BitMapRect() const;

signals:
    void CompleteSelect(void* data);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class Tfrm_IntelligentSearchPop;

    QString text_, defaultText_, extraTag_;
    TColor borderColor_ = 0xE8E4E3;
    QImage bitmap_, prePicture_;
    int showMaxCount_ = 1000, marginLeft_ = 4, marginRight_ = 4;
    uint8_t marginCursor_ = 0;
    TSearchItems items_;
    Tfrm_IntelligentSearchPop* popup_;
};

}  // namespace kv
