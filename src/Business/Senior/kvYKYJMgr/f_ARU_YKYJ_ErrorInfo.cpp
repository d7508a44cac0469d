#include "f_ARU_YKYJ_ErrorInfo.h"

namespace kv {
namespace {

class TYKYJErrorInfo : public TBusinessObject, public virtual IErrorInfo {
public:
    KV_INTERFACES(TBusinessObject, IErrorInfo)
    int GetErrorCode() override { return code_; }
    std::string GetErrorMsg() override { return msg_; }
    void SetErrorCode(int code) override { code_ = code; }
    void SetErrorMsg(const std::string& msg) override { msg_ = msg; }
    void Assign(IErrorInfo* other) override {
        if (other) SetError(other->GetErrorCode(), other->GetErrorMsg());
    }
    void Clear() override { SetError(1, ""); }
    void SetError(int code, const std::string& msg) override {
        code_ = code;
        msg_ = msg;
    }
    void SetErrorFmt(int code, std::string_view fmt, TVarRecs args) override { SetError(code, Format(fmt, args)); }
    std::string GetErrorText() override {
        if (code_ < 1000000 && !msg_.empty()) return msg_;
        return Format("系统处理失败，请联系主管税务机关。错误代码[%d]", {code_});
    }

private:
    int code_ = 1;
    std::string msg_;
};

}  // namespace

IPtr<IErrorInfo> NewYKYJErrorInfo() {
    if (IPtr<IErrorInfo> e = MakeErrorInfo()) return e;
    return New<TYKYJErrorInfo>();
}

}  // namespace kv
