// The UnionPay payment view "税款缴纳": the month's unpaid returns, one
// paid at a time on the UnionPay page in the browser, their states
// updated afterwards; bound to TYLJKLogic.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "f_YLJKLogic.h"
#include "f_frmViewBase.h"

namespace kv {

class TVSTGridViewer;

class TfrmYLJKView : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit TfrmYLJKView(QWidget* parent = nullptr);
    ~TfrmYLJKView() override;

    TYLJKLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    std::vector<ITaxPayYLJkxxItem*> Ticked();
    // Runs the first load now instead of waiting for the timer.
    Q_INVOKABLE void FireInit();

    QLabel* lblSDYF;
    QPushButton *btnTaxPay, *btnFeedBack;
    QWidget* pnlVST;
    QTimer tmrLoadData;

private:
    void tmrLoadDataTimer();
    void ShowGrid();
    void Guarded(const char* name, const std::function<void()>& command);

    TYLJKLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
};

}  // namespace kv
