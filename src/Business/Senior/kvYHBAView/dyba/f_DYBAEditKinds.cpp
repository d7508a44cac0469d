#include "f_DYBAEditKinds.h"

#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

using I = TDYBAInput;

IPtr<IDYBASJLBCodeDict> RowKinds() {
    IPtr<IDYBASJLBCodeDict> dict = GetCodeDictService()->GetDYBASJLBCodeDict();
    if (!dict) throw Exception("未获取到代码字典[递延纳税数据类型]。");
    return dict;
}

#define KV_ROW_CODE(Getter) [] { return RowKinds()->Getter(); }

#define KV_NDBGB_PART(P, panel)                                                   \
    {"edt" #P "_ZRGS", "转让股数：", "NDBGB." #P "_ZRGS", I::Count, panel},        \
    {"edt" #P "_ZRCGBL", "转让持股比例(0%-100%)：", "NDBGB." #P "_ZRCGBL", I::Ratio, panel}, \
    {"edt" #P "_SYGS", "剩余股数：", "NDBGB." #P "_SYGS", I::Count, panel},        \
    {"edt" #P "_SYCGBL", "剩余持股比例(0%-100%)：", "NDBGB." #P "_SYCGBL", I::Ratio, panel}

const TDYBAEditKind kKinds[] = {
    {TDYBAFrameKind::FSSGS, "非上市公司递延纳税备案表", "股权激励信息",
     {"股票（权）期权", "限制性股票", "股权奖励"},
     {{"FSSGSDYNS_GPQQ", KV_ROW_CODE(GetFSSGS_GPQQ), "GQJLFSGPQQ", 0},
      {"FSSGSDYNS_XZXGP", KV_ROW_CODE(GetFSSGS_XZXGP), "GQJLFSXZXGP", 1},
      {"FSSGSDYNS_GQJL", KV_ROW_CODE(GetFSSGS_GQJL), "GQJLFSGQJL", 2}},
     {{"edtSYR", "授予日：", "FSSGSDYNS_GPQQ.SYR", I::Date, 0},
      {"edtXQR", "行权日：", "FSSGSDYNS_GPQQ.XQR", I::Date, 0},
      {"edtKCSR", "可出售日：", "FSSGSDYNS_GPQQ.KCSR", I::Date, 0},
      {"edtQDCB", "取得成本：", "FSSGSDYNS_GPQQ.QDCB", I::Money, 0},
      {"edtGS", "股数：", "FSSGSDYNS_GPQQ.GS", I::Count, 0},
      {"edtCGBL", "持股比例(0%-100%)：", "FSSGSDYNS_GPQQ.CGBL", I::Ratio, 0},
      {"edtSYR2", "授予日：", "FSSGSDYNS_XZXGP.SYR", I::Date, 1},
      {"edtJJR", "解禁日：", "FSSGSDYNS_XZXGP.JJR", I::Date, 1},
      {"edtKCSR2", "可出售日：", "FSSGSDYNS_XZXGP.KCSR", I::Date, 1},
      {"edtQDCB2", "取得成本：", "FSSGSDYNS_XZXGP.QDCB", I::Money, 1},
      {"edtGS2", "股数：", "FSSGSDYNS_XZXGP.GS", I::Count, 1},
      {"edtCGBL2", "持股比例(0%-100%)：", "FSSGSDYNS_XZXGP.CGBL", I::Ratio, 1},
      {"edtSYR3", "授予日：", "FSSGSDYNS_GQJL.SYR", I::Date, 2},
      {"edtKCSR3", "可出售日：", "FSSGSDYNS_GQJL.KCSR", I::Date, 2},
      {"edtGS3", "股数：", "FSSGSDYNS_GQJL.GS", I::Count, 2},
      {"edtCGBL3", "持股比例(0%-100%)：", "FSSGSDYNS_GQJL.CGBL", I::Ratio, 2}}},
    {TDYBAFrameKind::SSGS, "上市公司延期纳税备案表", "股权激励信息",
     {"股票期权", "限制性股票", "股权奖励"},
     {{"SSGSYQNS_GPQQ", KV_ROW_CODE(GetSSGS_GPQQ), "GQJLFSGPQQ", 0},
      {"SSGSYQNS_XZXGP", KV_ROW_CODE(GetSSGS_XZXGP), "GQJLFSXZXGP", 1},
      {"SSGSYQNS_GQJL", KV_ROW_CODE(GetSSGS_GQJL), "GQJLFSGQJL", 2}},
     {{"edtXQR", "行权日：", "SSGSYQNS_GPQQ.XQR", I::Date, 0},
      {"edtXQRSJ", "行权日市价：", "SSGSYQNS_GPQQ.XQRSJ", I::Money, 0},
      {"edtXQJ", "行权价：", "SSGSYQNS_GPQQ.XQJ", I::Money, 0},
      {"edtXQGS", "行权股数：", "SSGSYQNS_GPQQ.XQGS", I::Count, 0},
      {"edtGPDJR", "股票登记日：", "SSGSYQNS_XZXGP.GPDJR", I::Date, 1},
      {"edtGPDJRSJ", "股票登记日市价：", "SSGSYQNS_XZXGP.GPDJRSJ", I::Money, 1},
      {"edtJJR", "解禁日：", "SSGSYQNS_XZXGP.JJR", I::Date, 1},
      {"edtJJRSJ", "解禁日市价：", "SSGSYQNS_XZXGP.JJRSJ", I::Money, 1},
      {"edtSJCZZE", "实际出资总额：", "SSGSYQNS_XZXGP.SJCZZE", I::Money, 1},
      {"edtBPCJJS", "本批次解禁数：", "SSGSYQNS_XZXGP.BPCJJS", I::Count, 1},
      {"edtZGPS", "总股票数：", "SSGSYQNS_XZXGP.ZGPS", I::Count, 1},
      {"edtSYR", "授予日：", "SSGSYQNS_GQJL.SYR", I::Date, 2},
      {"edtSYRSJ", "授予日市价：", "SSGSYQNS_GQJL.SYRSJ", I::Money, 2},
      {"edtJLGPS", "奖励股票数：", "SSGSYQNS_GQJL.JLGPS", I::Count, 2}}},
    {TDYBAFrameKind::JSRG, "技术成果投资入股递延纳税备案表", "其他信息",
     {"其他信息"},
     {{"JSRGDYNS_XZXGP", KV_ROW_CODE(GetJSRG_BASE), "", 0}},
     {{"edtLXDZ", "联系地址：", "JSRGDYNS_XZXGP.LXDZ", I::Text, 0},
      {"edtLXDH", "联系电话：", "JSRGDYNS_XZXGP.LXDH", I::Text, 0},
      {"edtGS", "股数：", "JSRGDYNS_XZXGP.GS", I::Count, 0},
      {"edtCGBL", "持股比例(0%-100%)：", "JSRGDYNS_XZXGP.CGBL", I::Ratio, 0}}},
    {TDYBAFrameKind::NDBGB, "递延纳税情况年度报告表", "递延纳税明细情况",
     {"股票（权）期权", "限制性股票", "股权奖励", "技术成果投资入股", "总体情况"},
     {{"NDBGB", KV_ROW_CODE(GetNDBGB), "", 0}},
     {KV_NDBGB_PART(GPQQ, 0), KV_NDBGB_PART(XZXGP, 1), KV_NDBGB_PART(GQJL, 2), KV_NDBGB_PART(JSRG, 3),
      {"edtZTQK_ZRGS", "总体转让股数：", "NDBGB.ZTQK_ZRGS", I::Count, 4},
      {"edtZTQK_ZRCGBL", "总体转让持股比例(0%-100%)：", "NDBGB.ZTQK_ZRCGBL", I::Ratio, 4},
      {"edtZTQK_SYGS", "总体剩余股数：", "NDBGB.ZTQK_SYGS", I::Count, 4},
      {"edtZTQK_SYCGBL", "总体剩余持股比例(0%-100%)：", "NDBGB.ZTQK_SYCGBL", I::Ratio, 4},
      {"edtSE", "扣缴个人所得税：", "NDBGB.SE", I::Money, 4}}},
};
#undef KV_NDBGB_PART
#undef KV_ROW_CODE

}  // namespace

const TDYBAEditKind& DYBAEditKind(TDYBAFrameKind frame) {
    for (const TDYBAEditKind& k : kKinds)
        if (k.Frame == frame) return k;
    return kKinds[0];
}

const char* DYBAInputInitial(TDYBAInput input) {
    switch (input) {
        case I::Money: return "0.00";
        case I::Ratio: return "0.0000";
        case I::Count: return "0";
        case I::Date:
        case I::Text: break;
    }
    return "";
}

}  // namespace kv
