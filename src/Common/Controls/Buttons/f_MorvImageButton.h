// The kit's four windowless picture controls: TImageButton (a picture per
// mouse state), TPNGImageButton (the same with alpha pictures, a centred
// icon, a popup-menu arrow and a stretch that keeps fixed edges),
// TPNGImageButtonEx (a caption and a down state latched within a group: the
// title bars' buttons) and TPNGImageState (up to three pictures chosen by
// index). A picture counts as set when it is not empty and wider than 0.
#pragma once

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kv {

// The picture scaled to the target size with the outer fixedWidth columns
// and fixedHeight rows copied unscaled; an edge that would take half the
// target or more is not kept (the picture stretches as a whole that way).
QImage StretchWithFixedEdges(const QImage& picture, QSize target, int fixedWidth, int fixedHeight);

// What the four controls share: the owned pictures, which one is current,
// the sizing and drawing switches and the mouse events.
class TMorvPictureControl : public QWidget {
    Q_OBJECT
public:
    // The picture slots; the state picture uses the first three for its states.
    enum TSlot { slNone = -1, slNormal, slOver, slDown, slUp, slDisabled, slCount };

    explicit TMorvPictureControl(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Tile() const { return tile_; }
    void SetTile(bool tile);
    int FixedWidth() const { return fixedWidth_; }
    // Negative is kept as 0.
    void SetFixedWidth(int width);
    int FixedHeight() const { return fixedHeight_; }
    void SetFixedHeight(int height);
    // Drawn centred over the picture, moved by the offsets (not on TImageButton).
    const QImage& Icon() const { return icon_; }
    void SetIcon(const QImage& icon);
    void SetIconOffset(int x, int y);
    // A plain reference, cleared when that control goes.
    QWidget* FocusControl() const { return focusControl_; }
    void SetFocusControl(QWidget* control) { focusControl_ = control; }
    // Shown on a right click; the PNG button draws its arrow while it has one.
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu);
    // The slot shown now.
    int CurrentSlot() const { return current_; }
    const QImage& Picture(int slot) const { return pictures_[slot]; }

    // The picture with its alpha divided by three (palette pictures as they are).
    static QImage MakeFadedCopy(const QImage& source);

signals:
    void Click();
    void DblClick();
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);
    void MouseEnter();
    void MouseLeave();
    void PictureChange();

protected:
    bool IsSet(int slot) const { return slot >= 0 && !pictures_[slot].isNull() && pictures_[slot].width() > 0; }
    // Makes a set picture current; false when it is not set or current already.
    bool Show(int slot);
    // Assigns into the slot, then runs the picture-change rule.
    void SetPicture(int slot, const QImage& picture);
    // The change rule: an emptied current picture stops being current, else
    // AutoSize grows the control to the picture.
    virtual void PictureChanged(int slot);
    void GrowTo(const QImage& picture);
    // The picture drawn by a disabled control; the normal one by default.
    virtual int DisabledSlot();
    // Whether the stretch keeps fixed edges, and what is drawn over the picture.
    virtual bool KeepsFixedEdges() const { return true; }
    virtual void PaintOver(QPainter& p);
    void PaintPicture(QPainter& p);
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // The left button's release inside the control is the click.
    void EmitClickOnRelease(QMouseEvent* e);

    QImage pictures_[slCount];
    int current_ = slNone;

private:
    QImage icon_;
    QPointer<QWidget> focusControl_;
    QPointer<QMenu> popupMenu_;
    int fixedWidth_ = 0, fixedHeight_ = 0, iconX_ = 0, iconY_ = 0;
    bool autoSize_ = true, stretch_ = false, tile_ = false, painting_ = false;
};

class TImageButton : public TMorvPictureControl {
    Q_OBJECT
public:
    explicit TImageButton(QWidget* parent = nullptr) : TMorvPictureControl(parent) {}

