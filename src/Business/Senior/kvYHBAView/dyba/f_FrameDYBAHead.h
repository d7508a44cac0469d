// The deferred-tax head frame of one category: the company part, the
// category's facts and the incentive-method boxes, laid out from the
// binding's control table and kept in step with it.
#pragma once

#include <QWidget>
#include <map>
#include <string>

#include "f_DYBAHeadBinding.h"
#include "f_KVDKDJHintMgr.h"

class QLineEdit;

namespace kv {

class Tframe_DYBAZBXXBase : public QWidget {
    Q_OBJECT
public:
    // hints: where the field hints are looked up (the follow-help dictionary
    // unless given).
    Tframe_DYBAZBXXBase(TDYBAHeadBinding& binding, QWidget* parent = nullptr,
                        TKVDKDJHintMgr::THintLookup hints = {});

    // The binding's state into the controls; the field hints of the head's
    // category onto the labels once its key is known or changes.
    void ShowBinding();
    QLineEdit* FindEditByProp(const std::string& prop) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TDYBAHeadBinding& binding_;
    TKVDKDJHintMgr hints_;
    std::map<std::string, QWidget*> controls_;
    bool showing_ = false;
};

}  // namespace kv
