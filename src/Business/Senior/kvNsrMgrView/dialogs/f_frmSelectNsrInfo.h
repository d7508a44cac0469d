// "确认信息": one person picked from a list of staff records.
#pragma once

#include <QPushButton>
#include <memory>
#include <vector>

#include "f_KitDialog.h"
#include "f_TaxNsrIntf.h"

namespace kv {

class TVSTGridViewer;

// The rows' texts and the choice.
class TSelectNsrInfoLogic {
public:
    explicit TSelectNsrInfoLogic(IPtr<INsrItems> items);
    int Count() const { return items_ ? items_->GetCount() : 0; }
    bool OkEnabled() const { return Count() > 0; }
    // "姓名", "证件类型", "证件号码", "国籍（地区）" of a record.
    std::string Text(INsrItem* item, int column) const;
    void Choose(INsrItem* item) { chosen_ = item; }
    IPtr<INsrItem> Chosen() const { return chosen_; }
    INsrItems* Items() const { return items_.get(); }

private:
    IPtr<INsrItems> items_;
    IPtr<INsrItem> chosen_;
};

class TfrmSelectNsrInfo : public TKitDialog {
    Q_OBJECT
public:
    explicit TfrmSelectNsrInfo(IPtr<INsrItems> items, QWidget* parent = nullptr);
    ~TfrmSelectNsrInfo() override;
    TVSTGridViewer* VSTMain() const { return grid_.get(); }
    QPushButton *btnOK, *btnCancel;
    TSelectNsrInfoLogic& Logic() { return logic_; }

private:
    TSelectNsrInfoLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
};

// Always 0: the chosen record, nil unless the dialog closed with "更新".
int SelectNsrInfo(INsrItems* items, IPtr<INsrItem>& chosen);

}  // namespace kv
