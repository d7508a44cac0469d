// The painted control of one home-page cell: it owns the cell's model,
// paints it (TFlowCellPainter), frames the text line under the mouse and
// runs the cell's or the line's click handler.
#pragma once

#include <QWidget>
#include <string>

#include "f_MainViewData.h"

namespace kv::appmain {

class TFlowGridCell : public QWidget {
    Q_OBJECT
public:
    explicit TFlowGridCell(QWidget* owner = nullptr);

    IFlowCell* Cell() const { return cell_.get(); }
    bool Hover() const { return hover_; }
    // True while the grid is wider than kWideGrid pixels.
    bool Wide() const { return wide_; }
    // The business code the home page publishes for the cell; empty for
    // the title, plain and single-line cells.
    const std::string& Code() const { return code_; }
    void SetCode(const std::string& code) { code_ = code; }
    // What a click at the point does (the tests click without a mouse).
    void ClickAt(const QPoint& at);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void UpdateCursor(bool hand);

    IPtr<IFlowCell> cell_ = NewFlowCell();
    bool hover_ = false, wide_ = false;
    std::string code_;
};

}  // namespace kv::appmain
