// Column descriptions and the column definition file.
#include <filesystem>
#include <pugixml.hpp>

#include "f_CommonImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

// ---- TColumnInfo --------------------------------------------------------------------

KV_PUBLISH(TColumnInfo) {
    using C = TColumnInfo;
    p.Prop("Caption", &C::FCaption);
    p.Prop("Visible", &C::FVisible);
    p.Prop("Fix", &C::FFix);
    p.Prop("Width", &C::FWidth);
    p.Prop("IsMust", &C::FIsMust);
    p.Prop("IsImport", &C::FIsImport);
    p.Prop("IsExport", &C::FIsExport);
    p.Prop("Enable", &C::FEnable);
    p.Prop("ColumnType", &C::FColumnType);
    p.Prop("PropName", &C::FPropName);
    p.Prop("FieldName", &C::FFieldName);
    p.Prop("FieldType", &C::FFieldType);
    p.Prop("FieldDef", &C::FieldDefText, &C::SetFieldDefText);
    p.Prop("FieldWidth", &C::FFieldWidth);
    p.Prop("FieldKey", &C::FFieldKey);
    p.Prop("Tag", &C::FTag);
    p.Prop("Editable", &C::FEditable);
}

void TColumnInfo::SetFieldDefText(const std::string& v) {
    FFieldDef = TVariant();
    FFieldDef.VType = TVariant::Type::Str;
    FFieldDef.S = v;
}

void TColumnInfo::Assign(IColumnInfo* other) {
    if (!other) return;
    try {
        FCaption = other->GetCaption();
        FVisible = other->GetVisible();
        FFix = other->GetFix();
        FWidth = other->GetWidth();
        FIsMust = other->GetIsMust();
        FIsImport = other->GetIsImport();
        FIsExport = other->GetIsExport();
        FEnable = other->GetEnable();
        FColumnType = other->GetColumnType();
        FPropName = other->GetPropName();
        FFieldName = other->GetFieldName();
        FFieldType = other->GetFieldType();
        FFieldDef = other->GetFieldDef();
        FFieldWidth = other->GetFieldWidth();
        FFieldKey = other->GetFieldKey();
        FTag = other->GetTag();
        FEditable = other->GetEditable();
    } catch (const std::exception& e) {
        LogMethodError("TColumnInfo.Assign", e);
    }
}

void TColumnInfo::Clear() {
    FCaption.clear();
    FVisible = FFix = false;
    FWidth = 100;
    FIsMust = FIsImport = FIsExport = false;
    FEnable = true;
    FColumnType = 0;
    FPropName.clear();
    FFieldName.clear();
    FFieldType = 0;
    SetFieldDefText("");
    FFieldWidth = 0;
    FFieldKey = false;
    FTag.clear();
    FEditable = false;
}

IPtr<IColumnInfo> TColumnInfo::Init(const std::string& caption, bool visible, bool fix, bool isMust,
                                    bool isImport, bool isExport, int columnType, const std::string& propName,
                                    const std::string& fieldName, int fieldType, const TVariant& fieldDef,
                                    int fieldWidth, bool fieldKey, int width, bool enable, const std::string& tag) {
    try {
        FCaption = Trim(caption);
        FVisible = visible;
        FFix = fix;
        FIsMust = isMust;
        FIsImport = isImport;
        FIsExport = isExport;
        FColumnType = columnType;
        FPropName = Trim(propName);
        FFieldName = Trim(fieldName);
        FFieldType = fieldType;
        FFieldDef = fieldDef;
        FFieldWidth = fieldWidth;
        FFieldKey = fieldKey;
        FWidth = width;
        FEnable = enable;
        FTag = tag;
    } catch (const std::exception& e) {
        LogMethodError("TColumnInfo.Init", e);
    }
    return IPtr<IColumnInfo>(this);
}

// ---- TColumnInfos -------------------------------------------------------------------

KV_PUBLISH(TColumnInfos) {}

IPtr<IColumnInfo> TColumnInfos::GetItem(int index) { return InRange(index) ? columns_[size_t(index)] : nullptr; }

