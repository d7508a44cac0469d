// The kinds of home-page cell: each constructor fills the cell's model with
// the kind's caption, text lines and click. A business cell's click runs a
// host function by code through the platform manager.
#pragma once

#include <string>

#include "f_FlowGridCell.h"

namespace kv::appmain {

// Grey of the business cells' lines and dark text of the single-line cell.
inline constexpr uint32_t kCellLineGrey = 0x999999;
inline constexpr uint32_t kCellLineDark = 0x333333;

// The code of a table of this sub-application ("M9" + "300-06-01-00-00").
std::string SubAppFunction(const std::string& table);
// Runs a host function with an empty parameter text; false when it failed
// (logged "执行代扣代缴功能点失败：" with the code).
bool RunHostFunction(const std::string& code);
// The payment cell's function: payment type 1 has its own, others the menu's.
std::string PayTaxFunction();
// The staff cell's lines 1 and 2 from the staff manager's counts; other
// indexes leave the text as it is.
void StaffCountText(int index, const std::string& templ, std::string& text);

class TTitleCell : public TFlowGridCell {
    Q_OBJECT
public:
    explicit TTitleCell(QWidget* owner = nullptr);
};

class TPlainCell : public TFlowGridCell {
    Q_OBJECT
public:
    explicit TPlainCell(QWidget* owner = nullptr);
};

class TSingleSubCell : public TFlowGridCell {
    Q_OBJECT
public:
    explicit TSingleSubCell(QWidget* owner = nullptr);
};

class TNaturalPersonCell : public TFlowGridCell {
    Q_OBJECT
public:
    explicit TNaturalPersonCell(QWidget* owner = nullptr);
};

class TPayTaxCell : public TFlowGridCell {
    Q_OBJECT
public:
    explicit TPayTaxCell(QWidget* owner = nullptr);
};

class TDeductionCollectionCell : public TFlowGridCell {
    Q_OBJECT
public:
    explicit TDeductionCollectionCell(QWidget* owner = nullptr);
};

class TNonResidentDeclareCell : public TFlowGridCell {
    Q_OBJECT
public:
    explicit TNonResidentDeclareCell(QWidget* owner = nullptr);
};

class TIntegratedDeclareCell : public TFlowGridCell {
    Q_OBJECT
public:
    explicit TIntegratedDeclareCell(QWidget* owner = nullptr);
};

class TClassifiedDeclareCell : public TFlowGridCell {
    Q_OBJECT
public:
    explicit TClassifiedDeclareCell(QWidget* owner = nullptr);
};

}  // namespace kv::appmain
