// What a cell of the home page shows and does: a cell (IFlowCell) with its
// icon name, caption, handlers and text lines (ISubList of ISubElement).
// The painting control reads it on every paint; the home page and the cell
// kinds write it. Rebuilt whenever the home page builds its cells.
#pragma once

#include <QRect>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "f_Interface.h"

class QPainter;
class QWidget;

namespace kv::appmain {

// Paints an icon inside the rectangle and may shrink its right and bottom
// edges to the icon's real size. A cell's drawer gets its icon name.
using TCellIconDrawer = std::function<void(QPainter& canvas, const std::string& imageName, QRect& rect)>;
// A sub-element's drawer gets its icon flag.
using TSubIconDrawer = std::function<void(QPainter& canvas, bool iconFlag, QRect& rect)>;
// Gives the current text of the sub-element at index from its template.
using TSubTextProvider = std::function<void(int index, const std::string& templ, std::string& text)>;
// The sender is the painting control that was clicked.
using TCellClick = std::function<void(QWidget* sender)>;

struct ISubElement : virtual IInterface {
    KV_DECLARE_IID("{342B9D27-B829-45A5-B265-8EDB606DC3DC}");
    virtual bool GetVisible() = 0;
    virtual bool GetIconFlag() = 0;
    virtual std::string GetTemplate() = 0;
    virtual std::string GetText() = 0;
    virtual QRect GetBounds() = 0;
    // Where the text was last painted; empty when it was not.
    virtual QRect GetPaintedRect() = 0;
    virtual bool GetIconAfterText() = 0;
    virtual int32_t GetData() = 0;
    virtual TSubTextProvider GetOnGetText() = 0;
    // $BBGGRR
    virtual uint32_t GetFontColor() = 0;
    virtual uint8_t GetFontSize() = 0;
    // 1 underline, 2 bold, anything else neither.
    virtual uint8_t GetFontStyle() = 0;
    virtual TSubIconDrawer GetOnDrawIcon() = 0;
    virtual bool GetHovered() = 0;
    virtual bool GetHoverFrame() = 0;
    virtual TCellClick GetOnClick() = 0;
    virtual void SetVisible(bool value) = 0;
    virtual void SetIconFlag(bool value) = 0;
    virtual void SetTemplate(const std::string& value) = 0;
    virtual void SetText(const std::string& value) = 0;
    virtual void SetBounds(const QRect& value) = 0;
    virtual void SetPaintedRect(const QRect& value) = 0;
    virtual void SetIconAfterText(bool value) = 0;
    virtual void SetData(int32_t value) = 0;
    virtual void SetOnGetText(TSubTextProvider value) = 0;
    virtual void SetFontColor(uint32_t value) = 0;
    // Below 9 is kept as 9.
    virtual void SetFontSize(uint8_t value) = 0;
    virtual void SetFontStyle(uint8_t value) = 0;
    virtual void SetOnDrawIcon(TSubIconDrawer value) = 0;
    virtual void SetHovered(bool value) = 0;
    virtual void SetHoverFrame(bool value) = 0;
    virtual void SetOnClick(TCellClick value) = 0;
};

// A cell's text lines in display order; reached only through its cell.
struct ISubList : virtual IInterface {
    virtual int Count() = 0;
    virtual void Add(ISubElement* element) = 0;
    // nil for an index outside the list.
    virtual IPtr<ISubElement> Items(int index) = 0;
    virtual void Put(int index, ISubElement* element) = 0;
    virtual bool GetRightAlign() = 0;
    virtual void SetRightAlign(bool value) = 0;
    // Side by side in one row instead of one under the other.
    virtual bool GetHorizontal() = 0;
    virtual void SetHorizontal(bool value) = 0;
};

struct IFlowCell : virtual IInterface {
    KV_DECLARE_IID("{1E81E44A-F6E0-447D-BA26-6D001934E62F}");
    virtual std::string GetImageName() = 0;
    virtual std::string GetCaption() = 0;
    // Never nil.
    virtual IPtr<ISubList> GetSubItems() = 0;
    virtual int32_t GetData1() = 0;
    virtual int32_t GetData2() = 0;
    virtual TCellIconDrawer GetOnDrawIcon() = 0;
    virtual bool GetAutoRefresh() = 0;
    virtual TCellClick GetOnClick() = 0;
    virtual bool GetHandCursor() = 0;
    virtual bool GetFramed() = 0;
    virtual void SetImageName(const std::string& value) = 0;
    virtual void SetCaption(const std::string& value) = 0;
    virtual void SetSubItems(ISubList* value) = 0;
    virtual void SetData1(int32_t value) = 0;
    virtual void SetData2(int32_t value) = 0;
    virtual void SetOnDrawIcon(TCellIconDrawer value) = 0;
    virtual void SetAutoRefresh(bool value) = 0;
    virtual void SetOnClick(TCellClick value) = 0;
    virtual void SetHandCursor(bool value) = 0;
    virtual void SetFramed(bool value) = 0;
};

IPtr<ISubElement> NewSubElement();
IPtr<ISubList> NewSubList();
// A cell with its empty text list.
IPtr<IFlowCell> NewFlowCell();

}  // namespace kv::appmain
