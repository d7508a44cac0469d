// The special additional deductions as the host keeps them: a person's
// record of one deduction year with one main record per kind (children's
// education, continuing education, housing loan interest, housing rent,
// support of the elderly, infant care, serious illness) and its detail
// rows, the family record with the spouse, the lists, the query condition
// of the person list, the kind managers, the family-members manager, the
// person manager and the accessors of these services.
//
// Dates are date values; the empty date is 0100-01-01 (kEmptyDate).
// Submission states SBBZ: 0 to submit, 1 feedback pending, 2 submitted,
// 3 failed, 5 frozen. Collection source of a row: "0" the taxpayer (the
// agent may not change it), "1" the withholding agent. Operation mark: 1
// modified, 2 deleted after it was submitted. Row state 2: new.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// ---- property lists ---------------------------------------------------------
// X(type, name) of each typed record; the names are the published
// properties and the columns of the kind's tables.

#define KV_ZXFJKC_ROW_COMMON(X) \
    X(std::string, NsrId)       \
    X(std::string, KCND)        \
    X(TDate, KCYXQQ)            \
    X(TDate, KCYXQZ)            \
    X(std::string, Source)      \
    X(int32_t, OpMark)          \
    X(int32_t, RowState)        \
    X(std::string, SBXH)        \
    X(std::string, StateText)   \
    X(int32_t, VerifyState)     \
    X(std::string, GXSJ)

// The child of the children's education and the infant care.
#define KV_ZXFJKC_CHILD_PROPS(X) \
    X(std::string, ZNXM)         \
    X(std::string, GX)           \
    X(std::string, ZNZZLX)       \
    X(std::string, ZNZZHM)       \
    X(TDate, ZNCSNY)             \
    X(std::string, ZNGJDQ)

#define KV_ZXFJKC_ZNJYMXB_PROPS(X) \
    KV_ZXFJKC_CHILD_PROPS(X)       \
    X(std::string, SJYJD)          \
    X(TDate, SJYRQQ)               \
    X(TDate, SJYRQZ)               \
    X(TDate, JYZZRQ)               \
    X(std::string, JDGJDQ)         \
    X(std::string, JDXX)           \
    X(Currency, FPBL)              \
    X(std::string, BZ)

#define KV_ZXFJKC_YYZHMXB_PROPS(X) \
    KV_ZXFJKC_CHILD_PROPS(X)       \
    X(Currency, FPBL)              \
    X(std::string, BZ)

#define KV_ZXFJKC_XLJYMXB_PROPS(X) \
    X(std::string, JYJD)           \
    X(TDate, RXSJ)                 \
    X(TDate, BYSJ)

#define KV_ZXFJKC_FXLJYMXB_PROPS(X) \
    X(std::string, JXJYLX)          \
    X(TDate, ZSQDSJ)                \
    X(std::string, ZSMC)            \
    X(std::string, ZSBH)            \
    X(std::string, FZJG)

#define KV_ZXFJKC_ZFZJZCMXB_PROPS(X) \
    X(std::string, GZCS)             \
    X(std::string, CZFLX)            \
    X(std::string, CZFMC)            \
    X(std::string, CZFZZLX)          \
    X(std::string, CZFTYSHXYDM)      \
    X(std::string, ShengDm)          \
    X(std::string, ShiDm)            \
    X(std::string, QxDm)             \
    X(std::string, JdDm)             \
    X(std::string, FWXXDZ)           \
    X(std::string, FWZSLX)           \
    X(std::string, ZSHM)             \
    X(std::string, ZFZLHTBH)         \
    X(TDate, ZLRQQ)                  \
    X(TDate, ZLRQZ)                  \
    X(Currency, ZJJE)

// The house row of the loan; its two loans are the GJJ_ (provident fund)
// and SYD_ (commercial) properties, handed out as IARU_ZXFJKC_DKFSItem.
#define KV_ZXFJKC_ZFDKZCMXB_PROPS(X) \
    X(std::string, ShengDm)          \
    X(std::string, ShiDm)            \
    X(std::string, QxDm)             \
    X(std::string, JdDm)             \
    X(std::string, XXDZ)             \
    X(std::string, FWZSLX)           \
    X(std::string, FWZSBH)           \
    X(int32_t, JKR)                  \
    X(int32_t, HQST)                 \
    X(Currency, KCBL)

