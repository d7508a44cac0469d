#include "f_ARU_YHBA_DYBAKinds.h"

#include "f_ARU_YHBA_DYBARecord.h"
#include "f_BusinessIntf.h"

namespace kv {
namespace {

// The property names of a property list, in order.
#define KV_DYBA_NAME(T, N) #N,
#define KV_DYBA_NAMES(PROPS) std::vector<std::string>{PROPS(KV_DYBA_NAME)}

using R = IDYBASJLBCodeDict;
using H = IDYBASBLBCodeDict;

const TDYBARowKind kFSSGSGPQQ{&R::GetFSSGS_GPQQ, "ARU_DYBA_FSSGS_GPQQMXB", "ARU_YHBA_DYBA_FSSGSGPQQ",
                              KV_DYBA_NAMES(KV_DYBA_FSSGSGPQQ_PROPERTIES)};
const TDYBARowKind kFSSGSGQJL{&R::GetFSSGS_GQJL, "ARU_DYBA_FSSGS_GQJLMXB", "ARU_YHBA_DYBA_FSSGSGQJL",
                              KV_DYBA_NAMES(KV_DYBA_FSSGSGQJL_PROPERTIES)};
const TDYBARowKind kFSSGSXZXGP{&R::GetFSSGS_XZXGP, "ARU_DYBA_FSSGS_XZXGPMXB", "ARU_YHBA_DYBA_FSSGSXZXGP",
                               KV_DYBA_NAMES(KV_DYBA_FSSGSXZXGP_PROPERTIES)};
const TDYBARowKind kSSGSGPQQ{&R::GetSSGS_GPQQ, "ARU_DYBA_SSGS_GPQQMXB", "ARU_YHBA_DYBA_SSGSGPQQ",
                             KV_DYBA_NAMES(KV_DYBA_SSGSGPQQ_PROPERTIES)};
const TDYBARowKind kSSGSGQJL{&R::GetSSGS_GQJL, "ARU_DYBA_SSGS_GQJLMXB", "ARU_YHBA_DYBA_SSGSGQJL",
                             KV_DYBA_NAMES(KV_DYBA_SSGSGQJL_PROPERTIES)};
const TDYBARowKind kSSGSXZXGP{&R::GetSSGS_XZXGP, "ARU_DYBA_SSGS_XZXGPMXB", "ARU_YHBA_DYBA_SSGSXZXGP",
                              KV_DYBA_NAMES(KV_DYBA_SSGSXZXGP_PROPERTIES)};
const TDYBARowKind kJSRG{&R::GetJSRG_BASE, "ARU_DYBA_JSRG_BASEMXB", "ARU_YHBA_DYBA_JSRGBase",
                         KV_DYBA_NAMES(KV_DYBA_JSRG_PROPERTIES)};
const TDYBARowKind kNDBGB{&R::GetNDBGB, "ARU_DYBA_NDBGBMXB", "ARU_YHBA_DYBA_NDBGB",
                          KV_DYBA_NAMES(KV_DYBA_NDBGB_PROPERTIES)};

constexpr const char* kDateTimeForm = "yyyy-mm-dd hh:nn:ss";
constexpr const char* kDateForm = "yyyy-mm-dd";

template <class D>
std::string CodeOf(std::string (D::*getter)(), IPtr<D> dict) {
    return ((*dict).*getter)();
}

}  // namespace

const std::vector<TDYBAHeadKind>& DYBAHeadKinds() {
    static const std::vector<TDYBAHeadKind> kinds{
        {&H::GetBALB_FSSGS, TYHBAFilingKind::DYBA_FSSGS, "ARU_DYBA_FSSGSSBB",
         {&kFSSGSGPQQ, &kFSSGSGQJL, &kFSSGSXZXGP}, {&kFSSGSGPQQ, &kFSSGSXZXGP, &kFSSGSGQJL}, kDateTimeForm,
         KV_DYBA_NAMES(KV_DYBA_FSSGS_HEAD_PROPERTIES)},
        {&H::GetBALB_SSGS, TYHBAFilingKind::DYBA_SSGS, "ARU_DYBA_SSGSSBB", {&kSSGSGPQQ, &kSSGSGQJL, &kSSGSXZXGP},
         {&kSSGSGPQQ, &kSSGSXZXGP, &kSSGSGQJL}, kDateForm, KV_DYBA_NAMES(KV_DYBA_SSGS_HEAD_PROPERTIES)},
        {&H::GetBALB_JSRG, TYHBAFilingKind::DYBA_JSRG, "ARU_DYBA_JSRGSBB", {&kJSRG}, {&kJSRG}, kDateForm,
         KV_DYBA_NAMES(KV_DYBA_JSRG_HEAD_PROPERTIES)},
        {&H::GetBALB_NDBGB, TYHBAFilingKind::DYBA_NDBGB, "ARU_DYBA_NDBGBSBB", {&kNDBGB}, {&kNDBGB}, kDateForm,
         KV_DYBA_NAMES(KV_DYBA_NDBGB_HEAD_PROPERTIES)},
    };
    return kinds;
}

std::vector<std::string> DYBAHeadColumns(const TDYBAHeadKind& kind) {
    std::vector<std::string> columns{"KJYWRID", "WYSBH", "WYID", "SDYF", "KJYF", "LXR", "LXDH"};
    columns.insert(columns.end(), kind.HeadColumns.begin(), kind.HeadColumns.end());
    for (const char* c : {"DYBASJ", "DYBABH", "NSRS", "NSRC", "SBBZ", "SBSJ", "FKBZ", "FKSJ", "FKXX", "YBLSH"})
        columns.push_back(c);
    return columns;
}

std::string HeadKindCode(const TDYBAHeadKind& kind) { return CodeOf(kind.Code, DYBAFilingKinds()); }
std::string RowKindCode(const TDYBARowKind& kind) { return CodeOf(kind.Code, DYBARowKinds()); }

const TDYBAHeadKind* DYBAHeadKind(const std::string& balb) {
    if (balb.empty()) return nullptr;
    for (const TDYBAHeadKind& kind : DYBAHeadKinds())
        if (HeadKindCode(kind) == balb) return &kind;
    return nullptr;
}

const TDYBAHeadKind* DYBAHeadKindOfRow(const std::string& bblb) {
    if (bblb.empty()) return nullptr;
    for (const TDYBAHeadKind& kind : DYBAHeadKinds())
        for (const TDYBARowKind* row : kind.Rows)
            if (RowKindCode(*row) == bblb) return &kind;
    return nullptr;
}

const TDYBARowKind* DYBARowKind(const std::string& bblb) {
    if (const TDYBAHeadKind* kind = DYBAHeadKindOfRow(bblb))
        for (const TDYBARowKind* row : kind->Rows)
            if (RowKindCode(*row) == bblb) return row;
    return nullptr;
}

std::string GetDetailTableName(const std::string& bblb) {
    const TDYBARowKind* kind = DYBARowKind(bblb);
    return kind ? kind->Table : std::string();
}

std::string GetHeadTableName(const std::string& balb) {
    const TDYBAHeadKind* kind = DYBAHeadKind(balb);
    return kind ? kind->HeadTable : std::string();
}

std::string SQLLiteralOf(IBusinessObject& record, const std::string& name, const char* dateFormat) {
    const int index = record.IndexOfProp(name);
    TVariant value;
    if (index < 0 || !record.GetPropValue(index, value))
        throw Exception(Format("[%s]没有属性[%s]。", {record.GetObjectTag(), name}));
    switch (value.VType) {
        case TVariant::Type::Int: return std::to_string(value.I);
        case TVariant::Type::Bool: return value.B ? "1" : "0";
        case TVariant::Type::Curr: return value.C.ToShortString();
        case TVariant::Type::Float: return Currency::FromDouble(value.D).ToShortString();
        case TVariant::Type::Date: return FormatSQL("%q", {FormatDateTime(dateFormat, TDateTime(value.D))});
        case TVariant::Type::Str: return FormatSQL("%q", {value.S});
        case TVariant::Type::Empty: break;
    }
    return "NULL";
}

std::string JoinColumns(const std::vector<std::string>& columns) {
    std::string text;
    for (const std::string& c : columns) text += (text.empty() ? "" : ", ") + c;
    return text;
}

std::string SQLValuesOf(IBusinessObject& record, const std::vector<std::string>& columns, const char* dateFormat) {
    std::string text;
    for (const std::string& c : columns) text += (text.empty() ? "" : ", ") + SQLLiteralOf(record, c, dateFormat);
    return text;
}

std::string SQLAssignmentsOf(IBusinessObject& record, const std::vector<std::string>& columns,
                             const char* dateFormat) {
    std::string text;
    for (const std::string& c : columns)
        text += (text.empty() ? "" : ", ") + c + " = " + SQLLiteralOf(record, c, dateFormat);
    return text;
}

}  // namespace kv
