#include "f_QueryRows.h"

#include <algorithm>

namespace kv {

// ===== Columns to properties ===========================================================

void TLoadProps::Init(int columnCount) {
    if (props_) {
        positions_.assign(size_t(std::max(columnCount, 0)), -1);
    } else {
        names_.assign(size_t(std::max(columnCount, 0)), std::string());
    }
}

void TLoadProps::SetColumn(int column, const std::string& propName) {
    if (column < 0) return;
    const size_t at = size_t(column);
    if (props_) {
        if (at < positions_.size()) positions_[at] = props_->IndexOf(propName);
    } else if (at < names_.size()) {
        names_[at] = propName;
    }
}

void TLoadProps::LoadColumn(int column, IBusinessObject& item, IDBFields& fields) const {
    if (!Maps(column)) return;
    if (IPtr<IDBValue> value = fields.GetField(column)) LoadColumn(column, item, *value);
}

void TLoadProps::LoadColumn(int column, IBusinessObject& item, IDBValue& value) const {
    if (!Maps(column) || value.IsNull()) return;
    const size_t at = size_t(column);
    if (props_) {
        item.SetPropAsText(positions_[at], value.GetAsString());
    } else {
        item.SetPropAsTextByName(names_[at], value.GetAsString());
    }
}

bool TLoadProps::Maps(int column) const {
    const size_t at = size_t(column);
    return props_ ? at < positions_.size() && positions_[at] >= 0 : at < names_.size() && !names_[at].empty();
}

// ===== The open query =================================================================

void TQueryRows::Bind(IDBQuery* query, IColumnInfos* columns, std::unique_ptr<TLoadProps> map) {
    Close();
    if (!query) return;
    map_ = map ? std::move(map) : std::make_unique<TLoadProps>();
    for (; !query->Eof(); query->Next()) ++rowCount_;
    query->First();
    query_ = query;
    open_ = !query->Eof();
    fields_ = query->GetFields();
    const int count = fields_ ? fields_->Count() : 0;
    map_->Init(count);
    for (int c = 0; c < count; ++c) {
        const std::string name = UpperCase(fields_->FieldName(c));
        if (name == "NSRID" && nsridColumn_ < 0) nsridColumn_ = c;
        if (name == "SDXM") {
            if (sdxmColumn_ < 0) sdxmColumn_ = c;
            continue;
        }
        const int described = columns ? columns->IndexOfFieldName(name) : -1;
        if (described >= 0) map_->SetColumn(c, columns->GetItem(described)->GetPropName());
    }
}

void TQueryRows::Close() {
    if (query_) query_->Close();
    query_ = nullptr;
    fields_ = nullptr;
    open_ = false;
    rowCount_ = 0;
    sdxmColumn_ = nsridColumn_ = -1;
}

void TQueryRows::CurrentKeys(std::string& sdxm, std::string& nsrid) {
    if (sdxmColumn_ < 0) throw Exception("TQueryTaxItems从数据集获取数据出错：数据集中[所得项目]字段不存在！");
    if (!IsOpen() || query_->Eof()) throw Exception("TQueryTaxItems已经到数据集末尾！");
    sdxm = fields_->GetField(sdxmColumn_)->GetAsString();
    nsrid = nsridColumn_ >= 0 ? fields_->GetField(nsridColumn_)->GetAsString() : std::string();
}

void TQueryRows::FillAndMove(IBusinessObject& item) {
    for (int c = 0; c < fields_->Count(); ++c)
        if (c != sdxmColumn_) map_->LoadColumn(c, item, *fields_);
    query_->Next();
    if (query_->Eof()) {
        query_->Close();
        open_ = false;
    }
}

void TQueryRows::FetchUntil(int index, const std::function<int()>& made, int step,
                            const std::function<void()>& take) {
    if (index < 0 || index >= rowCount_) return;
    const int block = std::max(step, 1);
    while (IsOpen() && index >= made())
        for (int n = 0; n < block && IsOpen(); ++n) take();
}

}  // namespace kv
