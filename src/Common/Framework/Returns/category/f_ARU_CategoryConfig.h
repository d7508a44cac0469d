// The report-category configuration of a return module: an XML document
// Root > RepType (TYPE, CAPTION) > RepCategory (CODE, CAPTION) > Report
// (CLASS, CAPTION, ENABLE, NbFuncCode), all data in attributes, read in
// document order. An absent attribute reads as an empty one; TYPE must be
// an integer. The nodes keep the document alive.
#pragma once

#include <memory>
#include <string>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace kv {

class TXMLNode {
public:
    TXMLNode(std::shared_ptr<pugi::xml_document> doc, const pugi::xml_node& node);
    ~TXMLNode();
    TXMLNode(const TXMLNode& other);
    TXMLNode& operator=(const TXMLNode&) = delete;

protected:
    // The attribute's text, empty when absent.
    std::string Attribute(const char* name) const;
    void SetAttribute(const char* name, const std::string& value);
    // The count of child elements of that tag, and the one at the index
    // (raises out of the range).
    int CountOf(const char* tag) const;
    TXMLNode ChildAt(const char* tag, int index) const;
    TXMLNode Append(const char* tag);
    TXMLNode InsertAt(const char* tag, int index);

    std::shared_ptr<pugi::xml_document> doc_;
    std::unique_ptr<pugi::xml_node> node_;
};

class TXMLReportType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    explicit TXMLReportType(const TXMLNode& node) : TXMLNode(node) {}
    std::string GetCLASS() const { return Attribute("CLASS"); }
    std::string GetCAPTION() const { return Attribute("CAPTION"); }
    std::string GetENABLE() const { return Attribute("ENABLE"); }
    std::string GetNbFuncCode() const { return Attribute("NbFuncCode"); }
    void SetCLASS(const std::string& v) { SetAttribute("CLASS", v); }
    void SetCAPTION(const std::string& v) { SetAttribute("CAPTION", v); }
    void SetENABLE(const std::string& v) { SetAttribute("ENABLE", v); }
    void SetNbFuncCode(const std::string& v) { SetAttribute("NbFuncCode", v); }
};

class TXMLRepCategoryType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    explicit TXMLRepCategoryType(const TXMLNode& node) : TXMLNode(node) {}
    std::string GetCODE() const { return Attribute("CODE"); }
    std::string GetCAPTION() const { return Attribute("CAPTION"); }
    int Count() const { return CountOf("Report"); }
    TXMLReportType Report(int index) const { return TXMLReportType(ChildAt("Report", index)); }
    void SetCODE(const std::string& v) { SetAttribute("CODE", v); }
    void SetCAPTION(const std::string& v) { SetAttribute("CAPTION", v); }
    TXMLReportType Add() { return TXMLReportType(Append("Report")); }
    TXMLReportType Insert(int index) { return TXMLReportType(InsertAt("Report", index)); }
};

class TXMLRepType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    explicit TXMLRepType(const TXMLNode& node) : TXMLNode(node) {}
    // Raises when TYPE is empty, absent or no integer.
    int GetTYPE() const;
    std::string GetCAPTION() const { return Attribute("CAPTION"); }
    int Count() const { return CountOf("RepCategory"); }
    TXMLRepCategoryType RepCategory(int index) const { return TXMLRepCategoryType(ChildAt("RepCategory", index)); }
    void SetTYPE(int v) { SetAttribute("TYPE", std::to_string(v)); }
    void SetCAPTION(const std::string& v) { SetAttribute("CAPTION", v); }
    TXMLRepCategoryType Add() { return TXMLRepCategoryType(Append("RepCategory")); }
    TXMLRepCategoryType Insert(int index) { return TXMLRepCategoryType(InsertAt("RepCategory", index)); }
};

class TXMLRootType : public TXMLNode {
public:
    using TXMLNode::TXMLNode;
    explicit TXMLRootType(const TXMLNode& node) : TXMLNode(node) {}
    std::string GetUniqueID() const { return Attribute("UniqueID"); }
    int Count() const { return CountOf("RepType"); }
    TXMLRepType RepType(int index) const { return TXMLRepType(ChildAt("RepType", index)); }
    void SetUniqueID(const std::string& v) { SetAttribute("UniqueID", v); }
    TXMLRepType Add() { return TXMLRepType(Append("RepType")); }
    TXMLRepType Insert(int index) { return TXMLRepType(InsertAt("RepType", index)); }
};

// The document element of the file; raises when the file is missing, is
// no well-formed XML or its element is not Root.
TXMLRootType LoadRoot(const std::string& fileName);

}  // namespace kv