#define KV_ZXFJKC_DKFS_PROPS(X) \
    X(std::string, DKFS)        \
    X(std::string, DKHTBH)      \
    X(TDate, SCHKRQ)            \
    X(int32_t, DKQX)            \
    X(std::string, JRJGMC)      \
    X(TDate, KCYXQQ)            \
    X(TDate, KCYXQZ)

#define KV_ZXFJKC_SYLRMXB_PROPS(X) \
    X(std::string, XM)             \
    X(std::string, ZZLX)           \
    X(std::string, ZZHM)           \
    X(std::string, GJDQ)           \
    X(std::string, YNSRGX)         \
    X(TDate, CSRQ)                 \
    X(std::string, BZ)

#define KV_ZXFJKC_GTSYR_PROPS(X) \
    X(std::string, XM)           \
    X(std::string, ZZLX)         \
    X(std::string, ZZHM)         \
    X(std::string, GJDQ)         \
    X(TDate, CSRQ)               \
    X(std::string, GTCode)

#define KV_ZXFJKC_DBYLMXB_PROPS(X) \
    X(std::string, HZXM)           \
    X(std::string, GX)             \
    X(std::string, ZZLX)           \
    X(std::string, ZZHM)           \
    X(std::string, GJDQ)           \
    X(Currency, GRFDJE)            \
    X(Currency, YLZCZJE)

#define KV_ZXFJKC_SYLRZB_PROPS(X) \
    X(std::string, NSRSF)         \
    X(std::string, FTFS)          \
    X(Currency, BNDYKCJE)

#define KV_ZXFJKC_ZFDKZCZB_PROPS(X) \
    X(int32_t, HASPO)               \
    X(std::string, POXM)            \
    X(std::string, POZZLX)          \
    X(std::string, POZZHM)

#define KV_ZXFJKC_JTCY_PROPS(X) \
    X(std::string, XM)          \
    X(std::string, ZZLX)        \
    X(std::string, ZZHM)        \
    X(std::string, GJDQ)        \
    X(std::string, BZ)          \
    X(int32_t, VerifyState)     \
    X(std::string, Source)      \
    X(std::string, SaveType)

#define KV_ZXFJKC_DECL_PROP(T, N) \
    virtual T Get##N() = 0;       \
    virtual void Set##N(const T& value) = 0;

// ---- records --------------------------------------------------------------

struct IARU_ZXFJKC_SBMXB;
struct IARU_ZXFJKC_SBZB;
struct IARU_ZXFJKC_NsrJTItem;

// The rows of a main record (or one of its sections).
struct IARU_ZXFJKC_SBMXBItems : virtual IItems {
    KV_DECLARE_IID("{DA2B16A6-AF3B-4C5C-BC30-4CFD2C2DF8CF}");
    virtual IPtr<IARU_ZXFJKC_SBMXB> GetMXB(int index) = 0;
};

// A detail row of any kind.
struct IARU_ZXFJKC_SBMXB : virtual IBusinessObject {
    KV_DECLARE_IID("{2B6F8E6A-A02C-42B6-A068-F73B5C6ADB3A}");
    KV_ZXFJKC_ROW_COMMON(KV_ZXFJKC_DECL_PROP)
    // 0 when the property named by VERIFY_PROP (every property when the
    // key is absent) is valid; else the reason in GetLastError.
    virtual int VerifyProp(const std::string& params) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual void Assign(IARU_ZXFJKC_SBMXB* source) = 0;
    virtual bool IsTaxpayerCollected() = 0;
    // The office's key of a submitted row (SBXH); empty before.
    virtual std::string GetSubmitKey() = 0;
};

