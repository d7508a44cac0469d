// A published property's place in the property table of the objects last
// met, found again by name only when an object of another class comes: a
// reader that asks one name of many rows in turn skips the look-up a row.
#pragma once

#include <string>
#include <utility>

#include "f_BusinessIntf.h"

namespace kv {

class TPropPlace {
public:
    explicit TPropPlace(std::string name = {}) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    // The property in the object's class; nil where the class has none.
    const TPropInfo* In(const TBusinessObject& object) { return In(object.Props()); }
    // The same with the object's class table already at hand.
    const TPropInfo* In(const TPropTable& table) {
        if (&table != table_) {
            table_ = &table;
            const int i = table.IndexOf(name_);
            prop_ = i < 0 ? nullptr : &table.Props[size_t(i)];
        }
        return prop_;
    }
    // Its index in the table of the class last met (-1 for none).
    int Index() const { return prop_ ? int(prop_ - table_->Props.data()) : -1; }

private:
    std::string name_;
    const TPropTable* table_ = nullptr;
    const TPropInfo* prop_ = nullptr;
};

}  // namespace kv
