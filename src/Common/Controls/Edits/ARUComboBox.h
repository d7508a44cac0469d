// The kit's combo box: items 26 pixels high drawn at left + 8, the frame
// and arrow in the kit's palette, an optional second column of related
// texts shown in the tooltip of clipped items, a drop-down as wide as the
// longest item, Enter as Tab, a wheel that does not change the selection,
// and the validation balloon.
#pragma once

#include <QComboBox>
#include <QPointer>

#include "ARUControlMsgHint.h"
#include "ARUEditLogic.h"

namespace kv {

class TARUComboBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 26;

    explicit TARUComboBox(QWidget* parent = nullptr);
    ~TARUComboBox() override;

    bool AutoCalDropArrayWidth() const { return autoDropWidth_; }
    void SetAutoCalDropArrayWidth(bool v) { autoDropWidth_ = v, ApplyDropWidth(); }
    bool ActiveHintWhenHidden() const { return hintWhenHidden_; }
    void SetActiveHintWhenHidden(bool v) { hintWhenHidden_ = v; }
    const QStringList& RelateItems() const { return relateItems_; }
    void SetRelateItems(const QStringList& v) { relateItems_ = v; }
    bool ShowRelateItems() const { return showRelate_; }
    void SetShowRelateItems(bool v) { showRelate_ = v; }
    QString ItemsHeaderWord() const { return itemsHeader_; }
    void SetItemsHeaderWord(const QString& v) { itemsHeader_ = v; }
    QString RelateItemsHeaderWord() const { return relateHeader_; }
    void SetRelateItemsHeaderWord(const QString& v) { relateHeader_ = v; }
    bool TabOnEnter() const { return tabOnEnter_; }
    void SetTabOnEnter(bool v) { tabOnEnter_ = v; }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& v) { extraTag_ = v; }
    TArrowDirection FixHint() const { return fixHint_; }
    void SetFixHint(TArrowDirection v) { fixHint_ = v; }

    // Stored colours the forms set; the frame takes the kit's palette.
    TColor SelectButtonColor = 0xC78D8D, SelectBorderColor = 0x800000, UnSelectButtonColor = 0xDEBCBC,
           UnSelectBorderColor = 0x800000, OutBackGroudColor = cl3DLight, HintBackGroundColor = SystemColor(24),
           DisableColor = 0x808080;

    THintType CustomedHintType() const { return hint_.Type(); }
    void SetCustomedHintType(THintType v);
    QString CustomedHintText() const { return hint_.Text(); }
    void SetCustomedHintText(const QString& v);
    TControlMsgHint* Balloon() const { return balloon_; }

    // The width the drop-down list gets; the box's own width when not widened.
    int DropDownWidth() const;
    // The tooltip text of the item at index (its related text when asked).
    QString TooltipOf(int index) const;
    // The width of item text in the list.
    int ItemRoom() const;
    TFrameState FrameState() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    void MouseMoveIn();
    void MouseMoveOut();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void ApplyDropWidth();
    void ShowBalloon(uint16_t offsets, TArrowDirection direction);
    void ReleaseBalloon();
    void ItemHighlighted(int index);

    TCustomedHint hint_;
    QPointer<TControlMsgHint> balloon_;
    QStringList relateItems_;
    QString itemsHeader_, relateHeader_, extraTag_;
    bool autoDropWidth_ = false, hintWhenHidden_ = false, showRelate_ = false, tabOnEnter_ = true;
    bool mouseInside_ = false, dropped_ = false;
    TArrowDirection fixHint_ = adDefault;
};

}  // namespace kv
