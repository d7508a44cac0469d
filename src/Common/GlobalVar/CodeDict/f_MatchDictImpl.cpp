#include "f_MatchDictImpl.h"

#include <pugixml.hpp>

#include <filesystem>

namespace kv {

int TMatchDictItem::AddExCaption(const std::string& caption) {
    ExCaptions.Add(caption);
    return ExCaptions.Count() - 1;
}

bool TMatchDictItem::ContainedIn(const std::string& caption) const {
    const auto inside = [&](const std::string& text) { return !text.empty() && caption.find(text) != std::string::npos; };
    if (inside(MatchCaption) || inside(BaseCaption)) return true;
    for (const std::string& ex : ExCaptions.Items())
        if (inside(ex)) return true;
    return false;
}

TInterLigentMatchDict::TInterLigentMatchDict() : context_(CurrentCodeDictContext()) {}

ICodeDictContext& TInterLigentMatchDict::Context() {
    if (!context_) throw Exception("编码字典的运行环境尚未设置");
    return *context_;
}

bool TInterLigentMatchDict::LoadFromFile(const std::string& fileName) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return false;
    Clear();
    TemplateFileName = fileName;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(fileName.c_str());
    // No exception leaves the module: a broken template loads no field.
    if (!parsed) {
        LogErrorFmt("[TInterLigentMatchDict.LoadFromFile]导入模板[%s]不是有效的XML：%s", {fileName, parsed.description()});
        return false;
    }
    for (const pugi::xml_node& field : doc.document_element().children()) {
        if (field.type() != pugi::node_element) continue;
        IPtr<TMatchDictItem> item = New<TMatchDictItem>();
        item->SetFieldName(field.attribute("FieldName").value());
        item->SetBaseCaption(field.attribute("BaseCaption").value());
        for (const pugi::xml_node& ex : field.children())
            if (ex.type() == pugi::node_element) item->AddExCaption(ex.attribute("ExCaption").value());
        Items.push_back(std::move(item));
    }
    ApplySavedAssignments();
    return true;
}

bool TInterLigentMatchDict::SetUserKey(const std::string& key) {
    UserKey = key;
    ApplySavedAssignments();
    return true;
}

void TInterLigentMatchDict::ApplySavedAssignments() {
    try {
        if (UserKey.empty()) return;
        ICodeDictContext& settings = Context();
        if (!settings.UserSectionExists(UserKey)) return;
        for (const IPtr<TMatchDictItem>& item : Items) {
            const std::string caption = settings.ReadUserValue(UserKey, item->GetFieldName(), "");
            item->SetMatchCaption(caption == kEmpty ? std::string() : caption);
        }
    } catch (const std::exception&) {
        // Without saved assignments the captions still match.
    }
}

IPtr<IMatchDictItem> TInterLigentMatchDict::GetItem(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    return IPtr<IMatchDictItem>(Items[size_t(index)].get());
}

IPtr<IMatchDictItem> TInterLigentMatchDict::Match(const std::string& caption) {
    using TPass = bool (*)(TMatchDictItem&, const std::string&);
    static const TPass kPasses[] = {
        [](TMatchDictItem& i, const std::string& c) { return SameText(i.GetMatchCaption(), c); },
        [](TMatchDictItem& i, const std::string& c) { return SameText(i.GetBaseCaption(), c); },
        [](TMatchDictItem& i, const std::string& c) { return i.IndexOfExCaption(c) >= 0; },
        [](TMatchDictItem& i, const std::string& c) { return i.ContainedIn(c); },
    };
    for (size_t pass = 0; pass < std::size(kPasses); ++pass) {
        for (const IPtr<TMatchDictItem>& item : Items) {
            if (!kPasses[pass](*item, caption)) continue;
            item->SetMatchLevel(int(pass) + 1);
            return IPtr<IMatchDictItem>(item.get());
        }
    }
    return nullptr;
}

void TInterLigentMatchDict::Save() {
    try {
        ICodeDictContext& settings = Context();
        settings.EraseUserSection(UserKey);
        for (const IPtr<TMatchDictItem>& item : Items)
            if (!item->GetMatchCaption().empty())
                settings.WriteUserValue(UserKey, item->GetFieldName(), item->GetMatchCaption());
    } catch (const std::exception& e) {
        LogError(std::string("TInterLigentMatchDict.Save;") + e.what());
    }
}

void TInterLigentMatchDict::SetMatch(const std::string& caption, const std::string& fieldName,
                                     const std::string& newCaption) {
    if (IPtr<IMatchDictItem> old = Match(caption)) old->SetMatchCaption(kEmpty);
    if (IPtr<IMatchDictItem> item = FindByFieldName(fieldName)) item->SetMatchCaption(newCaption);
}

IPtr<IMatchDictItem> TInterLigentMatchDict::FindByFieldName(const std::string& fieldName) {
    for (const IPtr<TMatchDictItem>& item : Items)
        if (item->GetFieldName() == fieldName) return IPtr<IMatchDictItem>(item.get());
    return nullptr;
}

std::string TInterLigentMatchDict::GetAllCaptions() {
    std::vector<std::string> captions;
    for (const IPtr<TMatchDictItem>& item : Items) {
        if (!item->GetMatchCaption().empty()) captions.push_back(item->GetMatchCaption());
        captions.push_back(item->GetBaseCaption());
        for (const std::string& ex : item->ExCaptionList()) captions.push_back(ex);
    }
    return CrLfText(captions);
}

void TInterLigentMatchDict::UpdateDict() {
    try {
        std::error_code ec;
        if (TemplateFileName.empty() || !std::filesystem::is_regular_file(TemplateFileName, ec)) return;
        pugi::xml_document doc;
        if (!doc.load_file(TemplateFileName.c_str())) throw EFileError("模板不是有效的XML");
        std::vector<pugi::xml_node> fields;
        for (pugi::xml_node field : doc.document_element().children())
            if (field.type() == pugi::node_element) fields.push_back(field);
        if (fields.size() != Items.size()) throw Exception("模板的字段与已载入的不一致");
        for (size_t i = 0; i < fields.size(); ++i) {
            const auto set = [&](const char* name, const std::string& value) {
                pugi::xml_attribute a = fields[i].attribute(name);
                if (!a) a = fields[i].append_attribute(name);
                a.set_value(value.c_str());
            };
            set("FieldName", Items[i]->GetFieldName());
            set("BaseCaption", Items[i]->GetBaseCaption());
        }
        if (!doc.save_file(TemplateFileName.c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
            throw EFileError("无法写入模板");
    } catch (const std::exception&) {
        LogError("[TInterLigentMatchDict.UpdateDict;] 异常" + TemplateFileName);
    }
}

}  // namespace kv
