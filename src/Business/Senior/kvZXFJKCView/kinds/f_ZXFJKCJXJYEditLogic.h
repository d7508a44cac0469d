// The continuing education "继续教育" without a window: one main record with
// two lists of rows, the degree education (a grid, its own "新增"/"删除")
// and the vocational qualifications (another grid and pair), each list a
// column table over the page's record.
#pragma once

#include "f_ZXFJKCKindEditLogic.h"

namespace kv {

class TZXFJKCJXJYSection : public TZXFJKCSectionLogic {
public:
    // kind: 0 the degree rows, 1 the qualifications.
    TZXFJKCJXJYSection(IPtr<IARU_ZXFJKC_JXJYManager> manager, int kind);
    TGJDQMgr::TBoxState SearchState(int row, int column) override;

protected:
    IPtr<IARU_ZXFJKC_SBMXBItems> RowList() const override;
    IPtr<IARU_ZXFJKC_SBMXB> NewRowObject() override;
    TZXFJKCChoices KindChoices(IARU_ZXFJKC_SBMXB& row, int column) const override;
    std::string KindText(IARU_ZXFJKC_SBMXB& row, int column) const override;
    std::string WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) override;
    bool AfterChange(IARU_ZXFJKC_SBMXB&, IARU_ZXFJKC_SBMXB&, const std::string&) override { return true; }

private:
    // The certificate names of the row's type (those the year admits).
    std::vector<std::string> CertificateNames(IARU_ZXFJKC_SBMXB& row) const;
    IBaseCodeDict* CertificateDict(const std::string& type) const;

    IPtr<IARU_ZXFJKC_JXJYManager> jxjy_;
    int kind_;
};

class TZXFJKCJXJYEditLogic : public TZXFJKCKindEditLogic {
public:
    TZXFJKCJXJYEditLogic();

    void Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) override;
    void GetDataFromView() override;
    bool Changed() const override { return changed_ || degree_.Changed() || vocational_.Changed(); }

    TZXFJKCJXJYSection& Degree() { return degree_; }
    TZXFJKCJXJYSection& Vocational() { return vocational_; }
    IARU_ZXFJKC_JXJYZB* Main() const { return zb_.get(); }

private:
    IPtr<IARU_ZXFJKC_JXJYManager> mgr_;
    IPtr<IARU_ZXFJKC_JXJYZB> zb_;
    TZXFJKCJXJYSection degree_, vocational_;
};

}  // namespace kv
