// What the roads through a return's income lists share: the record dialog
// found by its object name, the person picked in its name search (opened,
// the name typed, the person's choice clicked), and a row saved with the
// result box answered and the dialog closed.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <initializer_list>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace incomerows {

// The modal record dialog of that object name; nil.
inline QWidget* Editor(TWalk& w, const char* name) {
    QWidget* modal = w.ModalDialog();
    return modal && modal->objectName() == QLatin1String(name) ? modal : nullptr;
}

inline QWidget* SearchPopup() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && QLatin1String(top->metaObject()->className()) == QLatin1String("kv::Tfrm_IntelligentSearchPop"))
            return top;
    return nullptr;
}

// The search's list and the row of the person's choice ("王伟[0001]").
inline QAbstractItemView* ChoiceOf(const char* person, int& row) {
    QWidget* popup = SearchPopup();
    for (QAbstractItemView* list : popup ? popup->findChildren<QAbstractItemView*>() : QList<QAbstractItemView*>()) {
        if (!list->isVisible() || !list->model()) continue;
        for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
            if (list->model()->index(r, 0, list->rootIndex()).data().toString().startsWith(QString::fromUtf8(person))) {
                row = r;
                return list;
            }
    }
    return nullptr;
}

}  // namespace incomerows

// The steps "<id>-person-search", "-typed" and "-chosen": the dialog's name
// search opened, the person's name typed, the person chosen.
inline std::vector<TStep> PickPerson(const std::string& id, const char* editor, const char* person) {
    using namespace incomerows;
    return {
        Do(id + "-person-search", "选择人员：输入姓名", [editor](TWalk& w) { Press(w.Find("edtXM", Editor(w, editor))); },
           Until([](TWalk&) { return SearchPopup() != nullptr; })),
        Do(id + "-person-typed", "姓名",
           [person](TWalk&) { TypeInto(SearchPopup()->findChild<QLineEdit*>(), QString::fromUtf8(person)); },
           Until([person](TWalk&) {
               int row = -1;
               return ChoiceOf(person, row) != nullptr;
           })),
        Do(id + "-person-chosen", "选中人员",
           [person](TWalk&) {
               int row = -1;
               if (QAbstractItemView* list = ChoiceOf(person, row)) ClickCell(list, row, 0);
           },
           Until([editor](TWalk& w) { return !SearchPopup() && Editor(w, editor); })),
    };
}

// "保存" (step save), its box ("新增成功", "修改成功") answered (step saved),
// the dialog closed until closed holds (step close).
inline std::vector<TStep> SaveAndClose(const std::string& save, const std::string& saved, const std::string& close,
                                       const char* editor, const QString& box, std::function<bool(TWalk&)> closed) {
    using namespace incomerows;
    return {
        Do(save, "保存",
           [editor](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnSave", Editor(w, editor)))); },
           nullptr),
        Answer(saved, box.toStdString(), box),
        Do(close, "关闭编辑窗口",
           [editor](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnCancel", Editor(w, editor)))); },
           Until(std::move(closed))),
    };
}

// A road's steps in groups, one after the other.
inline std::vector<TStep> Steps(std::initializer_list<std::vector<TStep>> groups) {
    std::vector<TStep> all;
    for (const std::vector<TStep>& g : groups) all.insert(all.end(), g.begin(), g.end());
    return all;
}

}  // namespace kvwalk
