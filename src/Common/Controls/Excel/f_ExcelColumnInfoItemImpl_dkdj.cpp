#include "f_ExcelColumnInfoItemImpl_dkdj.h"

namespace kv {
namespace {

const TEnumInfo& ColumnStateEnum() {
    static const TEnumInfo info{"TColumnState", {"csNotImport", "csNew", "csMatch"}};
    return info;
}
const TEnumInfo& ImageStateEnum() {
    static const TEnumInfo info{"TImageState", {"isNone", "isNew", "isMatch"}};
    return info;
}
const TEnumInfo& ColumnStyleEnum() {
    static const TEnumInfo info{"TColumnStyle", {"csCombobox", "csText"}};
    return info;
}

}  // namespace

KV_PUBLISH(TExcelColumnInfoItem) {
    using C = TExcelColumnInfoItem;
    p.Prop("Caption", &C::FCaption);
    p.Prop("ColumnIndex", &C::FColumnIndex);
    p.Prop("ColumnState", &C::FColumnState).Enum(ColumnStateEnum());
    p.Prop("ExcelCaption", &C::FExcelCaption);
    p.Prop("JSGS", &C::FJSGS);
    p.Prop("XTSBX", &C::FXTSBX);
    p.Prop("ZDM", &C::FZDM);
    p.Prop("ImageState", &C::FImageState).Enum(ImageStateEnum());
    p.Prop("ColumnStyle", &C::FColumnStyle).Enum(ColumnStyleEnum());
    p.Prop("ColumnValueType", &C::FColumnValueType);
}

IPtr<IExcelColumnInfoItem> TExcelColumnInfoItems::GetColumnItem(int index) {
    return Supports<IExcelColumnInfoItem>(GetItem(index));
}

void TExcelColumnInfoItems::PutColumnItem(int index, IExcelColumnInfoItem* item) { SetItem(index, item); }

IPtr<IExcelColumnInfoItem> TExcelColumnInfoItems::NewItem() {
    return IPtr<IExcelColumnInfoItem>::Adopt(new TExcelColumnInfoItem);
}

}  // namespace kv