// A main record: one person's rows of one kind and year.
struct IARU_ZXFJKC_SBZB : virtual IBusinessObject {
    KV_DECLARE_IID("{39ADDA69-1619-4FD9-BDFB-42B12CB03BAB}");
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* item) = 0;
    virtual std::string GetNsrId() = 0;
    virtual std::string GetKCND() = 0;
    virtual void SetKCND(const std::string& year) = 0;
    virtual int32_t GetKJYWRID() = 0;
    virtual void SetKJYWRID(int32_t id) = 0;
    virtual int32_t GetSBBZ() = 0;
    virtual void SetSBBZ(int32_t state) = 0;
    virtual std::string GetGXSJ() = 0;
    // The record's rows; of continuing education the degree rows, of the
    // support of the elderly the supported persons (the typed records hand
    // out their other section).
    virtual IPtr<IARU_ZXFJKC_SBMXBItems> GetMXBItems() = 0;
    virtual bool IsTaxpayerCollected() = 0;
    // The stored rows of the record's person and year; false with the
    // reason in GetLastError.
    virtual bool LoadData() = 0;
    // flag, of these bits: kSaveInOpenTransaction, inside the caller's open
    // transaction without a savepoint of the record's own (the caller rolls
    // back what a failing save left), else all or nothing by itself;
    // kSaveAsLoaded, nothing of the record's kind and person written since
    // its LoadData, so that what the load found stored is stored still;
    // kSavePersonStateSet, a save of the same open transaction has set the
    // person back to "to submit" already; kSaveVerified, the caller's
    // VerifyProp passed the record and nothing of it changed since, so the
    // save does not check it again (given by the workbook import alone, which
    // checks each record as it reads it; every other save checks);
    // kSaveRentAndLoanLater, inside the caller's open transaction, the caller
    // checks once all its records are saved that no person of them holds
    // both housing rent and a housing loan (each save checks it otherwise).
    static constexpr int kSaveInOpenTransaction = 1;
    static constexpr int kSaveAsLoaded = 2;
    static constexpr int kSavePersonStateSet = 4;
    static constexpr int kSaveVerified = 8;
    static constexpr int kSaveRentAndLoanLater = 16;
    virtual bool SaveData(int flag) = 0;
    virtual int VerifyProp(const std::string& params) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual void Assign(IARU_ZXFJKC_SBZB* source) = 0;
};

struct IARU_ZXFJKC_SBZBItems : virtual IItems {
    KV_DECLARE_IID("{8C085411-FBE4-4BE1-8839-ED7F02189A48}");
    virtual IPtr<IARU_ZXFJKC_SBZB> GetZB(int index) = 0;
};

#define KV_ZXFJKC_ROW_INTF(Name, Guid, Props, ...) \
    struct Name : virtual IARU_ZXFJKC_SBMXB {        \
        KV_DECLARE_IID(Guid);                        \
        Props(KV_ZXFJKC_DECL_PROP)                   \
        __VA_ARGS__                                  \
    };

// A child's row derives the birth date from a resident ID number after the
// ID type or number changed.
#define KV_ZXFJKC_CHILD_OPS virtual void RefreshByID() = 0;

KV_ZXFJKC_ROW_INTF(IARU_ZXFJKC_ZNJYMXB, "{38F24BD6-CD86-4F4C-82F9-9AD924A53824}", KV_ZXFJKC_ZNJYMXB_PROPS,
                   KV_ZXFJKC_CHILD_OPS)
KV_ZXFJKC_ROW_INTF(IARU_ZXFJKC_YYZHMXB, "{ECAC2ABB-C8A3-4869-B85D-C9C4D24DA493}", KV_ZXFJKC_YYZHMXB_PROPS,
                   KV_ZXFJKC_CHILD_OPS)
KV_ZXFJKC_ROW_INTF(IARU_ZXFJKC_ZFZJZCMXB, "{AD8D0C32-20E0-4EAE-9856-8E93F017C9B9}", KV_ZXFJKC_ZFZJZCMXB_PROPS)
// The supported person's key at the office once submitted (empty before).
KV_ZXFJKC_ROW_INTF(IARU_ZXFJKC_SYLRMXB, "{D51C1219-D394-449F-8D70-661E9366DE4E}", KV_ZXFJKC_SYLRMXB_PROPS,
                   virtual std::string GetMemberKey() = 0;)
KV_ZXFJKC_ROW_INTF(IARU_ZXFJKC_DBYLMXB, "{2BC23EA1-D338-45B7-86E0-40298ECCBD78}", KV_ZXFJKC_DBYLMXB_PROPS)
// The degree and the vocational rows have identifiers of their own: a row
// asked for the other kind answers nil rather than a wrong table.
KV_ZXFJKC_ROW_INTF(IARU_ZXFJKC_XLJYMXB, "{FFF467A8-1770-4808-987B-71FAB8A0CD1B}", KV_ZXFJKC_XLJYMXB_PROPS)
KV_ZXFJKC_ROW_INTF(IARU_ZXFJKC_FXLJYMXB, "{133F3291-1E8B-4389-B732-CC67B0484CC0}", KV_ZXFJKC_FXLJYMXB_PROPS)
#undef KV_ZXFJKC_CHILD_OPS

