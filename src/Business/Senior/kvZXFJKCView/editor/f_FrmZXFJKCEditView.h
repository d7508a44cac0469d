// The per-taxpayer editor's dialog: the person bar (name and ID number
// search boxes, the ID type), the strip of kind tabs, the scrolling panel
// that hosts the chosen kind's widget and "保存" / "取消", bound to
// TZXFJKCEditLogic; and the dialog "下载更新---指定人员".
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <map>
#include <memory>

#include "f_KitDialog.h"
#include "f_ZXFJKCEditLogic.h"

namespace kv {

class TARUTabControl;
class TIntelligentSearch;
class TZXFJKCKindWidget;

class TfrmZXFJKCEditView : public TKitDialog {
    Q_OBJECT
public:
    TfrmZXFJKCEditView(IARU_ZXFJKC_ZRRXXItem* given, const std::string& year, QWidget* parent = nullptr);
    ~TfrmZXFJKCEditView() override;

    TZXFJKCEditLogic& Logic() { return *logic_; }
    TZXFJKCKindWidget* KindWidget(const std::string& button) const;

protected:
    void FormShow() override;
    void done(int result) override;

private:
    void ShowBar();
    void ShowTab(const std::string& button);
    void FillPersons();

    std::unique_ptr<TZXFJKCEditLogic> logic_;
    TIntelligentSearch *edtXM = nullptr, *edtZZHM = nullptr;
    QLineEdit* edtZZLX = nullptr;
    std::map<std::string, TARUTabControl*> tabs_;
    std::map<std::string, TZXFJKCKindWidget*> widgets_;
    std::vector<TStaffChoice> byName_, byNumber_;
    QScrollArea* pnlClient = nullptr;
    QPushButton *btnSave = nullptr, *btnCancel = nullptr;
    bool closing_ = false;
};

// Modal; true when the editor saved.
bool ShowZXFJKCEditView(IARU_ZXFJKC_ZRRXXItem* item, const std::string& year, QWidget* parent = nullptr);

class TFrm_XiazZdNsrItem : public TKitDialog {
    Q_OBJECT
public:
    explicit TFrm_XiazZdNsrItem(QWidget* parent = nullptr);

protected:
    void FormShow() override;

private:
    void Show(INsrItem* nsr);

    TXiazZdNsrLogic logic_;
    TIntelligentSearch *edtXM = nullptr, *edtZZHM = nullptr;
    QLineEdit* edtZZLX = nullptr;
    std::vector<TStaffChoice> byName_, byNumber_;
};

// Modal; true when it downloaded.
bool ShowZdXiazNsrItemInfo(QWidget* parent = nullptr);

}  // namespace kv
