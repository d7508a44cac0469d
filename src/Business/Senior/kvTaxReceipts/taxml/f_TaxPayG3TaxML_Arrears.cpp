// The arrears of the declarations that go by the TaxML file channel: asked
// with "6043" and read from the arrears detail file of the answer into one
// batch per declaration with its levied items.
#include <filesystem>

#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_TaxPayG3TaxMLFiles.h"
#include "f_TaxPayState.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

// A line whose amount cannot be paid as it reads.
struct TDetailFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Currency Amount(const pugi::xml_node& line, const char* name) {
    const TMemberNumber n = MemberNumber(line, name);
    if (!n.Valid) throw TDetailFault(Format("欠税明细%s【%s】不是数字。", {name, MemberText(line, name)}));
    return n.Value;
}

// The line's values (the members of the arrears detail file).
void FillItem(ITaxPayG3ZSPMItem& item, const pugi::xml_node& line, const std::string& wysbh) {
    item.SetWYSBH(wysbh);
    item.SetYZPZXH(MemberText(line, "yzpzxh"));
    item.SetYZPZMXXH(MemberLineNumber(line, "yzpzmxxh"));
    item.SetYBTSE(Amount(line, "ybtse").Round(2));
    item.SetZSSWJGDM(MemberText(line, "zsswjgDm"));
    item.SetZSXMDM(MemberText(line, "zsxmDm"));
    item.SetZSXMMC(MemberText(line, "zsxmMc"));
    item.SetZSPMDM(MemberText(line, "zspmDm"));
    item.SetZSPMMC(MemberText(line, "zspmMc"));
    // A rate of 0.03 is kept as 3, not rounded.
    item.SetSL(Amount(line, "sl1") * 100);
    item.SetSKSSQ_Q(MemberDate(line, "skssqq"));
    item.SetSKSSQ_Z(MemberDate(line, "skssqz"));
    item.SetJKQX(MemberDate(line, "jkqx"));
    item.SetSJSE(Amount(line, "yjse").Round(2));
    item.SetSKSSSWJGDM(MemberText(line, "skssswjgDm"));
    item.SetSKSSSWJGMC(MemberText(line, "skssswjgMc"));
}

IPtr<ITaxPayG3PCItem> NewBatch(ITaxPayG3PCItems& items, IARU_DeclareInfo& declaration, const pugi::xml_node& line) {
    IPtr<ITaxPayG3PCItem> batch;
    items.NewItem(batch);
    batch->SetWYSBH(declaration.GetWYSBH());
    batch->SetSDYF(declaration.GetSDYF());
    batch->SetBBLB(declaration.GetReportCode());
    if (line.child("yzpzxh")) batch->SetYZPZXH(MemberText(line, "yzpzxh"));
    batch->SetJKZT(declaration.GetKKFKBZ());
    batch->SetJKRQ(TDate(Now()));
    items.Add(batch.get());
    return batch;
}

}  // namespace

int TTaxPayG3Manager::DoDownLoadMXXML(IPtr<ITaxPayG3PCItems>& items, ITaxPayG3PCQueryCondition* condition,
                                      IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.DoDownLoadMXXML", [&] {
        if (!items) items = NewPCItems();
        items->Clear();
        IPtr<IProgressView> progress = ProgressViewOrDefault(progressView);
        progress->SetPosition(0);
        progress->ProcessMessages();
        std::string detail, asked;
        const int found = DoDownLoadMX(condition, detail, progress.get(), asked);
        if (found == -1 || found == 1) return found;
        if (found == 2) {
            LoadPCItemsFromJKZB(condition, items, asked);
            return 2;
        }
        progress->SetText("正在保存欠税明细信息");
        progress->SetPosition(50);
        progress->ProcessMessages();
        const int saved = DoSaveMX(condition, detail, progress.get(), items);
        if (saved == 0) LoadPCItemsFromJKZB(condition, items, asked);
        return saved;
    });
}

