// The arrears of the filed declarations, merged from the payment channels'
// sources into one list of batches; the cloud source asks NM001.
#include <random>

#include "f_CodeDictIntf.h"
#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_TaxPayState.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;

// An arrears line that cannot be paid as it reads.
struct TArrearsFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int RandomUpTo(int n) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, n)(engine);
}

// A money member of an arrears line, rounded to cents; raises naming the
// member when it is no number (a line is not paid as 0 on a guess).
Currency Amount(const json& line, const char* key, int n) {
    const std::string text = Trim(JsonText(line, key));
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw TArrearsFault(Format("税务机关返回的第%d条欠税信息中%s【%s】不是数字，请联系主管税务机关。", {n, key, text}));
    return Currency::FromDouble(value).Round(2);
}

TDate LineDate(const json& line, const char* key) {
    return TDate(StrToDateTimeDefEx(Trim(JsonText(line, key)), TDateTime(kEmptyDate)));
}

void FillItem(ITaxPayG3ZSPMItem& item, const json& line, const std::string& serial, const std::string& skzl,
              IARU_DeclareInfo& declaration, int n) {
    item.SetWYSBH(declaration.GetWYSBH());
    item.SetYZPZXH(serial);
    int64_t number = 0;
    item.SetYZPZMXXH(TryStrToInt64(Trim(JsonText(line, "ybtskxh")), number) ? int32_t(number) : 0);
    item.SetYBTSE(Amount(line, "ybtye", n));
    item.SetZSSWJGDM(Trim(JsonText(line, "zgswjgDm")));
    item.SetZSXMDM(Trim(JsonText(line, "zsxmDm")));
    item.SetZSXMMC(Trim(JsonText(line, "zsxmMc")));
    item.SetZSPMDM(Trim(JsonText(line, "zspmDm")));
    item.SetZSPMMC(Trim(JsonText(line, "zspmMc")));
    // A rate of 0.03 is kept as 3.
    item.SetSL(Amount(line, "sl", n) * 100);
    item.SetSKSSQ_Q(LineDate(line, "skssqq"));
    item.SetSKSSQ_Z(LineDate(line, "skssqz"));
    item.SetJKQX(LineDate(line, "jkqx"));
    item.SetZNJ(Amount(line, "znj", n));
    item.SetZNTS(Amount(line, "znts", n));
    item.SetSKSSSWJGDM(Trim(JsonText(line, "skssswjgDm")));
    item.SetSKSSSWJGMC(Trim(JsonText(line, "skssswjgMc")));
    item.SetVERSION(Trim(JsonText(line, "version")));
    item.SetSKZLDM(skzl);
    item.SetSBXH(JsonText(line, "sbxh"));
}

IPtr<ITaxPayG3PCItem> BatchOf(ITaxPayG3PCItems& items, IARU_DeclareInfo& declaration, const std::string& serial) {
    IPtr<ITaxPayG3PCItem> batch;
    items.GetItem(items.IndexOfWYSBH(declaration.GetWYSBH()), batch);
    if (batch) return batch;
    items.NewItem(batch);
    batch->SetWYSBH(declaration.GetWYSBH());
    batch->SetYZPZXH(serial);
    batch->SetSDYF(declaration.GetSDYF());
    batch->SetBBLB(declaration.GetReportCode());
    batch->SetJKZT(declaration.GetKKFKBZ());
    batch->SetJKRQ(TDate(Now()));
    batch->SetSBXH(declaration.GetSBXH());
    batch->SetQDSY(1);
    items.Add(batch.get());
    return batch;
}

}  // namespace

int TTaxPayG3Manager::IndexOfDeclareBySBXH(IARU_DeclareInfos* infos, const std::string& sbxh) {
    for (int i = 0; infos && i < infos->GetCount(); ++i) {
        IPtr<IARU_DeclareInfo> d = infos->GetDeclareInfo(i);
        if (d && SameText(d->GetSBXH(), sbxh)) return i;
    }
    return -1;
}

int TTaxPayG3Manager::DoDownLoadMXJSon(IPtr<ITaxPayG3PCItems>& items, ITaxPayG3PCQueryCondition* condition,
                                       IProgressView*) {
    return Guarded("TTaxPayG3Manager.DoDownLoadMXJSon", [&] {
        if (!items) items = NewPCItems();
        items->Clear();
        IPtr<IARU_DeclareInfos> infos;
        if (LoadDeclareInfos(condition, infos) != 0) return -1;
        // Its declarations are those with QDSY 0, and every record reads 1.
        return 1;
    });
}

