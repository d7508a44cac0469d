#include "f_MainViewData.h"

#include <algorithm>

namespace kv::appmain {
namespace {

constexpr uint8_t kMinFontSize = 9;

class TSubElement : public TInterfacedObject, public virtual ISubElement {
public:
    KV_INTERFACES(TInterfacedObject, ISubElement)
    bool GetVisible() override { return visible_; }
    bool GetIconFlag() override { return iconFlag_; }
    std::string GetTemplate() override { return template_; }
    std::string GetText() override { return text_; }
    QRect GetBounds() override { return bounds_; }
    QRect GetPaintedRect() override { return painted_; }
    bool GetIconAfterText() override { return iconAfterText_; }
    int32_t GetData() override { return data_; }
    TSubTextProvider GetOnGetText() override { return onGetText_; }
    uint32_t GetFontColor() override { return fontColor_; }
    uint8_t GetFontSize() override { return fontSize_; }
    uint8_t GetFontStyle() override { return fontStyle_; }
    TSubIconDrawer GetOnDrawIcon() override { return onDrawIcon_; }
    bool GetHovered() override { return hovered_; }
    bool GetHoverFrame() override { return hoverFrame_; }
    TCellClick GetOnClick() override { return onClick_; }
    void SetVisible(bool v) override { visible_ = v; }
    void SetIconFlag(bool v) override { iconFlag_ = v; }
    void SetTemplate(const std::string& v) override { template_ = v; }
    void SetText(const std::string& v) override { text_ = v; }
    void SetBounds(const QRect& v) override { bounds_ = v; }
    void SetPaintedRect(const QRect& v) override { painted_ = v; }
    void SetIconAfterText(bool v) override { iconAfterText_ = v; }
    void SetData(int32_t v) override { data_ = v; }
    void SetOnGetText(TSubTextProvider v) override { onGetText_ = std::move(v); }
    void SetFontColor(uint32_t v) override { fontColor_ = v; }
    void SetFontSize(uint8_t v) override { fontSize_ = std::max(v, kMinFontSize); }
    void SetFontStyle(uint8_t v) override { fontStyle_ = v; }
    void SetOnDrawIcon(TSubIconDrawer v) override { onDrawIcon_ = std::move(v); }
    void SetHovered(bool v) override { hovered_ = v; }
    void SetHoverFrame(bool v) override { hoverFrame_ = v; }
    void SetOnClick(TCellClick v) override { onClick_ = std::move(v); }

private:
    bool iconFlag_ = false, iconAfterText_ = false, hovered_ = false, hoverFrame_ = true, visible_ = true;
    std::string template_, text_;
    QRect bounds_, painted_;
    int32_t data_ = 0;
    TSubTextProvider onGetText_;
    uint32_t fontColor_ = 0xC2C2C2;
    TSubIconDrawer onDrawIcon_;
    uint8_t fontSize_ = kMinFontSize, fontStyle_ = 0;
    TCellClick onClick_;
};

class TSubList : public TInterfacedObject, public virtual ISubList {
public:
    int Count() override {
        std::lock_guard<std::mutex> g(mu_);
        return int(items_.size());
    }
    void Add(ISubElement* element) override {
        std::lock_guard<std::mutex> g(mu_);
        items_.emplace_back(element);
    }
    IPtr<ISubElement> Items(int index) override {
        std::lock_guard<std::mutex> g(mu_);
        if (index < 0 || size_t(index) >= items_.size() || !items_[size_t(index)]) return nullptr;
        IPtr<ISubElement> element;
        if (items_[size_t(index)]->QueryInterface(ISubElement::IID, element.out()) != S_OK) return nullptr;
        return element;
    }
    void Put(int index, ISubElement* element) override {
        std::lock_guard<std::mutex> g(mu_);
        if (index >= 0 && size_t(index) < items_.size()) items_[size_t(index)] = IPtr<IInterface>(element);
    }
    bool GetRightAlign() override { return rightAlign_; }
    void SetRightAlign(bool v) override { rightAlign_ = v; }
    bool GetHorizontal() override { return horizontal_; }
    void SetHorizontal(bool v) override { horizontal_ = v; }

private:
    std::mutex mu_;
    std::vector<IPtr<IInterface>> items_;
    bool rightAlign_ = false, horizontal_ = false;
};

class TFlowCell : public TInterfacedObject, public virtual IFlowCell {
public:
    KV_INTERFACES(TInterfacedObject, IFlowCell)
    std::string GetImageName() override { return imageName_; }
    std::string GetCaption() override { return caption_; }
    IPtr<ISubList> GetSubItems() override { return subItems_; }
    int32_t GetData1() override { return data1_; }
    int32_t GetData2() override { return data2_; }
    TCellIconDrawer GetOnDrawIcon() override { return onDrawIcon_; }
    bool GetAutoRefresh() override { return autoRefresh_; }
    TCellClick GetOnClick() override { return onClick_; }
    bool GetHandCursor() override { return handCursor_; }
    bool GetFramed() override { return framed_; }
    void SetImageName(const std::string& v) override { imageName_ = v; }
    void SetCaption(const std::string& v) override { caption_ = v; }
    void SetSubItems(ISubList* v) override {
        if (v) subItems_ = IPtr<ISubList>(v);
    }
    void SetData1(int32_t v) override { data1_ = v; }
    void SetData2(int32_t v) override { data2_ = v; }
    void SetOnDrawIcon(TCellIconDrawer v) override { onDrawIcon_ = std::move(v); }
    void SetAutoRefresh(bool v) override { autoRefresh_ = v; }
    void SetOnClick(TCellClick v) override { onClick_ = std::move(v); }
    void SetHandCursor(bool v) override { handCursor_ = v; }
    void SetFramed(bool v) override { framed_ = v; }

private:
    std::string imageName_, caption_;
    IPtr<ISubList> subItems_ = NewSubList();
    int32_t data1_ = 0, data2_ = 0;
    TCellIconDrawer onDrawIcon_;
    bool autoRefresh_ = true, handCursor_ = true, framed_ = true;
    TCellClick onClick_;
};

}  // namespace

IPtr<ISubElement> NewSubElement() { return IPtr<ISubElement>::Adopt(new TSubElement); }
IPtr<ISubList> NewSubList() { return IPtr<ISubList>::Adopt(new TSubList); }
IPtr<IFlowCell> NewFlowCell() { return IPtr<IFlowCell>::Adopt(new TFlowCell); }

}  // namespace kv::appmain