void TColumnInfos::SetItem(int index, IColumnInfo* column) {
    if (!InRange(index)) {
        LogErrorFmt("[TColumnInfos.SetItem]列表索引越界(%d)", {index});
        return;
    }
    columns_[size_t(index)] = column;
    stale_ = true;
}

void TColumnInfos::Clear() {
    columns_.clear();
    stale_ = true;
}

void TColumnInfos::Delete(int index) {
    if (!InRange(index)) {
        LogErrorFmt("[TColumnInfos.Delete]列表索引越界(%d)", {index});
        return;
    }
    columns_.erase(columns_.begin() + index);
    stale_ = true;
}

void TColumnInfos::Exchange(int index1, int index2) {
    if (!InRange(index1) || !InRange(index2)) {
        LogErrorFmt("[TColumnInfos.Exchange]列表索引越界(%d,%d)", {index1, index2});
        return;
    }
    columns_[size_t(index1)].swap(columns_[size_t(index2)]);
    stale_ = true;
}

int TColumnInfos::IndexOf(IColumnInfo* column) {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].get() == column) return int(i);
    return -1;
}

int TColumnInfos::Add(IColumnInfo* column) {
    try {
        columns_.emplace_back(column);
        stale_ = true;
        return int(columns_.size()) - 1;
    } catch (const std::exception& e) {
        LogMethodError("TColumnInfos.Add", e);
        return -1;
    }
}

void TColumnInfos::Insert(int index, IColumnInfo* column) {
    if (index < 0 || index > Count()) {
        LogErrorFmt("[TColumnInfos.Insert]列表索引越界(%d)", {index});
        return;
    }
    try {
        columns_.emplace(columns_.begin() + index, column);
        stale_ = true;
    } catch (const std::exception& e) {
        LogMethodError("TColumnInfos.Insert", e);
    }
}

int TColumnInfos::Remove(IColumnInfo* column) {
    const int i = IndexOf(column);
    if (i >= 0) Delete(i);
    return i;
}

void TColumnInfos::Assign(IColumnInfos* other) {
    try {
        Clear();
        if (!other) return;
        for (int i = 0; i < other->Count(); ++i) {
            IPtr<IColumnInfo> copy = CreateColumnInfo();
            if (!copy) copy = New<TColumnInfo>();
            copy->Assign(other->GetItem(i).get());
            Add(copy.get());
        }
    } catch (const std::exception& e) {
        LogMethodError("TColumnInfos.Assign", e);
    }
}

void TColumnInfos::InitList() {
    KV_TRACE("TColumnInfos.InitList");
    try {
        byCaption_.clear();
        byPropName_.clear();
        byFieldName_.clear();
        for (size_t i = 0; i < columns_.size(); ++i) {
            IColumnInfo* c = columns_[i].get();
            if (!c) continue;
            byCaption_[Utf8ToGbk(c->GetCaption())] = int(i);
            byPropName_[Utf8ToGbk(c->GetPropName())] = int(i);
            byFieldName_[Utf8ToGbk(c->GetFieldName())] = int(i);
        }
        stale_ = false;
    } catch (const std::exception& e) {
        LogMethodError("TColumnInfos.InitList", e);
        stale_ = true;
    }
}

int TColumnInfos::Lookup(TLookup& table, const std::string& key) {
    if (stale_) InitList();
    if (stale_) return -1;
    auto it = table.find(Utf8ToGbk(key));
    return it == table.end() ? -1 : it->second;
}

namespace {

template <class F>
std::string ByLookup(TColumnInfos& self, int index, F get) {
    IPtr<IColumnInfo> c = self.GetItem(index);
    return c ? get(*c) : std::string();
}

}  // namespace

