// The calculation detail dialogs: one person's calculation of one income
// item of the month, read-only. Each dialog lays out the texts its loader
// makes (f_CalcItemDetail, f_CalcItemAccumulateLWBC); the show routines
// create, load, show and free one, and answer 0, or -1 when an exception
// ended it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <map>
#include <vector>

#include "f_CalcItemAccumulateLWBC.h"
#include "f_CalcItemDetail.h"
#include "f_KitDialog.h"
#include "f_YKYJCalcTaxServices.h"

namespace kv {

class TCalcItemDetailDlg : public TKitDialog {
    Q_OBJECT
public:
    TCalcItemDetailDlg(const char* className, TCalcItemDetail layout, QWidget* parent = nullptr);

    void SetRecord(IYKYJCalcItem* record) { record_ = record; }
    // Asks for what the dialog shows beside the record; true on success.
    virtual bool DoLoadData() = 0;
    // Fills the boxes and grids; run when the dialog is shown.
    void InitUIData();

    QScrollArea* pnlMain;
    QPushButton* btnJSSM = nullptr;
    // The box, grid and grid panel of a name; nullptr when there is none.
    QLineEdit* Edit(const std::string& name) const;
    QLabel* Suffix(const std::string& name) const;
    QTreeWidget* Grid(const std::string& name) const;
    QWidget* GridPanel(const std::string& name) const;

protected:
    void FormShow() override;
    void wheelEvent(QWheelEvent* e) override;
    // The filled texts; the layout's own when nothing can be filled.
    virtual TCalcItemDetail Filled() = 0;
    std::string Name(const char* method) const { return className_ + "." + method; }

    std::string className_;
    IPtr<IYKYJCalcItem> record_;

private:
    void Render(const TCalcItemDetail& layout);
    void Apply(const TCalcItemDetail& detail);

    std::map<std::string, QLineEdit*> edits_;
    std::map<std::string, QLabel*> suffixes_;
    std::map<std::string, QTreeWidget*> grids_;
    std::map<std::string, QWidget*> panels_;
};

// The members over the query manager's detail answer.
class TCalcItemMemberDlg : public TCalcItemDetailDlg {
    Q_OBJECT
public:
    TCalcItemMemberDlg(const char* className, TCalcDetailKind kind, QWidget* parent = nullptr);
    bool DoLoadData() override;
    void SetItemTitle(const std::string& title) { title_ = title; }

protected:
    TCalcItemDetail Filled() override;

private:
    TCalcDetailKind kind_;
    std::vector<TDetailAnswerRow> answer_;
    std::string title_;
};

#define KV_CALC_ITEM_DIALOG(Name, Kind)                                                            \
    class Name : public TCalcItemMemberDlg {                                                       \
    public:                                                                                        \
        explicit Name(QWidget* parent = nullptr) : TCalcItemMemberDlg(#Name, Kind, parent) {}      \
    };
KV_CALC_ITEM_DIALOG(Tfrm_CalcItem_GZXJMX, TCalcDetailKind::GZXJ)
KV_CALC_ITEM_DIALOG(Tfrm_CalcItem_LWBCMX, TCalcDetailKind::LWBC)
KV_CALC_ITEM_DIALOG(Tfrm_CalcItem_QTMX, TCalcDetailKind::QT)
KV_CALC_ITEM_DIALOG(Tfrm_CalcItem_QNJ, TCalcDetailKind::QNJ)
KV_CALC_ITEM_DIALOG(Tfrm_CalcItem_JCHTMX, TCalcDetailKind::JCHT)
KV_CALC_ITEM_DIALOG(Tfrm_CalcItem_YQFZRSR, TCalcDetailKind::YQFZRSR)
KV_CALC_ITEM_DIALOG(Tfrm_CalcItem_NJLQMX, TCalcDetailKind::NJLQ)
KV_CALC_ITEM_DIALOG(Tfrm_CalcItem_TQTXMX, TCalcDetailKind::TQTX)
KV_CALC_ITEM_DIALOG(Tfrm_CalcItem_GQJL, TCalcDetailKind::GQJL)
KV_CALC_ITEM_DIALOG(Tfrm_CalcItem_NTBCMX, TCalcDetailKind::NTBC)
#undef KV_CALC_ITEM_DIALOG

// The continuous labour remuneration, over its row of the month.
class Tfrm_CalcItem_AccumulateLWBC : public TCalcItemDetailDlg {
    Q_OBJECT
public:
    explicit Tfrm_CalcItem_AccumulateLWBC(QWidget* parent = nullptr);
    bool DoLoadData() override;

protected:
    TCalcItemDetail Filled() override;

private:
    bool loaded_ = false;
    TLWBCPeriodRow period_;
};

// The explanation of the internal-retirement compensation's tax.
class TFrm_YKYJJSSM_NTBC : public TKitDialog {
    Q_OBJECT
public:
    explicit TFrm_YKYJJSSM_NTBC(QWidget* parent = nullptr);
    QLabel* lb6;
    QPushButton* btnFind;

protected:
    void FormShow() override;
};
// lb6's text with the monthly deduction standard written without decimals.
std::string JSSMNTBCStandardText(Currency standard);

int ShowYKYJCalcItemMX(IYKYJCalcItem* record);
int ShowYKYJCalcItemMX_LWBC(IYKYJCalcItem* record);
int ShowYKYJCalcItemMX_AccumulateLWBC(IYKYJCalcItem* record);
int ShowYKYJCalcItemMX_QT(IYKYJCalcItem* record);
int ShowYKYJCalcItemMX_QNJ(IYKYJCalcItem* record);
int ShowYKYJCalcItemMX_JCHT(IYKYJCalcItem* record);
int ShowYKYJCalcItemMX_YQFZRSR(IYKYJCalcItem* record);
int ShowYKYJCalcItemMX_NJLQ(IYKYJCalcItem* record);
int ShowYKYJCalcItemMX_TQTX(IYKYJCalcItem* record);
int ShowYKYJCalcItemMX_GQJL(IYKYJCalcItem* record);
int ShowYKYJCalcItemMX_NTBC(IYKYJCalcItem* record);
void ShowJSSMNTBC();
// The detail dialog of an income item of the calculation view; -1 for an
// item without one.
int ShowCalcItemDetail(TCalcTaxKind kind, IYKYJCalcItem* record);

}  // namespace kv