// A co-supporter of the elderly.
struct IARU_ZXFJKC_GTSYR : virtual IARU_ZXFJKC_SBMXB {
    KV_DECLARE_IID("{1E84435F-C5DA-4E58-BAC0-F565D35D8B6C}");
    KV_ZXFJKC_GTSYR_PROPS(KV_ZXFJKC_DECL_PROP)
    virtual std::string GetGTLastError() = 0;
};

// One loan of the house row.
struct IARU_ZXFJKC_DKFSItem : virtual IInterface {
    KV_DECLARE_IID("{3027AD94-3392-4C61-957E-F0FA4714585A}");
    KV_ZXFJKC_DKFS_PROPS(KV_ZXFJKC_DECL_PROP)
};

struct IARU_ZXFJKC_ZFDKZCMXB : virtual IARU_ZXFJKC_SBMXB {
    KV_DECLARE_IID("{B895CFD8-DBF2-4F5E-B878-6DA357865232}");
    KV_ZXFJKC_ZFDKZCMXB_PROPS(KV_ZXFJKC_DECL_PROP)
    virtual IPtr<IARU_ZXFJKC_DKFSItem> GetGJJLoan() = 0;
    virtual IPtr<IARU_ZXFJKC_DKFSItem> GetSYDLoan() = 0;
    virtual bool HasLoan() = 0;
    virtual void ClearLoan() = 0;
};

#define KV_ZXFJKC_ZB_INTF(Name, Guid) \
    struct Name : virtual IARU_ZXFJKC_SBZB { KV_DECLARE_IID(Guid); };

KV_ZXFJKC_ZB_INTF(IARU_ZXFJKC_ZNJYZB, "{DC970D92-AFE5-44DC-BC19-F9D420DA04B1}")
KV_ZXFJKC_ZB_INTF(IARU_ZXFJKC_YYZHZB, "{F427C2AE-15D9-4469-A66D-D2D2E9A240BE}")
KV_ZXFJKC_ZB_INTF(IARU_ZXFJKC_ZFZJZCZB, "{E0740F69-1915-4433-BBC0-4E6061BD5866}")
KV_ZXFJKC_ZB_INTF(IARU_ZXFJKC_DBYLZB, "{2A9E7488-27DD-4249-8E53-E799D8692781}")

struct IARU_ZXFJKC_JXJYZB : virtual IARU_ZXFJKC_SBZB {
    KV_DECLARE_IID("{CE67CE69-6000-4F57-83A2-51E0B530E48E}");
    virtual IPtr<IARU_ZXFJKC_SBMXBItems> GetXLJYItems() = 0;
    virtual IPtr<IARU_ZXFJKC_SBMXBItems> GetFXLJYItems() = 0;
};

struct IARU_ZXFJKC_SYLRZB : virtual IARU_ZXFJKC_SBZB {
    KV_DECLARE_IID("{2DBE3F61-3CDD-46D5-957C-972299E159B8}");
    KV_ZXFJKC_SYLRZB_PROPS(KV_ZXFJKC_DECL_PROP)
    // The supported persons are GetMXBItems' SYLRMXB rows; the co-supporters:
    virtual IPtr<IARU_ZXFJKC_SBMXBItems> GetGTSYRItems() = 0;
};

struct IARU_ZXFJKC_ZFDKZCZB : virtual IARU_ZXFJKC_SBZB {
    KV_DECLARE_IID("{65F2570B-651A-49B4-9B1E-78AB52CFA6AF}");
    KV_ZXFJKC_ZFDKZCZB_PROPS(KV_ZXFJKC_DECL_PROP)
};

