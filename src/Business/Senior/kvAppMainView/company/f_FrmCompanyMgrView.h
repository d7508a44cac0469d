// The multi-company manager "多企业管理": every registered company with its
// declaration states, searched, ordered, added, deleted, remarked and
// entered; handed to the company manager as its multi-company selector.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "f_BalloonToolTip.h"
#include "f_CompanyMgrLogic.h"
#include "f_CustomDlgNew.h"

namespace kv::appmain {

// To the home page and the business-income module: the company changes.
inline constexpr uint32_t kMsgSwitchTaxpayer = 1043;

class TFrmCompanyMgrView : public Tfrm_CustomDlgNew, public ICompanyMgrView {
    Q_OBJECT
public:
    explicit TFrmCompanyMgrView(QWidget* parent = nullptr);
    void Select(int reserved, IPtr<IKjywrInfo>& chosen) override;
    void Select(uint8_t mode, IKjywrInfo* company, IPtr<IKjywrInfo>& chosen, const std::string& params) override;
    TCompanyMgrLogic& Logic() { return logic_; }
    Q_INVOKABLE void DoAddCompany();
    Q_INVOKABLE void Reload();
    // The pointer over a cell (row -1: off the rows): a hand over the enter
    // picture, the remark in the balloon over a remarked cell.
    void HoverCell(int row, int column);
    TBalloonPopup& RemarkTip() { return tip_; }

    QLineEdit *edtNumber, *edtName;
    QPushButton *btnSearch, *btnAdd, *btnDelete, *btnUp, *btnDown, *btnDefault;
    QCheckBox* chbAll;
    QTableWidget* VSTMain;
    QLabel *lblTotal, *lblComprehensive, *lblBusinessCaption, *lblBusiness;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void UpdateTip();
    // By the enter picture or by a double click.
    void EnterRow(int row, bool byImage);
    std::vector<int> CheckedRows() const;
    void MoveFocused(int step);
    void DoSelect();

    TCompanyMgrLogic logic_;
    TBalloonPopup tip_;
    IPtr<IKjywrInfo> chosen_;
    int baseWidth_ = 0;
    bool filling_ = false;
};

}  // namespace kv::appmain
