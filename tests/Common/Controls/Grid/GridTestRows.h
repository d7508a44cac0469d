// Rows for the grid tests: a record with a text, an amount, a number and
// a flag, a reader that counts what it is asked, and a grid on a shown host.
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <memory>
#include <vector>

#include "ViewTestSupport.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"

namespace kv::test {

class TGridRow : public TBusinessObject {
    KV_BUSINESS_CLASS(TGridRow, TBusinessObject)
public:
    std::string Name, Flag, Day;
    Currency Amount;
    double Number = 0;
    int32_t Count = 0;
};

// The default reader, counting its reads.
class TCountingReader : public TPropValueObject {
public:
    int Reads = 0;
    TVariant GetValue(IBusinessObject* item, const std::string& name) override {
        ++Reads;
        return TPropValueObject::GetValue(item, name);
    }
};

struct TRows {
    std::vector<IPtr<TGridRow>> Rows;
    TGridRow* Add(const std::string& name, double number = 0) {
        Rows.push_back(New<TGridRow>());
        Rows.back()->Name = name;
        Rows.back()->Number = number;
        return Rows.back().get();
    }
    void Into(TVSTItemList& items) const {
        items.clear();
        for (const auto& r : Rows) items.push_back(r.get());
    }
};

// A grid on a shown 800 × 600 host.
struct TGridOnHost {
    QWidget host;
    std::unique_ptr<TVSTGridViewer> grid;
    TGridOnHost() {
        host.resize(800, 600);
        grid = std::make_unique<TVSTGridViewer>(&host);
    }
    TVSTColumn* Column(const std::string& caption, const std::string& field, int width = 100) {
        TVSTColumn* c = grid->Columns().Add();
        c->Caption = caption;
        c->FieldName = field;
        c->Width = width;
        return c;
    }
    void Load(const TRows& rows) {
        grid->BeginUpdate();
        rows.Into(grid->Items());
        grid->LoadData();
        grid->EndUpdate();
    }
    void Show() {
        host.show();
        ProcessPostedEvents();
        QApplication::processEvents();
    }
    QString Text(int row, int column) const {
        return grid->Model()->index(row, column).data().toString();
    }
    std::string Footer(int column) const { return grid->FooterValues().at(size_t(column)); }
};

}  // namespace kv::test