int TTaxPayG3Manager::DoDownLoadMXQDSY(IPtr<ITaxPayG3PCItems>& items, ITaxPayG3PCQueryCondition* condition,
                                       IProgressView*) {
    constexpr const char* name = "TTaxPayG3Manager.DoDownLoadMXQDSY";
    return Guarded(name, [&] {
        if (!items) items = NewPCItems();
        items->Clear();
        if (!condition) throw Exception("缴款查询条件为空。");
        json request = {{"nsrlxDm", "1"}, {"nsrdah", PaymentAgentDjxh()}, {"sbxhs", json::array()}};
        IPtr<IARU_DeclareInfos> infos;
        if (LoadDeclareInfos(condition, infos) != 0) return -1;
        for (int i = infos->GetCount() - 1; i >= 0; --i) {
            IPtr<IARU_DeclareInfo> d = infos->GetDeclareInfo(i);
            if (!d || !AwaitsPayment(*d, condition)) continue;
            if (d->GetSYBZ() == 1 && !d->GetSBXH().empty())
                request["sbxhs"].push_back(SerialValue(d->GetSBXH()));
            else
                infos->Delete(i);
        }
        if (request["sbxhs"].empty()) return 1;
        std::string answerText;
        if (!Post(GetGlobalCloudNetManager().get(), "NM001", request.dump(), answerText)) return -1;
        const json answer = ParseJsonLimited(answerText);
        if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array()) {
            FLastError->SetError(1, "下载欠税信息非标准格式，请联系主管税务机关。");
            LogError(std::string("[") + name + "]返回报文的data节点不是数组。");
            return -1;
        }
        const std::string taxKind = GetCodeDictService()->GetSKZLCodeDict()->GetTaxCode();
        try {
            int n = 0;
            for (const json& line : answer["data"]) {
                ++n;
                const std::string skzl = JsonText(line, "skzlDm");
                if (skzl.empty()) continue;
                const std::string serial = skzl == taxKind ? Trim(JsonText(line, "sbxh")) : JsonText(line, "zsSbxh");
                if (serial.empty()) continue;
                IPtr<IARU_DeclareInfo> declaration = infos->GetDeclareInfo(IndexOfDeclareBySBXH(infos.get(), serial));
                if (!declaration) continue;
                IPtr<ITaxPayG3PCItem> batch = BatchOf(*items, *declaration, serial);
                IPtr<ITaxPayG3ZSPMItem> item;
                batch->GetZSPMItems()->NewItem(item);
                FillItem(*item, line, serial, skzl, *declaration, n);
                batch->GetZSPMItems()->Add(item.get());
                const Currency due = item->GetYBTSE() + item->GetZNJ();
                batch->SetYBTSE(batch->GetYBTSE() + due);
                batch->SetYBTSEHZ(batch->GetYBTSEHZ() + due);
                batch->SetSJSEHZ(batch->GetSJSEHZ() + item->GetSJSE());
                batch->SetJKQX(item->GetJKQX());
                batch->SetKKFKTBBZ(0);
            }
        } catch (const TArrearsFault& fault) {
            items->Clear();
            FLastError->SetError(1, fault.what());
            LogError(std::string("[") + name + "]" + fault.what());
            return -1;
        }
        return 0;
    });
}

int TTaxPayG3Manager::DownLoadMX(IPtr<ITaxPayG3PCItems>& items, ITaxPayG3PCQueryCondition* condition,
                                 IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.DownLoadMX", [&] {
        FLastError->Clear();
        if (!items) items = NewPCItems();
        items->Clear();
        if (!condition) throw Exception("缴款查询条件为空。");
        const TProgressRun progress(progressView, "正在获取欠税明细信息");
        using TSource = int (TTaxPayG3Manager::*)(IPtr<ITaxPayG3PCItems>&, ITaxPayG3PCQueryCondition*,
                                                  IProgressView*);
        const int r1 = RandomUpTo(4), r2 = RandomUpTo(4);
        const struct {
            TSource Source;
            int From, To;
        } sources[] = {{&TTaxPayG3Manager::DoDownLoadMXXML, r1 + 1, r1 + 34},
                       {&TTaxPayG3Manager::DoDownLoadMXJSon, r1 + r2 + 67, 100},
                       {&TTaxPayG3Manager::DoDownLoadMXQDSY, r1 + r2 + 67, 100}};
        std::vector<IPtr<ITaxPayG3PCItems>> found;
        int nothingToAsk = 0;
        for (const auto& s : sources) {
            IPtr<ITaxPayG3PCItems> list;
            progress.View()->BeginSubRange(s.From, s.To);
            const int result = (this->*s.Source)(list, condition, progress.View());
            progress.View()->EndSubRange();
            if (result == -1) return -1;
            nothingToAsk += result == 1;
            found.push_back(list);
        }
        if (nothingToAsk == int(std::size(sources))) {
            FLastError->SetError(1, "当前无待缴款申报记录。");
            return -1;
        }
        for (const IPtr<ITaxPayG3PCItems>& list : found)
            for (int i = 0; list && i < list->GetCount(); ++i) {
                IPtr<ITaxPayG3PCItem> batch;
                list->GetItem(i, batch);
                items->Add(batch.get());
            }
        if (items->GetCount() == 0) {
            FLastError->SetError(1, NoArrearsText(*condition));
            return -1;
        }
        GetGlobalVars()->WriteDKDJLog("获取欠税信息成功。");
        return 0;
    });
}

}  // namespace kv
