// The popup menu button: a button that drops down a small menu of
// commands (TPopRec entries handed in by the owner, which the control then
// owns) such as "标准表" or "大厅表" of an export. TPopMenuModel holds the
// entries and what the menu shows of them; TPopControl paints the button
// and TFrmPopMenuControl the rows.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "morvCommon.h"

class QMenu;

namespace kv {

struct TPopRec {
    std::string Caption;
    std::string Command;  // tells the owner which entry it is
    bool Visible = true;
    bool Enabled = true;
};
using PPopRec = const TPopRec*;

enum TButtonKind : uint8_t { bkUsually, bkUnUsually };

class TPopMenuModel {
public:
    // Takes the entry; nil is ignored.
    void AddItem(std::unique_ptr<TPopRec> entry);
    void ClearItems();
    int Count() const { return static_cast<int>(items_.size()); }
    // Rebuilds the shown copies: the visible entries, at most maxCount.
    void Build(int maxCount);
    const std::vector<TPopRec>& Shown() const { return shown_; }
    // The shown entry a row chooses; nil when the row is disabled or none.
    PPopRec Choose(int row) const;

private:
    std::vector<std::unique_ptr<TPopRec>> items_;
    std::vector<TPopRec> shown_;
};

class TPopControl;

class TFrmPopMenuControl : public QWidget {
    Q_OBJECT
public:
    explicit TFrmPopMenuControl(TPopControl& control);
    // Builds the rows and sizes the form; false when nothing shows.
    bool Rebuild();
    QRect RowRect(int row) const;
    int HoverRow() const { return hover_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    int RowAt(const QPoint& pt) const;
    TPopControl& control_;
    int hover_ = -1;
};

class TPopControl : public QWidget {
    Q_OBJECT
public:
    explicit TPopControl(QWidget* parent = nullptr);
    ~TPopControl() override;

    QString Text() const { return text_; }
    void SetText(const QString& v) { text_ = v, update(); }
    TButtonKind ButtonKind() const { return kind_; }
    void SetButtonKind(TButtonKind v);
    QString DefaultText() const { return defaultText_; }
    void SetDefaultText(const QString& v) { defaultText_ = v, update(); }
    TColor BorderColor = 0xF28541;
    int ItemHeight = 26;
    int ShowMaxCount = 1000;
    TColor FontColor() const { return fontColor_; }

    void AddItem(std::unique_ptr<TPopRec> entry) { model_.AddItem(std::move(entry)); }
    void ClearItems() { model_.ClearItems(); }
    TPopMenuModel& Model() { return model_; }
    TFrmPopMenuControl* MenuForm() const { return form_; }

    // An enabled entry was chosen: the shown copy.
    std::function<void(QObject*, PPopRec)> OnPopSelect;
    // Replaces the drop-down on a click.
    std::function<void()> OnCustomClick;
    void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TPopMenuModel model_;
    TFrmPopMenuControl* form_;
    QString text_, defaultText_;
    TButtonKind kind_ = bkUsually;
    TColor fontColor_ = clWhite;
    QElapsedTimer closedByPress_;
    friend class TFrmPopMenuControl;
};

// The actions of the menu (caption, object name, visible and enabled
// flags) as the pop control's entries, in order; the control owns them.
void FillPopRecs(QMenu* menu, TPopControl* control);
// Triggers the first action of the form whose object name is the entry's
// command.
void RunPopMenuItem(QWidget* form, const TPopRec* entry);

}  // namespace kv