int TTaxPayG3Manager::DoDownLoadMX(ITaxPayG3PCQueryCondition* condition, std::string& detailPath, IProgressView*,
                                   std::string& wysbhList) {
    return Guarded("TTaxPayG3Manager.DoDownLoadMX", [&] {
        detailPath.clear();
        wysbhList.clear();
        if (!condition) throw Exception("缴款查询条件为空。");
        IPtr<IARU_DeclareInfos> infos;
        if (LoadDeclareInfos(condition, infos) != 0) return -1;
        for (int i = 0; i < infos->GetCount(); ++i) {
            IPtr<IARU_DeclareInfo> d = infos->GetDeclareInfo(i);
            if (d && d->GetSYBZ() == 0 && AwaitsPayment(*d, condition))
                wysbhList += (wysbhList.empty() ? "" : ",") + d->GetWYSBH();
        }
        if (wysbhList.empty()) return 1;
        IPtr<INetManager> channel = TaxMLChannel();
        IPtr<INetInfo> info = channel->NewNetInfo("6043");
        if (!info) {
            FLastError->Assign(channel->GetErrorInfo().get());
            return -1;
        }
        info->GetReqHead()->SetWYSBH(wysbhList);
        const int posted = channel->HttpPost(info.get());
        const bool failed = FailedAnswer(posted);
        if (failed || posted == kBusyAnswer) {
            FLastError->Assign(channel->GetErrorInfo().get());
            return failed ? -1 : 2;
        }
        detailPath = AnswerFilesOf(*info).Content;
        if (!detailPath.empty()) return 0;
        FLastError->SetError(1, NoArrearsText(*condition));
        return -1;
    });
}

int TTaxPayG3Manager::DoSaveMX(ITaxPayG3PCQueryCondition*, const std::string& detailPath, IProgressView*,
                               IPtr<ITaxPayG3PCItems>& batches) {
    constexpr const char* name = "TTaxPayG3Manager.DoSaveMX";
    return Guarded(name, [&] {
        if (!batches) batches = NewPCItems();
        pugi::xml_document doc;
        std::error_code ec;
        if (detailPath.empty() || !std::filesystem::is_regular_file(detailPath, ec) ||
            !LoadAnswerDocument(detailPath, "欠税明细文件", doc)) {
            FLastError->SetError(2006004, "获取欠税明细信息失败，未找到欠税明细文件！");
            return -1;
        }
        const pugi::xml_node grid = doc.document_element().child("yzxxGrid");
        if (!grid || !grid.child("yzxxGridlb")) {
            FLastError->SetError(2006005, kMalformedDetailText);
            return -1;
        }
        batches->Clear();
        // Read once: every new batch takes its declaration from this list.
        IPtr<IARU_DeclareInfos> infos;
        if (LoadDeclareInfos(nullptr, infos) != 0) return -1;
        try {
            for (const pugi::xml_node line : grid.children()) {
                if (line.type() != pugi::node_element || !line.child("wysbh")) continue;
                const std::string wysbh = MemberText(line, "wysbh");
                IPtr<ITaxPayG3PCItem> batch;
                batches->GetItem(batches->IndexOfWYSBH(wysbh), batch);
                if (!batch) {
                    IPtr<IARU_DeclareInfo> declaration = infos->GetDeclareInfo(infos->IndexOfWYSBH(wysbh));
                    if (!declaration) {
                        LogError(Format("[%s]欠税明细的申报唯一识别号【%s】没有对应的申报记录，跳过该明细。", {name, wysbh}));
                        continue;
                    }
                    batch = NewBatch(*batches, *declaration, line);
                }
                IPtr<ITaxPayG3ZSPMItem> item;
                batch->GetZSPMItems()->NewItem(item);
                FillItem(*item, line, batch->GetWYSBH());
                batch->GetZSPMItems()->Add(item.get());
                batch->SetYBTSE(batch->GetYBTSE() + item->GetYBTSE());
                batch->SetYBTSEHZ(batch->GetYBTSEHZ() + item->GetYBTSE());
                batch->SetSJSEHZ(batch->GetSJSEHZ() + item->GetSJSE());
                batch->SetJKQX(item->GetJKQX());
                batch->SetKKFKTBBZ(0);
            }
        } catch (const TDetailFault& fault) {
            batches->Clear();
            FLastError->SetError(2006005, kMalformedDetailText);
            LogError(std::string("[") + name + "]" + fault.what());
            return -1;
        }
        return 0;
    });
}

}  // namespace kv
