// The deferred-tax head frame of one category: the company part, the
// category's facts and the incentive-method boxes, laid out from the
// binding's control table and kept in step with it.
#pragma once

#include <QWidget>
#include <map>
#include <string>

#include "f_DYBAHeadBinding.h"

class QLineEdit;

namespace kv {

class Tframe_DYBAZBXXBase : public QWidget {
    Q_OBJECT
public:
    Tframe_DYBAZBXXBase(TDYBAHeadBinding& binding, QWidget* parent = nullptr);

    // The binding's state into the controls.
    void ShowBinding();
    QLineEdit* FindEditByProp(const std::string& prop) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TDYBAHeadBinding& binding_;
    std::map<std::string, QWidget*> controls_;
    bool showing_ = false;
};

}  // namespace kv
