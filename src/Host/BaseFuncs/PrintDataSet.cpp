#include "PrintDataSet.h"

#include <cstdio>

#include "f_SysUtils.h"

namespace kvhost {
namespace {

// The text cut after count characters (UTF-8).
std::string FirstChars(const std::string& text, int count) {
    size_t at = 0;
    for (int n = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && n++ == count) break;
    }
    return text.substr(0, at);
}

std::string ShortestText(double value) {
    char buf[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

}  // namespace

bool TPrintDataSet::AddField(const std::string& name, int type, int size) {
    if (FOpen || name.empty() || IndexOfField(name) >= 0) return false;
    if (type != kv::kPrintFieldText && type != kv::kPrintFieldFloat && type != kv::kPrintFieldDecimal) return false;
    FFields.push_back({name, type, size});
    return true;
}

std::string TPrintDataSet::GetFieldName(int index) {
    return index >= 0 && index < GetFieldCount() ? FFields[size_t(index)].Name : std::string();
}
int TPrintDataSet::GetFieldType(int index) {
    return index >= 0 && index < GetFieldCount() ? FFields[size_t(index)].Type : 0;
}
int TPrintDataSet::GetFieldSize(int index) {
    return index >= 0 && index < GetFieldCount() ? FFields[size_t(index)].Size : 0;
}

int TPrintDataSet::IndexOfField(const std::string& name) {
    for (size_t i = 0; i < FFields.size(); ++i)
        if (kv::SameText(FFields[i].Name, name)) return int(i);
    return -1;
}

bool TPrintDataSet::Open() {
    if (FFields.empty()) return false;
    FOpen = true;
    return true;
}

bool TPrintDataSet::Append() {
    if (!FOpen) return false;
    FRecords.emplace_back(FFields.size());
    FEditing = true;
    return true;
}

std::string* TPrintDataSet::Slot(const std::string& field, const TField** def) {
    const int at = IndexOfField(field);
    if (!FEditing || at < 0) return nullptr;
    if (def) *def = &FFields[size_t(at)];
    return &FRecords.back()[size_t(at)];
}

bool TPrintDataSet::SetText(const std::string& field, const std::string& value) {
    const TField* def = nullptr;
    std::string* slot = Slot(field, &def);
    if (!slot) return false;
    *slot = def->Type == kv::kPrintFieldText && def->Size > 0 ? FirstChars(value, def->Size) : value;
    return true;
}

bool TPrintDataSet::SetFloat(const std::string& field, double value) {
    const TField* def = nullptr;
    std::string* slot = Slot(field, &def);
    if (!slot) return false;
    *slot = def->Type == kv::kPrintFieldDecimal ? kv::Currency::FromDouble(value).ToString(def->Size)
                                                 : ShortestText(value);
    return true;
}

bool TPrintDataSet::SetCurrency(const std::string& field, kv::Currency value) {
    const TField* def = nullptr;
    std::string* slot = Slot(field, &def);
    if (!slot) return false;
    *slot = def->Type == kv::kPrintFieldDecimal ? value.ToString(def->Size) : value.ToShortString();
    return true;
}

bool TPrintDataSet::Post() {
    const bool was = FEditing;
    FEditing = false;
    return was;
}

std::string TPrintDataSet::GetText(int record, const std::string& field) {
    const int at = IndexOfField(field);
    if (record < 0 || record >= GetRecordCount() || at < 0) return {};
    return FRecords[size_t(record)][size_t(at)];
}

}  // namespace kvhost
