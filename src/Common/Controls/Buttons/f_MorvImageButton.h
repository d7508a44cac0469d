// Picture buttons drawn from PNG pictures with alpha: the normal picture, and
// when set, pictures under the mouse, pressed, released and disabled (a
// faded copy of the normal one when none is given). TPNGImageButtonEx adds a
// caption. The dialogs' title bars are made of them.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace kv {

class TPNGImageButton : public QWidget {
    Q_OBJECT
public:
    enum TPicture { piNone, piImg, piOver, piDown, piUp, piDisabled };

    explicit TPNGImageButton(QWidget* parent = nullptr);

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
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
    // The picture the button shows now.
    TPicture Current() const { return current_; }

    // The picture with its alpha divided by three (palette pictures as they are).
    static QImage MakeFadedCopy(const QImage& source);

signals:
    void Click();
    void DblClick();
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);
    void MouseEnter();
    void MouseLeave();

protected:
    void SetPicture(TPicture which, const QImage& picture);
    bool IsSet(TPicture which) const { return !pictures_[which].isNull() && pictures_[which].width() > 0; }
    // Makes a set picture current; false when it is not set or current already.
    bool Show(TPicture which);
    // The picture painting draws, and where.
    const QImage& PaintedPicture();
    void PaintPicture(QPainter& p);

    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QImage pictures_[6];
    TPicture current_ = piNone;
    bool stretch_ = false, autoSize_ = true, painting_ = false;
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

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    int alignment_ = taCenter, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace kv