// A family member (the spouse).
struct IARU_ZXFJKC_JTCYItem : virtual IBusinessObject {
    KV_DECLARE_IID("{9B07AD8E-715A-47B9-833B-B79D3DFF09D0}");
    KV_ZXFJKC_JTCY_PROPS(KV_ZXFJKC_DECL_PROP)
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* item) = 0;
    virtual std::string GetKCND() = 0;
    virtual void SetKCND(const std::string& year) = 0;
    // -1 when the property named by VERIFY_PROP (all when absent) is invalid.
    virtual int Verify(const std::string& params) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual void Assign(IARU_ZXFJKC_JTCYItem* source) = 0;
};

struct IARU_ZXFJKC_JTCYItems : virtual IItems {
    KV_DECLARE_IID("{28708341-0E9B-4E88-9A60-D6E4B499A4B7}");
    virtual IPtr<IARU_ZXFJKC_JTCYItem> GetJTCY(int index) = 0;
    // nil when no member has the ID type and number.
    virtual IPtr<IARU_ZXFJKC_JTCYItem> FindByZZ(const std::string& zzlx, const std::string& zzhm) = 0;
};

// A person's family record of one year.
struct IARU_ZXFJKC_NsrJTItem : virtual IBusinessObject {
    KV_DECLARE_IID("{1DEA9758-D8FC-49F3-82FC-83788852F5A2}");
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* item) = 0;
    virtual std::string GetKCND() = 0;
    virtual void SetKCND(const std::string& year) = 0;
    virtual std::string GetSaveType() = 0;
    virtual void SetSaveType(const std::string& saveType) = 0;
    virtual bool GetHasSpouse() = 0;
    virtual void SetHasSpouse(bool value) = 0;
    virtual IPtr<IARU_ZXFJKC_JTCYItems> GetMembers() = 0;
    virtual void Assign(IARU_ZXFJKC_NsrJTItem* source) = 0;
};

struct IARU_ZXFJKC_NsrJTItems : virtual IItems {
    KV_DECLARE_IID("{D3530B2F-311F-480F-AE25-1A789E14BFDE}");
    virtual IPtr<IARU_ZXFJKC_NsrJTItem> GetJT(int index) = 0;
};

// The person record of the deduction list and editor.
struct IARU_ZXFJKC_ZRRXXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{DFDAB5F8-4645-4161-8B49-864B24557D1B}");
    virtual std::string GetKCND() = 0;
    virtual void SetKCND(const std::string& year) = 0;
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* item) = 0;
    // The staff record's NSRID; the one set here while there is none.
    virtual std::string GetNsrId() = 0;
    virtual void SetNsrId(const std::string& nsrid) = 0;
    virtual int32_t GetSBBZ() = 0;
    virtual void SetSBBZ(int32_t state) = 0;
    virtual std::string GetSBBZText() = 0;
    virtual std::string GetGXSJ() = 0;
    virtual std::string GetFKXX() = 0;
    // The item counts per kind as the list shows them.
    virtual int32_t GetZNJY() = 0;
    virtual int32_t GetJXJY() = 0;
    virtual int32_t GetZFDK() = 0;
    virtual int32_t GetFWZJ() = 0;
    virtual int32_t GetSYLR() = 0;
    virtual int32_t GetYYZH() = 0;
    // The main records; nil when the person has none of the kind.
#define KV_ZXFJKC_PERSON_KIND(Intf, Name)            \
    virtual IPtr<Intf> Get##Name() = 0;              \
    virtual void Set##Name(Intf* record) = 0;
    KV_ZXFJKC_PERSON_KIND(IARU_ZXFJKC_ZNJYZB, ZNJYZB)
    KV_ZXFJKC_PERSON_KIND(IARU_ZXFJKC_JXJYZB, JXJYZB)
    KV_ZXFJKC_PERSON_KIND(IARU_ZXFJKC_ZFDKZCZB, ZFDKZB)
    KV_ZXFJKC_PERSON_KIND(IARU_ZXFJKC_ZFZJZCZB, ZFZJZB)
    KV_ZXFJKC_PERSON_KIND(IARU_ZXFJKC_SYLRZB, SYLRZB)
    KV_ZXFJKC_PERSON_KIND(IARU_ZXFJKC_YYZHZB, YYZHZB)
    KV_ZXFJKC_PERSON_KIND(IARU_ZXFJKC_DBYLZB, DBYLZB)
    KV_ZXFJKC_PERSON_KIND(IARU_ZXFJKC_NsrJTItem, JTCYItem)
