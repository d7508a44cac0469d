// The checks of the staff service that need the other staff records or the
// settings: a record before it is saved.
#include "f_BaseFuncsIntf.h"
#include "f_NsrCodeText.h"
#include "f_NsrMgrImpl.h"

namespace kv {
namespace {

std::string TypeName(const std::string& zzlx) { return NsrDictName(TNsrDict::ZZLX, zzlx); }

}  // namespace

int TTaxNsrManager::VerifyObject(INsrItem* item, std::string& caption, std::string& params) {
    KV_TRACE("TTaxNsrManager.VerifyObject");
    try {
        lastError_->Clear();
        caption.clear();
        if (!item) return -1;

        std::string propName;
        const int rules = item->Vieify(propName, params);
        if (!propName.empty() && columns_) {
            const int column = columns_->IndexOfPropName(propName);
            if (column >= 0) caption = columns_->GetItem(column)->GetCaption();
        }
        if (IPtr<IErrorInfo> own = item->GetLastError()) lastError_->Assign(own.get());
        if (rules == -1) return -1;

        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string changed = funcs->GetParamValue(params, "COL_USERCHANGE");
        const bool idChanged = changed.find("ZZLX") != std::string::npos || changed.find("ZZHM") != std::string::npos;
        const bool insert = params.find("SAVETYPE=INSERT;") != std::string::npos;
        const bool update = params.find("SAVETYPE=UPDATE;") != std::string::npos;
        const bool batch = funcs->GetParamValue(params, "EDITSTATE") == "3";

        const std::string xm = item->GetXM(), zzlx = item->GetZZLX(), zzhm = item->GetZZHM();
        bool question = false;
        const auto ask = [&](const std::string& text) {
            lastError_->SetError(1, text);
            question = true;
        };

        if (idChanged || insert || (batch && update)) {
            IPtr<INsrItem> same = mainItems_->GetNsrItem(mainItems_->IndexOfZZLXZZHM(zzlx, zzhm));
            if (same && (insert || (update && batch))) {
                const std::string existsQuestion =
                    Format("人员[姓名: %s 证件类型: %s 证件号码: %s]已经存在，是否更新该人员信息？", {xm, TypeName(zzlx), zzhm});
                if (SameText(same->GetXM(), xm)) {
                    ask(existsQuestion);
                } else if (!batch && same->GetRZZT() != 2) {
                    ask(existsQuestion);
                } else {
                    lastError_->SetError(1, Format("人员[姓名：%s 证件类型：%s 证件号码：%s]姓名已变更。系统不支持批量导入修改姓名，请单个手工修改。",
                                                   {same->GetXM(), TypeName(zzlx), zzhm}));
                    return -1;
                }
            } else if (same) {
                lastError_->SetError(1, Format("人员[姓名：%s 证件类型：%s 证件号码：%s]已经存在。", {xm, TypeName(zzlx), zzhm}));
                return -1;
            }
            IPtr<INsrItem> alike = mainItems_->GetNsrItemByPersonKey(xm, item->GetGJ(), item->GetXB(), item->GetCSNY());
            if (alike && alike->GetNSRID() != item->GetNSRID())
                ask("系统发现存在相同信息[姓名、国籍(地区)、性别、出生年月]的境外人员，是否继续保存？");
        }

        if (const std::string gh = item->GetGH(); !gh.empty()) {
            IPtr<INsrItem> holder = mainItems_->GetNsrItemByGH(gh);
            if (holder && mainItems_->IndexOfZZLXZZHM(holder->GetZZLX(), holder->GetZZHM()) !=
                              mainItems_->IndexOfZZLXZZHM(zzlx, zzhm)) {
                if (batch) {
                    lastError_->SetError(1, Format("人员[%s]工号[%s]在系统中已经存在，请检查。", {xm, gh}));
                    return -1;
                }
                if (funcs->HasParam(params, "EDITGH") && StrToIntDef(funcs->GetParamValue(params, "EDITGH"), 0) == 1) {
                    lastError_->SetError(1, Format("工号[%s]已经存在。", {gh}));
                    return -1;
                }
            }
        }

        IPtr<INsrItem> same = mainItems_->GetNsrItem(mainItems_->IndexOfZZLXZZHM(zzlx, zzhm));
        if (same && same->GetRZZT() == 2 && (same->GetXM() != xm || same->GetGJ() != item->GetGJ())) {
            lastError_->SetError(1, Format("人员[姓名：%s 证件类型：%s 证件号码：%s]身份验证状态为" +
                                               GetRZZTNameByCode(same->GetRZZT()) + ",不允许修改姓名、国籍(地区)。",
                                           {same->GetXM(), TypeName(zzlx), zzhm}));
            return -1;
        }
        return question ? 4 : 0;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.VerifyObject", e);
        return -1;
    }
}

}  // namespace kv