    const QImage& Bitmap() const { return pictures_[slNormal]; }
    void SetBitmap(const QImage& picture);
    void SetBitmapOver(const QImage& picture) { SetPicture(slOver, picture); }
    void SetBitmapDown(const QImage& picture) { SetPicture(slDown, picture); }
    void SetBitmapUp(const QImage& picture) { SetPicture(slUp, picture); }
    void SetBitmapDisabled(const QImage& picture) { SetPicture(slDisabled, picture); }

protected:
    int DisabledSlot() override { return IsSet(slDisabled) ? slDisabled : slNormal; }
    bool KeepsFixedEdges() const override { return false; }
    void PaintOver(QPainter&) override {}
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
};

class TPNGImageButton : public TMorvPictureControl {
    Q_OBJECT
public:
    enum TPicture { piNone = slNone, piImg = slNormal, piOver = slOver, piDown = slDown, piUp = slUp, piDisabled = slDisabled };

    explicit TPNGImageButton(QWidget* parent = nullptr) : TMorvPictureControl(parent) {}

    const QImage& PngImg() const { return pictures_[piImg]; }
    const QImage& PngOver() const { return pictures_[piOver]; }
    const QImage& PngDown() const { return pictures_[piDown]; }
    const QImage& PngUp() const { return pictures_[piUp]; }
    const QImage& PngDisabled() const { return pictures_[piDisabled]; }
    // With AutoSize the normal picture sizes the button.
    void SetPngImg(const QImage& picture);
    void SetPngOver(const QImage& picture) { SetPicture(piOver, picture); }
    void SetPngDown(const QImage& picture) { SetPicture(piDown, picture); }
    void SetPngUp(const QImage& picture) { SetPicture(piUp, picture); }
    void SetPngDisabled(const QImage& picture) { SetPicture(piDisabled, picture); }
    const QImage& PopupArrow() const { return arrow_; }
    void SetPopupArrow(const QImage& arrow);
    void SetPopupArrowOffset(int x, int y);
    TPicture Current() const { return TPicture(current_); }

protected:
    void PictureChanged(int slot) override;
    int DisabledSlot() override;
    void PaintOver(QPainter& p) override;
    // Shows the normal picture when it is set and not current.
    void ShowNormalPicture() { Show(piImg); }
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QImage arrow_;
    int arrowX_ = 0, arrowY_ = 0;
};

class TPNGImageButtonEx : public TPNGImageButton {
    Q_OBJECT
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    explicit TPNGImageButtonEx(QWidget* parent = nullptr) : TPNGImageButton(parent) {}

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);
    void SetCaptionOffset(int x, int y);
    // Kept for the forms that set it; the drawing does not use it.
    int FontSpace() const { return fontSpace_; }
    void SetFontSpace(int space);
    bool Down() const { return down_; }
    // Down with a group releases the group's other buttons.
    void SetDown(bool down);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }

protected:
    bool Latched() const { return down_ && groupIndex_ != 0; }
    void ReleaseGroup();
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString caption_;
    int alignment_ = taCenter, offsetX_ = 0, offsetY_ = 0, fontSpace_ = 0, groupIndex_ = 0;
    bool down_ = false;
};

class TPNGImageState : public TMorvPictureControl {
    Q_OBJECT
public:
    explicit TPNGImageState(QWidget* parent = nullptr) : TMorvPictureControl(parent) {}

    // With AutoSize each state picture sizes the control.
    void SetPngState1(const QImage& picture) { SetState(0, picture); }
    void SetPngState2(const QImage& picture) { SetState(1, picture); }
    void SetPngState3(const QImage& picture) { SetState(2, picture); }
    void SetStateDisabled(const QImage& picture) { SetPicture(slDisabled, picture); }
    int StateIndex() const { return stateIndex_; }
    // 2 and 3 choose those states, anything else the first; nothing changes
    // while the chosen picture is not set.
    void SetStateIndex(int index);

protected:
    void SetState(int slot, const QImage& picture);
    void PictureChanged(int slot) override;
    int DisabledSlot() override { return slDisabled; }
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int stateIndex_ = 1;
};

}  // namespace kv