#undef KV_ZXFJKC_PERSON_KIND
    // True when a kind holds a row the taxpayer collected.
    virtual bool HasTaxpayerCollected() = 0;
    virtual void Assign(IARU_ZXFJKC_ZRRXXItem* source) = 0;
};

struct IARU_ZXFJKC_ZRRXXItems : virtual IItems {
    KV_DECLARE_IID("{3719CD31-FD9F-497D-ADDB-AB80518FDCB4}");
    virtual IPtr<IARU_ZXFJKC_ZRRXXItem> GetZRRXX(int index) = 0;
};

// The filter of the person list: year, GH, XM and ZZHM (contained,
// trimmed) and the submission states shown.
struct IARU_ZXFJKC_ZRRXXQueryCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{996C5E08-4ECE-4E38-AEDB-66502F7447E1}");
    virtual void Reset() = 0;
    virtual std::string GetKCND() = 0;
    virtual void SetKCND(const std::string& year) = 0;
    virtual std::string GetGH() = 0;
    virtual void SetGH(const std::string& value) = 0;
    virtual std::string GetXM() = 0;
    virtual void SetXM(const std::string& value) = 0;
    virtual std::string GetZZHM() = 0;
    virtual void SetZZHM(const std::string& value) = 0;
    // The states 0, 1, 2, 3 and 5; all shown after Reset.
    virtual bool GetState(int32_t sbbz) = 0;
    virtual void SetState(int32_t sbbz, bool shown) = 0;
};

// ---- managers -------------------------------------------------------------

