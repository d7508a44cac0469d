// The parts every relief schedule view builds alike: the command strip
// (返回, 导入 with 导入文件 and 模板下载, 导出, 展开查询条件), the folding search
// panel, the tab buttons, the totals of the active tab and the bar with
// the step on to the filing.
#pragma once

#include <QString>
#include <functional>

#include "f_ReliefScheduleLogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace kv {

struct TReliefCommandStrip {
    QWidget* Strip = nullptr;
    QPushButton *Back = nullptr, *Import = nullptr, *Export = nullptr, *Find = nullptr;
};
// 返回 closes form; the import menu runs import and downloadTemplate.
TReliefCommandStrip NewReliefCommandStrip(QWidget* form, std::function<void()> import,
                                          std::function<void()> downloadTemplate);

struct TReliefSearchPanel {
    QWidget* Panel = nullptr;
    QLineEdit *GH = nullptr, *XM = nullptr, *ZZHM = nullptr;
    QComboBox* TXZT = nullptr;
    QPushButton* Search = nullptr;
    TReliefSearch Read() const;
};
// Hidden until find (the strip's 展开查询条件) is pressed; 重置 clears the fields.
TReliefSearchPanel NewReliefSearchPanel(QWidget* form, QPushButton* find);

// A checkable tab of the schedule's kinds.
QPushButton* NewReliefTab(const QString& caption, QWidget* parent, const char* name);

struct TReliefTotalsPanel {
    QWidget* Panel = nullptr;
    QLabel *Persons = nullptr, *AmountCaption = nullptr, *Amount = nullptr;
};
TReliefTotalsPanel NewReliefTotalsPanel(QWidget* parent, int verticalMargin);

// The bottom bar with "下一步，申报表报送" at its right.
QWidget* NewReliefNextStepBar(QWidget* parent, QPushButton*& next);

}  // namespace kv
