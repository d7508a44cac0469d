// The widgets of a record editor built from its panels as data: one group
// box a panel, a caption and a control a field (the kit's edit, list,
// person search, date, button or help link). It shows what the editor's
// model holds and hands the user's input back through its callbacks.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "f_EditFormModel.h"

class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace kv {

class TEditFormView : public QObject {
    Q_OBJECT
public:
    // The panels go into body, one under the other.
    TEditFormView(QWidget* body, const std::vector<TEditPanelDef>& panels);

    // Shows the model; the controls' own signals are quiet meanwhile.
    void Sync(const TEditFormModel& model);
    // The persons of a search box: text, key, NSRID.
    void SetPersons(const std::string& field, const std::vector<std::pair<std::string, std::string>>& items,
                    const std::vector<std::string>& nsrids);
    QWidget* Control(const std::string& field) const;
    // The label beside a field; nil for the fields without one.
    QLabel* Caption(const std::string& field) const {
        const auto it = captions_.find(field);
        return it == captions_.end() ? nullptr : it->second;
    }
    QWidget* Panel(const std::string& panel) const;
    void Focus(const std::string& field);

    std::function<void(const std::string& field, const std::string& text)> OnChanged;
    std::function<void(const std::string& field)> OnEntered, OnClicked;
    // False: the focus goes back to the field.
    std::function<bool(const std::string& field)> OnLeft;
    // False: the key is not taken.
    std::function<bool(const std::string& field)> OnTyping;
    std::function<void(const std::string& field, const std::string& nsrid)> OnPicked;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* MakeControl(const TEditFieldDef& d, QWidget* parent);
    std::string NameOf(QObject* o) const;

    std::map<std::string, QWidget*> controls_;
    std::map<std::string, QLabel*> captions_;
    std::map<std::string, QGroupBox*> panels_;
    std::map<std::string, std::shared_ptr<std::vector<std::string>>> persons_;
    bool syncing_ = false;
};

}  // namespace kv