// What every kind manager offers.
struct IARU_ZXFJKC_KindManager : virtual IInterface {
    KV_DECLARE_IID("{687BCB60-2C5A-46FE-9ED7-6B0EFF3B927F}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IARU_ZXFJKC_SBZB> NewZB() = 0;
    virtual IPtr<IARU_ZXFJKC_SBMXB> NewMXB() = 0;
    virtual IPtr<IARU_ZXFJKC_SBZBItems> NewZBItems() = 0;
    // -1 on failure; 0 with nil when the person has no record of the kind.
    virtual int LoadZB(const std::string& KCND, INsrItem* nsr, int flag, IPtr<IARU_ZXFJKC_SBZB>& zb) = 0;
};

struct IARU_ZXFJKC_ZNJYManager : virtual IARU_ZXFJKC_KindManager {
    KV_DECLARE_IID("{3DD7E16E-C286-4042-ACC7-2B0DD6837A58}");
    // Sets the row's validity inside the year; -1 when none is left.
    virtual int CheckMXB(const std::string& KCND, IPtr<IARU_ZXFJKC_SBMXB>& row) = 0;
};

struct IARU_ZXFJKC_YYZHManager : virtual IARU_ZXFJKC_KindManager {
    KV_DECLARE_IID("{53D704CB-CCB5-4E5F-A7F5-7337211937C6}");
    virtual int CheckMXB(const std::string& KCND, IPtr<IARU_ZXFJKC_SBMXB>& row) = 0;
};

struct IARU_ZXFJKC_ZFDKZCManager : virtual IARU_ZXFJKC_KindManager {
    KV_DECLARE_IID("{38E612DA-D11A-4976-9B68-16BA6F0A4BBF}");
    // -1 when the spouse's ID cannot be taken.
    virtual int CheckSpouse(const std::string& zzlx, const std::string& zzhm) = 0;
};

struct IARU_ZXFJKC_ZFZJZCManager : virtual IARU_ZXFJKC_KindManager {
    KV_DECLARE_IID("{95064B33-6F77-48B8-8036-34FBFDFEAB3A}");
};

struct IARU_ZXFJKC_SYLRManager : virtual IARU_ZXFJKC_KindManager {
    KV_DECLARE_IID("{552B0700-A3C3-4851-BD22-EBD594742B98}");
    virtual IPtr<IARU_ZXFJKC_GTSYR> NewGTSYR() = 0;
    // An only child's monthly amount in the deduction year ("yyyy").
    virtual Currency GetStandardMonthlyAmount(const std::string& year) = 0;
};

struct IARU_ZXFJKC_JXJYManager : virtual IARU_ZXFJKC_KindManager {
    KV_DECLARE_IID("{115967F1-9EC4-402D-A6C2-CBF759D81511}");
    // 0 a degree row, 1 a vocational row.
    virtual IPtr<IARU_ZXFJKC_SBMXB> NewJXJYMXB(int kind) = 0;
    // Whether the accounting qualification may still be collected.
    virtual bool IsAccountingQualificationAllowed(const std::string& year) = 0;
};

struct IARU_ZXFJKC_DBYLManager : virtual IARU_ZXFJKC_KindManager {
    KV_DECLARE_IID("{CF16BB0F-AF83-484A-86FD-B0ACDDA3EE57}");
};

struct IARU_ZXFJKC_JTCYManger : virtual IInterface {
    KV_DECLARE_IID("{DCA905F3-6FC3-4BA1-A5A2-31FE85F2DC08}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IARU_ZXFJKC_JTCYItem> NewSpouseItem(INsrItem* nsr) = 0;
    virtual IPtr<IARU_ZXFJKC_NsrJTItem> NewFamilyItem() = 0;
    virtual IPtr<IARU_ZXFJKC_NsrJTItems> NewFamilyItems() = 0;
    // 0 with nil when the person has no family record of the year.
    virtual int LoadFamilyItem(const std::string& KCND, INsrItem* nsr, IProgressView* progress,
                               IPtr<IARU_ZXFJKC_NsrJTItem>& item) = 0;
    // Non-zero on failure.
    virtual int SaveFamilyItem(IARU_ZXFJKC_NsrJTItem* item) = 0;
};

struct IARU_ZXFJKC_ZrrXXManager : virtual IInterface {
    KV_DECLARE_IID("{81CA38F5-95B8-491F-AF5F-E47DE6F09C7C}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> NewQueryCondition() = 0;
    virtual IPtr<IARU_ZXFJKC_ZRRXXItems> NewItems() = 0;
    virtual IPtr<IARU_ZXFJKC_ZRRXXItem> NewItem() = 0;
    // The list of the last LoadData (its current page); nil before.
    virtual IPtr<IARU_ZXFJKC_ZRRXXItems> GetItems() = 0;
    // The paging of the last LoadData: changing its page loads that page.
    virtual IPtr<IPageInfo> GetPageInfo() = 0;
    // The number of persons with deductions of the agent (out value).
    virtual int PrepareLoad(int& value) = 0;
    // The first page of the persons that match; list is the page's list.
    virtual int LoadData(IPtr<IARU_ZXFJKC_ZRRXXItems>& items, IARU_ZXFJKC_ZRRXXQueryCondition* condition,
                         IProgressView* progress) = 0;
    // The person's deductions of the year, every kind and the family; a
    // new empty record when none is stored.
    virtual int LoadItem(const std::string& KCND, INsrItem* nsr, IPtr<IARU_ZXFJKC_ZRRXXItem>& item) = 0;
    // 0 valid, -1 refused, else a warning (text in the last error).
    virtual int VerifyItem(IARU_ZXFJKC_ZRRXXItem* item, std::string& params) = 0;
    // "SAVETYPE=INSERT;" or "SAVETYPE=UPDATE;": every kind, the family
    // and SBBZ 0 in one transaction.
    virtual int SaveItem(IARU_ZXFJKC_ZRRXXItem* item, const std::string& params) = 0;
    // "SAVETYPE=DELETE;": person by person; the refused ones are listed in
    // the result file of the last error (code 2).
    virtual int DeleteItems(IARU_ZXFJKC_ZRRXXItems* items, const std::string& params, IProgressView* progress) = 0;
    // The persons of items that may be submitted (state 0 or 3, their
    // deductions valid, their staff record submitted), fully loaded, into
    // toSubmit once confirm(true, count) says yes, and confirm(false, 0)
    // when one of them failed the identity check: 0; 3 when an answer is
    // no; -1 with the refused persons in the last error when none passes.
    virtual int CheckBeforeSubmit(IARU_ZXFJKC_ZRRXXItems* items, IPtr<IARU_ZXFJKC_ZRRXXItems>& toSubmit,
                                  IInterface* reserved, IProgressView* progress,
                                  const std::function<bool(bool kind, int number)>& confirm) = 0;
    // Sends the persons CheckBeforeSubmit passed: a person taken by the
    // office waits for its feedback (state 1); the outcome per person in
    // the result file of the last error (code 2).
    virtual int Submit(IARU_ZXFJKC_ZRRXXItems* items, IProgressView* progress, IInterface* reserved) = 0;
    // The office's answer of the persons in state 1: 2 submitted (with the
    // monthly amounts for the wage pre-fill) or 3 failed with the reason.
    virtual int GetFeedback(IARU_ZXFJKC_ZRRXXItems* items, IProgressView* progress, IInterface* reserved) = 0;
    // The items the taxpayers collected themselves, of the persons (every
    // employee when nil or empty) and the year of "CurrYear" (else the
    // current one), in place of those kept: 0; the persons updated in the
    // result file of the last error (code 2).
    virtual int DownloadUpdates(INsrItems* persons, const std::string& params, IProgressView* progress) = 0;
    // "CurrYear=<yyyy>": the agent's items of the year before that are
    // still valid in the year, of the employees who may have them and have
    // none of the year yet, copied all or nothing (to submit); the result
    // text in the last error.
    virtual int MigrateLastYear(const std::string& params, IProgressView* progress) = 0;
    // 1 when the current deduction year has no agent-collected item and
    // the year before has some a migration would take; else 0, -1 failure.
    virtual int GetNDQRState() = 0;
    // The persons of info's items by the export type in its file type: 1
    // one workbook per person in the import layout, in the folder of its
    // file name; 2 one workbook of a row per item at its file name; 3 the
    // workbooks of 1 in one zip at its file name. The result text in the
    // last error.
    virtual int ExportItems(IExportInfo* info, IProgressView* progress, int reserved) = 0;
};

// ---- accessors (nil after a logged failure) -------------------------------

#define KV_ZXFJKC_ACCESSOR(Fn, Intf, FailText, Tag)                      \
    inline IPtr<Intf> Fn() {                                             \
        static Intf* cache = nullptr;                                    \
        return TaggedSingletonService(cache, FailText, Tag);             \
    }

KV_ZXFJKC_ACCESSOR(GetZXFJKCJTCYManager, IARU_ZXFJKC_JTCYManger, "创建家庭成员管理接口失败！",
                   "[IARU_ZXFJKC_JTCYManger]")
KV_ZXFJKC_ACCESSOR(GetZXFJKCZNJYManager, IARU_ZXFJKC_ZNJYManager, "创建子女教育支出管理接口失败！",
                   "[IARU_ZXFJKC_ZNJYManager]")
KV_ZXFJKC_ACCESSOR(GetZXFJKCZFZJZCManager, IARU_ZXFJKC_ZFZJZCManager, "创建住房租金支出信息管理接口失败！",
                   "[ARU_ZXFJKC_ZFZJZCManager]")
KV_ZXFJKC_ACCESSOR(GetZXFJKCZFDKZCManager, IARU_ZXFJKC_ZFDKZCManager, "创建住房贷款利息支出信息管理接口失败！",
                   "[ARU_ZXFJKC_ZFDKZCManager]")
KV_ZXFJKC_ACCESSOR(GetZXFJKCSYLRManager, IARU_ZXFJKC_SYLRManager, "创建赡养老人信息管理接口失败！",
                   "[ARU_ZXFJKC_SYLRManager]")
KV_ZXFJKC_ACCESSOR(GetZXFJKCJXJYManager, IARU_ZXFJKC_JXJYManager, "创建继续教育信息管理接口失败！",
                   "[ARU_ZXFJKC_JXJYManager]")
KV_ZXFJKC_ACCESSOR(GetZXFJKCYYZHManager, IARU_ZXFJKC_YYZHManager, "创建婴幼儿照护费用支出管理接口失败！",
                   "[ARU_ZXFJKC_YYZHManager]")
KV_ZXFJKC_ACCESSOR(GetZXFJKCZrrXXManager, IARU_ZXFJKC_ZrrXXManager, "创建纳税人专项附加扣除管理接口失败！",
                   "[ARU_ZXFJKC_ZrrXXManager]")
KV_ZXFJKC_ACCESSOR(GetZXFJKCDBYLManager, IARU_ZXFJKC_DBYLManager, "创建大病医疗信息管理接口失败！",
                   "[IARU_ZXFJKC_DBYLManager]")
#undef KV_ZXFJKC_ACCESSOR

}  // namespace kv
