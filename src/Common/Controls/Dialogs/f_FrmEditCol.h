// "批量修改": the user picks one numeric or date column of a grid, an
// operator, a value and the rows it applies to; the view applies the
// request to its items. TEditColLogic holds the column list, the value
// rules of each column and the checks; TFrm_EditCol binds the controls.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "f_KitDialog.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QMenu;

namespace kv {

class TVSTGridViewer;
class TARUEdit;
class TARUComboBox;

enum TEditColOperator : uint8_t { eoNone = 0, eoAssign = 1, eoAdd = 2, eoSubtract = 3, eoMultiply = 4, eoDivide = 5 };
enum TEditColScope : uint8_t { esSelected = 0, esPage = 1, esAll = 2 };

struct TEditColRequest {
    std::string ColumnCaption;  // at most 50 characters
    int ColumnIndex = 0;        // in the grid's columns; -1 when absent
    std::string Value;          // at most 20 characters
    uint8_t Operator = eoNone;
    uint8_t Scope = esPage;
};

// (field name, item texts, related texts, selected index); texts comma-separated.
using TEditColValueList = std::function<void(const std::string&, std::string&, std::string&, int&)>;

// "=", "＋", "－", "×" or "÷" for 1 to 5; empty otherwise.
std::string GetEditColOperatorText(uint8_t op);

class TEditColLogic {
public:
    struct TChoice {
        std::string Caption, FieldName;
    };
    enum TInput : uint8_t { inText, inWhole, inNumber };
    // What the value controls show for a chosen column.
    struct TValueMode {
        bool OperatorFixed = true, ValueCombo = false, Percent = false;
        TInput Input = inNumber;
        int MaxLength = 16;
        std::string Value = "0";
    };
    // What the column list leaves out beside the columns that are not numbers or dates.
    struct TFilter {
        bool IncludeBasicDeduction = false;  // "BQQTKC.JCFY"
        bool CanSyylbxUse = false;           // "BQQTKC.SYYLBX"
        bool HideCumulativeDeductions = false;  // "LJZXFJKC." while the next month is declared
    };

    // "－请选择－" first, then the grid's visible, captioned, unfixed,
    // imported number and date columns the filter lets through.
    void Fill(TVSTGridViewer* grid, const TFilter& filter);
    const std::vector<TChoice>& Choices() const { return choices_; }
    // The item the focused column gives, else 0.
    int InitialChoice(TVSTGridViewer* grid) const;
    TValueMode ModeOf(int choice) const;
    // The fixed values of a field: from the caller's list, else the basic
    // deduction of the comprehensive parameters for "BQQTKC.JCFY".
    void ValueList(const std::string& field, const TEditColValueList& callback, std::vector<std::string>& items,
                   std::vector<std::string>& related, int& index) const;
    // Whether a typed character may go in: digits and "." (not a third
    // decimal), Backspace, Escape.
    static bool KeyAllowed(QChar c, const QString& text, int caret, bool hasSelection);
    // The message that keeps the dialog open; empty when the input is fine.
    static std::string Check(const std::string& caption, const std::string& value, uint8_t op);

    // The filter of the current YKYJ return and the system settings.
    static TFilter CurrentFilter(bool includeBasicDeduction);

private:
    std::vector<TChoice> choices_;
};

class TFrm_EditCol : public TKitDialog {
    Q_OBJECT
public:
    explicit TFrm_EditCol(QWidget* parent = nullptr);

    // Fills the lists from the grid as ShowEditColDlg does.
    void Prepare(TVSTGridViewer* grid, const std::string& caption, const TEditColValueList& callback,
                 const TEditColLogic::TFilter& filter);
    // The request the controls hold (OK pressed).
    TEditColRequest Request(TVSTGridViewer* grid) const;

    TEditColLogic& Logic() { return logic_; }
    TARUComboBox* CBoxCol;
    TARUEdit* EditValue;
    TARUComboBox* cbxEditValue;
    QLabel* lbPercent;
    QPushButton* BtnOperater;
    QRadioButton *rbSelected, *rbPage, *rbAll;
    QPushButton *btnOk, *btnColse;
    uint8_t OperatorTag() const { return operator_; }
    void SetOperator(uint8_t tag);

    void ColumnSelected(int index);
    void OkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ValueSelected(int index);

    TEditColLogic logic_;
    TEditColValueList callback_;
    QMenu* menu_ = nullptr;
    uint8_t operator_ = eoAssign;
};

// True when the user confirmed; the request then holds the choice.
bool ShowEditColDlg(TVSTGridViewer* grid, const std::string& caption, TEditColRequest& request,
                    const TEditColValueList& callback = {}, bool includeBasicDeduction = false);

}  // namespace kv
