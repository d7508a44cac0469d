#include "ViewKitScreenshots.h"

#include <QCoreApplication>
#include <map>
#include <memory>

#include "Screenshots.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_CommonIntf.h"
#include "f_FrmColumnSet.h"
#include "f_FrmEditCol.h"
#include "f_PropValue.h"
#include "f_TaxNsrIntf.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"

namespace kvhost {
namespace {

using kv::IPtr;

constexpr const char* kWageLayout = "ARU_YKYJ_GZXJMXB";

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

IPtr<kv::IARU_YKYJ_TaxItemManagerGZXJ> WageManager() {
    IPtr<kv::IARU_YKYJ_CategoryManager> category = kv::GetYKYJCategoryManager();
    return category ? category->GetTaxItemManagerGZXJ() : nullptr;
}

// The wage rows of the month as the wage manager loads them; none without the module.
IPtr<kv::IARU_YKYJ_TaxItems> MonthWages(kv::IARU_YKYJ_TaxItemManagerGZXJ* wages) {
    IPtr<kv::IARU_YKYJ_TaxItems> rows;
    if (!wages || wages->LoadObjects(rows, true, false, nullptr, nullptr, nullptr) != 0) return nullptr;
    return rows;
}

// A wage list as its view builds it: the layout's columns, the person's
// fields from the staff register, the texts as the managers give them, the
// row count and the income's sum below.
class TWageGrid {
public:
    TWageGrid(kv::IARU_YKYJ_TaxItemManagerGZXJ* wages, kv::IARU_YKYJ_TaxItems* rows)
        : wages_(wages), staff_(kv::GetTaxNsrManager()), rows_(rows) {
        host_.resize(1180, 560);
        grid_ = std::make_unique<kv::TVSTGridViewer>(&host_);
        kv::TVstUtils::InitVst(grid_.get(), true, true);
        reader_ = IPtr<kv::TBusinessValueObject>::Adopt(new kv::TBusinessValueObject);
        grid_->SetPropValueObject(reader_.get());
        grid_->Columns().Clear();
        kv::TVstUtils::InitVstHeaderFromFile(grid_.get(), kWageLayout);
        SetFooter();
        grid_->Events().OnGetText = [this](kv::TVSTItem, kv::TVSTItem item, int, int column, std::string& text) {
            text = CellText(item, column);
        };
        grid_->BuildColumns();
        grid_->BeginUpdate();
        for (int i = 0; rows_ && i < rows_->GetCount(); ++i) grid_->Items().push_back(rows_->GetTaxItem(i).get());
        grid_->LoadData();
        grid_->EndUpdate();
    }

    kv::TVSTGridViewer* Grid() const { return grid_.get(); }
    QImage Grab() {
        host_.show();
        Settle();
        return host_.grab().toImage();
    }

private:
    void SetFooter() {
        kv::TVSTColumns& columns = grid_->Columns();
        if (columns.Count() > 1) {
            kv::TVSTFooterColumn* first = columns.GetItem(1)->GetFooterColumn();
            first->SetSumType(kv::smCount);
            first->SetDisplayFormat("合计");
        }
        const int income = columns.IndexOfCaption("收入");
        if (income >= 0) columns.GetItem(income)->GetFooterColumn()->SetSumType(kv::smSum);
    }

    std::string CellText(kv::TVSTItem item, int column) {
        const kv::TVSTColumn* c = grid_->Columns().GetItem(column);
        if (!item || !c || c->FieldName.empty()) return {};
        static const char* const kPersonFields[] = {"GH", "XM", "ZZLX", "ZZHM"};
        for (const char* f : kPersonFields)
            if (c->FieldName == f) {
                IPtr<kv::INsrItem> person = Person(item->GetPropAsTextByName("NSRID"));
                return person ? staff_->GetTextByPropName(person.get(), f) : std::string();
            }
        IPtr<kv::IARU_YKYJ_TaxItem> row = kv::Supports<kv::IARU_YKYJ_TaxItem>(item);
        return row ? wages_->GetTextByPropName(row.get(), c->FieldName) : std::string();
    }

    IPtr<kv::INsrItem> Person(const std::string& nsrid) {
        auto found = persons_.find(nsrid);
        if (found != persons_.end()) return found->second;
        IPtr<kv::INsrItem> person = staff_ ? staff_->GetNsrItemByNsrid(nsrid) : nullptr;
        persons_[nsrid] = person;
        return person;
    }

    IPtr<kv::IARU_YKYJ_TaxItemManagerGZXJ> wages_;
    IPtr<kv::ITaxNsrManager> staff_;
    IPtr<kv::IARU_YKYJ_TaxItems> rows_;
    QWidget host_;
    std::unique_ptr<kv::TVSTGridViewer> grid_;
    IPtr<kv::TBusinessValueObject> reader_;
    std::map<std::string, IPtr<kv::INsrItem>> persons_;
};

QImage ColumnSetDialog() {
    IPtr<kv::IColumnInfos> layout = kv::CreateColumnInfos();
    if (!layout || !layout->Init(kv::TVstUtils::LayoutFileName(kWageLayout))) return {};
    kv::Tfrm_ColumnSet dialog;
    if (!dialog.Prepare(layout.get(), "正常工资薪金所得", layout.get(), true)) return {};
    return GrabDialogWithShadow(dialog);
}

QImage EditColDialog(kv::TVSTGridViewer* grid) {
    kv::TFrm_EditCol dialog;
    dialog.Prepare(grid, "批量修改", {}, {});
    return GrabDialogWithShadow(dialog);
}

}  // namespace

bool WriteViewKitScreenshots(const std::function<bool(const QImage&, const QString&)>& save) {
    IPtr<kv::IARU_YKYJ_TaxItemManagerGZXJ> manager = WageManager();
    IPtr<kv::IARU_YKYJ_TaxItems> rows = MonthWages(manager.get());
    if (!rows || !kv::GetTaxNsrManager()) return true;  // no wage module loaded: nothing of the kit to show
    TWageGrid wages(manager.get(), rows.get());
    if (!save(wages.Grab(), "TVSTGridViewer_GZXJ.png")) return false;
    const QImage columnSet = ColumnSetDialog();
    if (!columnSet.isNull() && !save(columnSet, "Tfrm_ColumnSet.png")) return false;
    return save(EditColDialog(wages.Grid()), "TFrm_EditCol.png");
}

}  // namespace kvhost
