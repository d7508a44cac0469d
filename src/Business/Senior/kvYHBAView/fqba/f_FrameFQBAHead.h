// The head frame of an instalment filing: the company data of the kind as
// edits and radio buttons over the head binding.
#pragma once

#include <QLineEdit>
#include <QRadioButton>
#include <map>

#include "f_FQBAHeadBinding.h"

namespace kv {

class Tframe_FQBAHead : public QWidget {
    Q_OBJECT
public:
    Tframe_FQBAHead(TFQBAHeadBinding& binding, QWidget* parent);

    // The binding's texts into the edits (after a load that showed).
    void ShowBinding();
    QLineEdit* FindEditByProp(const std::string& prop) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TFQBAHeadBinding& binding_;
    std::map<std::string, QLineEdit*> edits_;
    std::map<int, QRadioButton*> radios_;
    std::map<QObject*, TFQBAKeyFilter> filters_;
    bool showing_ = false;
};

}  // namespace kv
