#include "f_ARU_CategoryConfig.h"

#include <pugixml.hpp>

#include <cstdint>

#include "f_SysUtils.h"

namespace kv {

TXMLNode::TXMLNode(std::shared_ptr<pugi::xml_document> doc, const pugi::xml_node& node)
    : doc_(std::move(doc)), node_(std::make_unique<pugi::xml_node>(node)) {}
TXMLNode::~TXMLNode() = default;
TXMLNode::TXMLNode(const TXMLNode& other) : doc_(other.doc_), node_(std::make_unique<pugi::xml_node>(*other.node_)) {}

std::string TXMLNode::Attribute(const char* name) const { return node_->attribute(name).as_string(); }

void TXMLNode::SetAttribute(const char* name, const std::string& value) {
    pugi::xml_attribute a = node_->attribute(name);
    if (!a) a = node_->append_attribute(name);
    a.set_value(value.c_str());
}

int TXMLNode::CountOf(const char* tag) const {
    int n = 0;
    for (pugi::xml_node c = node_->child(tag); c; c = c.next_sibling(tag)) ++n;
    return n;
}

namespace {

pugi::xml_node NthChild(const pugi::xml_node& parent, const char* tag, int index) {
    int i = 0;
    for (pugi::xml_node c = parent.child(tag); c; c = c.next_sibling(tag))
        if (i++ == index) return c;
    throw Exception(Format("列表索引越界(%d)", {index}));
}

}  // namespace

TXMLNode TXMLNode::ChildAt(const char* tag, int index) const { return {doc_, NthChild(*node_, tag, index)}; }

TXMLNode TXMLNode::Append(const char* tag) { return {doc_, node_->append_child(tag)}; }

TXMLNode TXMLNode::InsertAt(const char* tag, int index) {
    if (index >= CountOf(tag)) return Append(tag);
    return {doc_, node_->insert_child_before(tag, NthChild(*node_, tag, index))};
}

int TXMLRepType::GetTYPE() const {
    const std::string text = Trim(Attribute("TYPE"));
    int64_t value = 0;
    if (text.empty() || !TryStrToInt64(text, value) || value < INT32_MIN || value > INT32_MAX)
        throw Exception("'" + text + "'不是有效的整数值。");
    return int(value);
}

TXMLRootType LoadRoot(const std::string& fileName) {
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result r = doc->load_file(fileName.c_str());
    if (!r) throw Exception("读取配置文件" + fileName + "失败：" + r.description());
    pugi::xml_node root = doc->document_element();
    if (std::string(root.name()) != "Root") throw Exception("配置文件" + fileName + "的根元素不是Root。");
    return TXMLRootType(TXMLNode(doc, root));
}

}  // namespace kv
