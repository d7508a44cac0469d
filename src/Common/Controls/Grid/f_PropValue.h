// Cell values of the grids by property name: IPropValueObject reads the
// value of a named published property of an item and writes one back;
// TPropValueObject does it over the property table of TBusinessObject (one
// view's reader: it keeps the places of the last names it read, so it is not for
// reads from several threads at once);
// TBusinessValueObject asks a business record for the property's text, so
// it serves records of another module and dotted paths ("BQZXKC.SYBXF").
// An empty TVariant stands for "no value" (Null).
#pragma once

#include <memory>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_PropPlace.h"

namespace kv {

struct IPropValueObject;

// Reads the same names of item after item (a footer's summed fields over
// every row): each value as the reader's GetValue gives it.
class TPropRowReader {
public:
    virtual ~TPropRowReader() = default;
    // values[i] becomes the value of the i-th name of item.
    virtual void Read(IBusinessObject* item, TVariant* values) = 0;
    // Item is read soon: a reader that knows where its values are kept
    // asks for them to be loaded meanwhile.
    virtual void Prefetch(IBusinessObject*) {}
};

// Rows lie apart in memory and each read would wait on its own: while the
// row at `at` is read, the item far ahead and the values of one nearer
// ahead are loaded.
inline void PrefetchAhead(TPropRowReader& rows, IBusinessObject* const* items, size_t count, size_t at) {
    constexpr size_t kItemAhead = 16, kValuesAhead = 8;
    if (at + kItemAhead < count) __builtin_prefetch(items[at + kItemAhead]);
    if (at + kValuesAhead < count) rows.Prefetch(items[at + kValuesAhead]);
}

struct IPropValueObject : virtual IInterface {
    KV_DECLARE_IID("{31ACC698-F3CB-48B9-8622-B92BE66523DE}");
    // Empty when the item has no such property or the read fails.
    virtual TVariant GetValue(IBusinessObject* item, const std::string& name) = 0;
    // Nothing happens for a missing or read-only property; a value that
    // does not convert comes back as the error.
    virtual bool TrySetValue(IBusinessObject* item, const std::string& name, const TVariant& value,
                             TPropError* error) = 0;

    // A reader of these names over many items. This one asks GetValue for
    // each value; a reader that can find the names once for a class of
    // items gives its own.
    virtual std::unique_ptr<TPropRowReader> RowReader(std::vector<std::string> names);

    // Raises the conversion failure in the caller's module.
    void SetValue(IBusinessObject* item, const std::string& name, const TVariant& value) {
        TPropError e;
        if (!TrySetValue(item, name, value, &e)) RaisePropError(e);
    }
};

// The row reader that asks the value reader for every value.
class TValueRowReader : public TPropRowReader {
public:
    TValueRowReader(IPropValueObject* reader, std::vector<std::string> names)
        : reader_(reader), names_(std::move(names)) {}
    void Read(IBusinessObject* item, TVariant* values) override {
        for (size_t i = 0; i < names_.size(); ++i) values[i] = reader_->GetValue(item, names_[i]);
    }

private:
    IPropValueObject* reader_;
    std::vector<std::string> names_;
};

inline std::unique_ptr<TPropRowReader> IPropValueObject::RowReader(std::vector<std::string> names) {
    return std::make_unique<TValueRowReader>(this, std::move(names));
}

class TPropValueObject : public TInterfacedObject, public virtual IPropValueObject {
public:
    KV_INTERFACES(TInterfacedObject, IPropValueObject)
    TVariant GetValue(IBusinessObject* item, const std::string& name) override;
    bool TrySetValue(IBusinessObject* item, const std::string& name, const TVariant& value,
                     TPropError* error) override;
    // The names' places found once a class, each row's values read from
    // them. A reader that reads otherwise (its own GetValue) is asked
    // value by value.
    std::unique_ptr<TPropRowReader> RowReader(std::vector<std::string> names) override;

private:
    // The places the names last read were found at, in the table of one
    // class: a grid reads a few names of every row in turn (its footer's
    // sums in one walk, its sort one name), so each row's read skips the
    // look-up by name. The place read last comes first, then the one after
    // it (the next name of a walk that reads several).
    const TPropInfo* Find(IBusinessObject* item, const std::string& name, TBusinessObject*& object);
    TPropPlace& PlaceOf(const std::string& name);
    static constexpr size_t kPlaces = 16;
    std::vector<TPropPlace> places_;
    size_t last_ = 0, next_ = 0;
};

class TBusinessValueObject : public TInterfacedObject, public virtual IPropValueObject {
public:
    KV_INTERFACES(TInterfacedObject, IPropValueObject)
    // The property's text; empty (no value) without an item.
    TVariant GetValue(IBusinessObject* item, const std::string& name) override;
    bool TrySetValue(IBusinessObject* item, const std::string& name, const TVariant& value,
                     TPropError* error) override;
};

}  // namespace kv