std::string TColumnInfos::CaptionByPropName(const std::string& propName) {
    return ByLookup(*this, IndexOfPropName(propName), [](IColumnInfo& c) { return c.GetCaption(); });
}
std::string TColumnInfos::FieldNameByPropName(const std::string& propName) {
    return ByLookup(*this, IndexOfPropName(propName), [](IColumnInfo& c) { return c.GetFieldName(); });
}
std::string TColumnInfos::PropNameByCaption(const std::string& caption) {
    return ByLookup(*this, IndexOfCaption(caption), [](IColumnInfo& c) { return c.GetPropName(); });
}
std::string TColumnInfos::FieldNameByCaption(const std::string& caption) {
    return ByLookup(*this, IndexOfCaption(caption), [](IColumnInfo& c) { return c.GetFieldName(); });
}
std::string TColumnInfos::PropNameByFieldName(const std::string& fieldName) {
    return ByLookup(*this, IndexOfFieldName(fieldName), [](IColumnInfo& c) { return c.GetPropName(); });
}
std::string TColumnInfos::CaptionByFieldName(const std::string& fieldName) {
    return ByLookup(*this, IndexOfFieldName(fieldName), [](IColumnInfo& c) { return c.GetCaption(); });
}

// ---- the column definition file -----------------------------------------------------

namespace {

// The host's file cipher under the hub's data-file key.
bool HubDecipher(const std::string& source, const std::string& target) {
    try {
        IPtr<IGlobalVars> hub = GetGlobalVars();
        return hub->GetBaseFuncs()->CommonDecryptFile(source, target, hub->GetDataFileKey(), 0);
    } catch (const std::exception& e) {
        LogMethodError("TColumnInfos.Init", e);
        return false;
    }
}

TColumnFileDecipher g_decipher = &HubDecipher;

bool BoolAttr(const pugi::xml_node& n, const char* name) {
    const std::string t = Trim(n.attribute(name).as_string());
    if (SameText(t, "True")) return true;
    double d;
    return TryStrToFloat(t, d) && d != 0;
}

int IntAttr(const pugi::xml_node& n, const char* name) {
    return StrToIntDef(n.attribute(name).as_string(), 0);
}

std::string TempFileName() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = ".";
    return (dir / (TGUID::NewGUID().ToString() + ".~tmp")).string();
}

}  // namespace

void SetColumnFileDecipher(TColumnFileDecipher decipher) { g_decipher = decipher ? decipher : &HubDecipher; }

void TColumnInfos::ReadDefinitionFile(const std::string& xmlFile) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(xmlFile.c_str());
    if (!parsed) throw Exception(Format("列定义文件格式错误：%s", {parsed.description()}));
    for (pugi::xml_node n = doc.document_element().first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        TVariant def;
        def.VType = TVariant::Type::Str;
        def.S = n.attribute("FieldDef").as_string();
        IPtr<IColumnInfo> c = CreateColumnInfo();
        if (!c) c = New<TColumnInfo>();
        c->Init(n.attribute("Caption").as_string(), BoolAttr(n, "Visible"), BoolAttr(n, "Fix"), BoolAttr(n, "IsMust"),
                BoolAttr(n, "IsImport"), BoolAttr(n, "IsExport"), IntAttr(n, "ColumnType"),
                n.attribute("PropName").as_string(), n.attribute("FieldName").as_string(), IntAttr(n, "FieldType"),
                def, IntAttr(n, "FieldWidth"), BoolAttr(n, "FieldKey"), IntAttr(n, "Width"), BoolAttr(n, "Enable"),
                n.attribute("Tag").as_string());
        if (n.attribute("Editable")) c->SetEditable(BoolAttr(n, "Editable"));
        Add(c.get());
    }
}

bool TColumnInfos::Init(const std::string& fileName) {
    KV_TRACE("TColumnInfos.Init");
    Clear();
    const std::string temp = TempFileName();
    bool ok = false;
    try {
        if (!g_decipher(fileName, temp)) {
            LogDebug("系统异常，解密失败！");
            throw Exception("系统异常，解密失败！");
        }
        ReadDefinitionFile(temp);
        ok = true;
    } catch (const std::exception& e) {
        LogError("[" + fileName + "]");
        LogMethodError("TColumnInfos.Init", e);
    }
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return ok;
}

}  // namespace kv
