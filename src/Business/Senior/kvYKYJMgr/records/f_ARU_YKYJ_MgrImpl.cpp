// The income query condition, the staff loader of new records, the base
// manager's set-up, columns, text conversion and loading, and the
// registration of the four kind managers that are services.
#include "f_ARU_YKYJ_MgrImpl.h"

#include <array>
#include <filesystem>
#include <limits>

#include "f_ARU_YKYJ_RecordMark.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_IncomeExcel.h"
#include "f_PropPlace.h"
#include "f_PropText.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

// ===== Query condition ============================================================

KV_PUBLISH(TARU_YKYJ_TaxQueryCondition) {
    using C = TARU_YKYJ_TaxQueryCondition;
    PublishColumns(p);
    p.Prop("WYID", &C::FWYID);
    p.Prop("SL", &C::FSL);
}

void TARU_YKYJ_TaxQueryCondition::ResetMonths(std::string& from, std::string& to) {
    try {
        from = to = TaxItemEnv().DeclareSDYF();
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxQueryCondition.ResetCondition", e);
    }
}

// ===== The base manager: state and set-up ===========================================

KV_PUBLISH(TARU_YKYJ_TaxItemManager) {}

TARU_YKYJ_TaxItemManager::TARU_YKYJ_TaxItemManager()
    : FColumnInfos(CreateColumnInfos()), FPageInfo(CreatePageInfo()), FErrorInfo(NewModuleErrorInfo()) {
    FQueryCondition = NewQueryCondition();
    // The kind's table is not known before the kind's constructor runs.
    FPageItems = NewTaxItemList();
    try {
        if (IPtr<ITaxNsrManager> staff = GetTaxNsrManager()) FNsrItems = staff->NewNsrItems();
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManager.Create", e);
    }
}

int TARU_YKYJ_TaxItemManager::Failed(const char* method, const std::exception& e) {
    LogMethodError(method, e);
    if (FErrorInfo) FErrorInfo->SetError(1000001, std::string("[") + method + "]" + e.what());
    return -1;
}

int TARU_YKYJ_TaxItemManager::NotYet(const char*) {
    FErrorInfo->SetError(1, "暂不支持该功能。");
    return -1;
}

std::string TARU_YKYJ_TaxItemManager::DeclareSDYF() { return TaxItemEnv().DeclareSDYF(); }

int TARU_YKYJ_TaxItemManager::DeclareYear() { return StrToIntDef(DeclareSDYF().substr(0, 4), 0); }

int32_t TARU_YKYJ_TaxItemManager::AgentID() { return GetGlobalAgentID(); }

int TARU_YKYJ_TaxItemManager::Init() {
    KV_TRACE("TARU_YKYJ_TaxItemManager.Init");
    try {
        FErrorInfo->Clear();
        FInitialized = false;
        if (DoInitColumnInfos() != 0) return -1;
        if (!FAllItems) FAllItems = NewTaxItems();
        if (FPageInfo->Init(FAllItems.get(), FPageItems.get(), IncomePageSize(TPageSizeOverride::Host)) != 0) {
            FErrorInfo->Assign(FPageInfo->GetErrorInfo().get());
            return -1;
        }
        FSBCBDirty = true;
        if (FNsrItems) FNsrItems->Clear();
        FInitialized = true;
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.Init", e);
    }
}

namespace {

bool ReadColumnFile(IColumnInfos& columns, const std::string& file, const std::string& caption, IErrorInfo& error) {
    if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) {
        error.SetError(1000003, Format("[%s]的列信息配置不存在，请检查系统环境是否完整。", {caption}));
        return false;
    }
    if (!columns.Init(file)) {
        error.SetError(1000003, Format("[%s]的列信息配置初始化出错。", {caption}));
        return false;
    }
    return true;
}

}  // namespace

int TARU_YKYJ_TaxItemManager::DoInitColumnInfos() {
    FColumnInfos->Clear();
    const std::string file = GetGlobalSubAppInfo()->GetColumnInfoPath() + GetColumnFileName() + ".dat";
    if (!ReadColumnFile(*FColumnInfos, file, GetCaption(), *FErrorInfo)) return -1;
    const bool locked = DeductionsLocked();
    const bool syylbx = GetGlobalSysConfig()->GetCanSyylbxUse();
    for (int i = 0; i < FColumnInfos->Count(); ++i) {
        IPtr<IColumnInfo> c = FColumnInfos->GetItem(i);
        if (!syylbx && c->GetFieldName() == "SYYLBX") c->SetEditable(false);
        if (locked && c->GetPropName().find("LJZXFJKC.") != std::string::npos) {
            c->SetEditable(false);
            c->SetIsImport(false);
        }
    }
    DoInitColumnInfos_HZXM();
    return 0;
}

int TARU_YKYJ_TaxItemManager::DoInitColumnInfos_HZXM() {
    IPtr<IHZSBKTXXCodeDict> dict = GetCodeDictService()->GetHZSBKTXXCodeDict();
    if (!dict || !dict->IsItemEnabled(FSDXM)) return 0;
    IPtr<IColumnInfos> summary = CreateColumnInfos();
    const std::string file = GetGlobalSubAppInfo()->GetColumnInfoPath() + "ARU_YKYJ_HZSBMXB.dat";
    if (!summary || !ReadColumnFile(*summary, file, GetCaption(), *FErrorInfo)) return 0;
    for (int i = 0; i < summary->Count(); ++i) {
        IPtr<IColumnInfo> c = summary->GetItem(i);
        if (FColumnInfos->IndexOfPropName(c->GetPropName()) >= 0) continue;
        IPtr<IColumnInfo> copy = CreateColumnInfo();
        if (!copy) continue;
        copy->Assign(c.get());
        FColumnInfos->Add(copy.get());
    }
    return 0;
}

void TARU_YKYJ_TaxItemManager::AddColumnInfo(IColumnInfo* column) {
    if (column) FColumnInfos->Add(column);
}

// ===== Text of cells ==================================================================

TCellShow TARU_YKYJ_TaxItemManager::ShowOf(IColumnInfo& column, const std::string& prop) {
    // A name of another length is passed over at once (the general path asks every cell).
    using namespace std::string_view_literals;
    if (prop == "ZZHM"sv)
        return {[](std::string& t) {
            if (t == "HZSB0000000000"sv) t.clear();
        }};
    if (prop == "ZZLX"sv) return {.Names = &ZZLXNamesDict};
    if (prop == "SDYF"sv || prop == "KJYF"sv) return {[](std::string& t) { t = MonthDisplayText(t); }};
    if (prop == "SDXM"sv) return {.Names = &SDXMNamesDict};
    if (prop == "GJ"sv) return {.Names = &GJNamesDict};
    if (prop == "SYGS"sv) return {.Names = &SYGSNamesDict};
    if (column.GetColumnType() == 11) return {[](std::string& t) { t = YesNoDisplayText(t); }};
    return {};
}

std::string TARU_YKYJ_TaxItemManager::DoGetTextByColumn(const std::string& value, IColumnInfo* column,
                                                        const std::string& prop) {
    std::string text = value;
    ShowOf(*column, prop).Apply(text);
    return text;
}

std::string TARU_YKYJ_TaxItemManager::TextOfColumn(IARU_YKYJ_TaxItem& item, IColumnInfo& column,
                                                   const std::string& prop) {
    const std::string name = column.GetPropName();
    if (item.HasProp(name)) return DoGetTextByColumn(item.GetPropAsTextByName(name), &column, prop);
    return ColumnDefaultText(column.GetColumnType());
}

std::string TARU_YKYJ_TaxItemManager::GetTextByColumn(IARU_YKYJ_TaxItem* item, int index) {
    try {
        if (!item || index < 0 || index >= FColumnInfos->Count()) return {};
        IPtr<IColumnInfo> c = FColumnInfos->GetItem(index);
        return TextOfColumn(*item, *c, UpperCase(c->GetPropName()));
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManager.GetTextByColumn", e);
        return {};
    }
}

namespace {

// A property's place with the reader of its text, chosen again only when the
// place finds another property (an object of another class came): an amount
// read by its accessor and written from its cents at once, any other kind by
// the property's own writer. A property the base record publishes is read by
// the base record's accessor, not through the one a derived class's table
// forwards to it.
class TPlacedText {
public:
    explicit TPlacedText(std::string name) : place_(std::move(name)) {}
    // table: the object's class table.
    const TPropInfo* In(const TBusinessObject& object, const TPropTable& table) {
        const TPropInfo* prop = place_.In(table);
        if (prop != prop_) Choose(object, table, prop);
        return prop;
    }
    // The text of the property last found, of an object of its class.
    std::string Text(const TBusinessObject& object) const {
        if (amount_) return read_->Access->GetCurr(&object).ToString(2);
        if (dated_) return DateText(object);
        return text_(object, *read_);
    }

private:
    void Choose(const TBusinessObject& object, const TPropTable& table, const TPropInfo* prop) {
        prop_ = read_ = prop;
        if (!prop) return;
        read_ = &Published(object, table, *prop);
        text_ = PropTextOf(*read_);
        amount_ = read_->Kind == TTypeKind::Float && read_->IsCurrency && read_->PropKind == TBusinessPropKind::Currency;
        dated_ = read_->Kind == TTypeKind::Float &&
                 (read_->PropKind == TBusinessPropKind::Date || read_->PropKind == TBusinessPropKind::DateTime);
        lastDate_ = std::numeric_limits<double>::quiet_NaN();
    }
    // The rows of a month mostly share their dates (its first and last day,
    // the day it was filed): the text of the date met last is kept.
    std::string DateText(const TBusinessObject& object) const {
        const double date = read_->Access->GetFloat(&object);
        if (!(date == lastDate_)) {
            lastText_ = text_(object, *read_);
            lastDate_ = date;
        }
        return lastText_;
    }
    // A derived table holds its ancestors' properties first, each at the
    // place it has in theirs.
    static const TPropInfo& Published(const TBusinessObject& object, const TPropTable& table, const TPropInfo& prop) {
        const TPropTable& base = TARU_YKYJ_TaxItem::ClassProps();
        const size_t at = size_t(&prop - table.Props.data());
        if (&table == &base || at >= base.Props.size() || base.Props[at].Name != prop.Name) return prop;
        return dynamic_cast<const TARU_YKYJ_TaxItem*>(&object) ? base.Props[at] : prop;
    }

    TPropPlace place_;
    const TPropInfo* prop_ = nullptr;
    const TPropInfo* read_ = nullptr;
    TPropTextOf text_ = nullptr;
    bool amount_ = false, dated_ = false;
    mutable double lastDate_ = std::numeric_limits<double>::quiet_NaN();
    mutable std::string lastText_;
};

// What a row's columns have read of its record: the record's object and
// class table, and the parts it keeps that a column found, so that the next
// column of the same part reads it without asking the record again.
struct TRowParts {
    struct TPart {
        const TPropInfo* Head = nullptr;
        TBusinessObject* Object = nullptr;
        const TPropTable* Table = nullptr;
    };
    explicit TRowParts(TBusinessObject& object) : Object(object), Table(object.Props()) {}
    const TPart* Find(const TPropInfo* head) const {
        for (size_t i = 0; i < count_; ++i)
            if (parts_[i].Head == head) return &parts_[i];
        return nullptr;
    }
    const TPart& Keep(const TPropInfo* head, TBusinessObject& part) {
        TPart& kept = count_ < parts_.size() ? parts_[count_++] : spare_;
        return kept = {head, &part, &part.Props()};
    }

    TBusinessObject& Object;
    const TPropTable& Table;

private:
    std::array<TPart, 8> parts_;
    size_t count_ = 0;
    TPart spare_;  // past the eighth part, found again each time
};

// A column's texts with the column held and its way of showing a value
// chosen once. A property of a part of the record ("Part.Name") is found in
// two steps, each kept like a plain one, the part a field keeps read without
// a reference of its own; a deeper one is looked up by name.
// The interface is its first base, not a virtual one: the grid's call a
// cell comes in without a thunk's adjustment.
class TColumnTexts : public IARU_YKYJ_ColumnTexts, public TInterfacedObject {
public:
    TColumnTexts(TARU_YKYJ_TaxItemManager& manager, IPtr<IColumnInfo> column)
        : manager_(manager), keep_(&manager), column_(std::move(column)), name_(column_->GetPropName()),
          prop_(UpperCase(name_)), dot_(name_.find('.')), head_(name_.substr(0, dot_)),
          tail_(dot_ == std::string::npos ? std::string() : name_.substr(dot_ + 1)),
          deep_(dot_ != std::string::npos && name_.find('.', dot_ + 1) != std::string::npos),
          show_(manager.ShowOf(*column_, prop_)), names_(show_.Names) {}
    KV_INTERFACES(TInterfacedObject, IARU_YKYJ_ColumnTexts)

    std::string GetText(IARU_YKYJ_TaxItem* item, const std::string& absent) override { return Text(item, &absent); }
    std::string GetColumnText(IARU_YKYJ_TaxItem* item) override { return Text(item, nullptr); }

    // The text of the row's record, its object and the parts other columns
    // of the row found kept in row.
    std::string RowText(IARU_YKYJ_TaxItem& item, TRowParts& row, const std::string* absent) {
        try {
            return TextOf(item, &row.Object, &row, absent);
        } catch (const std::exception& e) {
            LogMethodError("TARU_YKYJ_TaxItemManager.GetTextByColumn", e);
            return {};
        }
    }

private:
    // absent nil: the column type's empty text for a record without the property.
    std::string Text(IARU_YKYJ_TaxItem* item, const std::string* absent) {
        try {
            return item ? TextOf(*item, item->GetObject(), nullptr, absent) : std::string();
        } catch (const std::exception& e) {
            LogMethodError("TARU_YKYJ_TaxItemManager.GetTextByColumn", e);
            return {};
        }
    }

    // row nil: a cell asked alone, its part found without being kept.
    std::string TextOf(IARU_YKYJ_TaxItem& item, TBusinessObject* object, TRowParts* row, const std::string* absent) {
        if (!object || deep_) return Named(item, absent);
        const TPropInfo* head = head_.In(*object, row ? row->Table : object->Props());
        if (dot_ == std::string::npos) {
            if (head) return Shown(*object, head_);
            return absent ? *absent : Fallback(item);
        }
        if (!head) return Fallback(item);
        if (const TRowParts::TPart* kept = row ? row->Find(head) : nullptr) return PartText(item, *kept);
        TBusinessObject* part = nullptr;
        if (head->Kind == TTypeKind::Class) {
            part = head->Access->GetObj(object);
        } else if (head->Kind != TTypeKind::Interface) {
            return Fallback(item);
        } else if (part = head->Access->PeekObj(object); !part) {
            return MadeText(item, *head, object);
        }
        if (!part || !row) return PartText(item, part);
        return PartText(item, row->Keep(head, *part));
    }

    // The rare ways, kept out of a row's walk: a part made on request (the
    // record keeps no such part, nor does the row), and the general text.
    [[gnu::noinline]] std::string MadeText(IARU_YKYJ_TaxItem& item, const TPropInfo& head, TBusinessObject* object) {
        const IPtr<IBusinessObject> made = head.Access->GetIntf(object);
        if (made && !made->GetObject()) return Fallback(item);
        return PartText(item, made ? made->GetObject() : nullptr);
    }
    [[gnu::noinline]] std::string Fallback(IARU_YKYJ_TaxItem& item) {
        return manager_.TextOfColumn(item, *column_, prop_);
    }
    std::string PartText(IARU_YKYJ_TaxItem& item, TBusinessObject* part) {
        if (!part || !tail_.In(*part, part->Props())) return Fallback(item);
        return Shown(*part, tail_);
    }
    std::string PartText(IARU_YKYJ_TaxItem& item, const TRowParts::TPart& part) {
        if (!tail_.In(*part.Object, *part.Table)) return Fallback(item);
        return Shown(*part.Object, tail_);
    }
    // Written into the result, not moved into it: a short text's move copies it.
    std::string Shown(const TBusinessObject& object, const TPlacedText& prop) {
        std::string text = prop.Text(object);
        if (show_.Names) names_.Show(text);
        else if (show_.Rule) show_.Rule(text);
        return text;
    }
    [[gnu::noinline]] std::string Named(IARU_YKYJ_TaxItem& item, const std::string* absent) {
        if (absent && dot_ == std::string::npos && !item.HasProp(name_)) return *absent;
        return Fallback(item);
    }

    TARU_YKYJ_TaxItemManager& manager_;
    IPtr<IARU_YKYJ_TaxItemManager> keep_;
    IPtr<IColumnInfo> column_;
    const std::string name_, prop_;
    const size_t dot_;
    TPlacedText head_, tail_;
    const bool deep_;
    const TCellShow show_;
    TCodeNames names_;  // a code column's, used only when show_ names a dictionary

public:
    void GetColumnTextsOf(IARU_YKYJ_TaxItem* const* items, size_t count, std::string* texts) override;
};

// The rows of a month lie apart in memory, so each record is asked for the
// lines it holds a few rows before its text is read. A record's own fields
// lie between its start and its interface (the interfaces are virtual bases,
// placed last); the record ahead is taken to be of the class of the one at
// hand, and a prefetch of another's lines only goes unused.
void TColumnTexts::GetColumnTextsOf(IARU_YKYJ_TaxItem* const* items, size_t count, std::string* texts) {
    constexpr size_t ahead = 16;
    constexpr ptrdiff_t line = 64;
    for (size_t i = 0; i < count; ++i) {
        if (i + ahead < count && items[i] && items[i + ahead]) {
            const char* at = reinterpret_cast<const char*>(items[i]);
            const ptrdiff_t fields = at - static_cast<const char*>(dynamic_cast<const void*>(items[i]));
            const char* next = reinterpret_cast<const char*>(items[i + ahead]);
            for (ptrdiff_t o = -fields; o < line; o += line) __builtin_prefetch(next + o);
        }
        texts[i] = Text(items[i], nullptr);
    }
}

// Many columns' texts of a row: the record's object and class table read
// once a row, each part once, not once a cell.
class TRowColumnTexts : public IARU_YKYJ_RowTexts, public TInterfacedObject {
public:
    explicit TRowColumnTexts(std::vector<IPtr<TColumnTexts>> columns) : columns_(std::move(columns)) {}
    KV_INTERFACES(TInterfacedObject, IARU_YKYJ_RowTexts)

    size_t Count() override { return columns_.size(); }
    // One walk with the calls of a cell's way inlined (the column's, the
    // part's, the text's), the rare ways left out of line: a grid draws
    // every visible row so, and the calls a cell weighed as much as its text.
    [[gnu::flatten]] void GetRowTexts(IARU_YKYJ_TaxItem* item, const std::string& absent, std::string* texts) override {
        TBusinessObject* object = item ? item->GetObject() : nullptr;
        if (!object) {
            for (size_t c = 0; c < columns_.size(); ++c) texts[c] = columns_[c]->GetText(item, absent);
            return;
        }
        TRowParts row(*object);
        for (size_t c = 0; c < columns_.size(); ++c)
            MadeIn(texts[c], [&] { return columns_[c]->RowText(*item, row, &absent); });
    }

private:
    // The text made in its place: a short text moved in is copied byte by
    // byte. What make lets out (it logs a failure's reason) leaves it empty.
    template <class Make>
    static void MadeIn(std::string& slot, const Make& make) noexcept {
        std::destroy_at(&slot);
        try {
            ::new (static_cast<void*>(&slot)) std::string(make());
        } catch (...) {
            ::new (static_cast<void*>(&slot)) std::string();
        }
    }
    std::vector<IPtr<TColumnTexts>> columns_;
};

}  // namespace

IPtr<IARU_YKYJ_ColumnTexts> TARU_YKYJ_TaxItemManager::GetColumnTexts(int index) {
    if (index < 0 || index >= FColumnInfos->Count()) return nullptr;
    IPtr<IColumnInfo> c = FColumnInfos->GetItem(index);
    return c ? IPtr<IARU_YKYJ_ColumnTexts>(New<TColumnTexts>(*this, c)) : nullptr;
}

IPtr<IARU_YKYJ_RowTexts> TARU_YKYJ_TaxItemManager::GetRowTexts(const std::vector<int>& indexes) {
    std::vector<IPtr<TColumnTexts>> columns;
    columns.reserve(indexes.size());
    for (int index : indexes) {
        IPtr<IColumnInfo> c = index < 0 || index >= FColumnInfos->Count() ? nullptr : FColumnInfos->GetItem(index);
        if (!c) return nullptr;
        columns.push_back(New<TColumnTexts>(*this, c));
    }
    return New<TRowColumnTexts>(std::move(columns));
}

std::string TARU_YKYJ_TaxItemManager::GetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption) {
    return caption.empty() ? std::string() : GetTextByColumn(item, FColumnInfos->IndexOfCaption(caption));
}

std::string TARU_YKYJ_TaxItemManager::GetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName) {
    return propName.empty() ? std::string() : GetTextByColumn(item, FColumnInfos->IndexOfPropName(propName));
}

bool TARU_YKYJ_TaxItemManager::DoSetTextByColumn(IARU_YKYJ_TaxItem* item, IColumnInfo* column,
                                                 const std::string& text) {
    const std::string prop = UpperCase(column->GetPropName());
    if (prop == "ZZLX") {
        item->SetZZLX(ParseZZLXText(text, "99"));
        return true;
    }
    if (prop == "SDYF") {
        item->SetSDYF(ParseMonthText(text));
        return true;
    }
    if (prop == "SDXM") {
        item->SetSDXM(ParseSDXMText(text));
        return true;
    }
    if (prop == "GJ") {
        item->SetGJ(ParseGJText(text));
        return true;
    }
    if (prop == "SYGS") {
        item->SetPropAsTextByName(column->GetPropName(), ParseSYGSText(text));
        return true;
    }
    switch (column->GetColumnType()) {
        case 11:
            item->SetPropAsTextByName(column->GetPropName(), ParseYesNoText(text));
            return true;
        case 10:
            item->SetPropAsTextByName(column->GetPropName(), StringReplace(text, "%", ""));
            return true;
        case 6:
            if (text.size() != 8) return false;
            item->SetPropAsTextByName(column->GetPropName(),
                                      text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2));
            return true;
        default:
            return false;
    }
}

bool TARU_YKYJ_TaxItemManager::TrySetTextByColumn(IARU_YKYJ_TaxItem* item, int index, const std::string& text,
                                                  std::string& failure) {
    try {
        if (!item || index < 0 || index >= FColumnInfos->Count()) return true;
        IPtr<IColumnInfo> c = FColumnInfos->GetItem(index);
        if (!item->HasProp(c->GetPropName())) return true;
        if (!DoSetTextByColumn(item, c.get(), text)) item->SetPropAsTextByName(c->GetPropName(), text);
        return true;
    } catch (const std::exception& e) {
        failure = e.what();
        return false;
    }
}

// A date column takes "yyyy-mm-dd" and "yyyymmdd"; what a property does not
// take is refused in the clerk's words, on the cell's own column.
void TARU_YKYJ_TaxItemManager::SetCellText(IARU_YKYJ_TaxItem* item, IColumnInfo* column, const std::string& text,
                                           const std::string& sdyf) {
    std::string refusal;
    if (!SetImportedCell(*item, *column, text, sdyf, [&] { return DoSetTextByColumn(item, column, text); },
                         refusal))
        throw Exception(refusal);
}

bool TARU_YKYJ_TaxItemManager::TrySetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption,
                                                   const std::string& text, std::string& failure) {
    return caption.empty() || TrySetTextByColumn(item, FColumnInfos->IndexOfCaption(caption), text, failure);
}

bool TARU_YKYJ_TaxItemManager::TrySetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName,
                                                    const std::string& text, std::string& failure) {
    return propName.empty() || TrySetTextByColumn(item, FColumnInfos->IndexOfPropName(propName), text, failure);
}

// ===== Lists, conditions, new records ====================================================

IPtr<IARU_YKYJ_TaxItems> TARU_YKYJ_TaxItemManager::GetTaxItems() {
    IPtr<IARU_YKYJ_TaxItems> source = Supports<IARU_YKYJ_TaxItems>(FPageInfo->GetSource());
    return source ? source : FAllItems;
}

IPtr<IARU_YKYJ_TaxItems> TARU_YKYJ_TaxItemManager::GetPageItems() {
    if (FPageInfo->GetSource()) FPageInfo->RebuildPage();
    return FPageItems;
}

IPtr<IARU_YKYJ_TaxItems> TARU_YKYJ_TaxItemManager::NewTaxItems() {
    IPtr<TARU_YKYJ_TaxItems> list = NewTaxItemList();
    list->SetText(GetTableName());
    return list;
}

IPtr<IARU_YKYJ_TaxItems> TARU_YKYJ_TaxItemManager::NewWalkedTaxItems() {
    IPtr<TARU_YKYJ_TaxItems> list = NewTaxItemList();
    list->SetText(GetTableName());
    list->SetIndexed(false);
    return list;
}

IPtr<IExportInfo> TARU_YKYJ_TaxItemManager::NewExportInfo() {
    IPtr<IExportInfo> info = CreateExportInfo();
    if (info) info->SetItems(NewTaxItemList().get());
    return info;
}

IPtr<IARU_YKYJ_TaxQueryCondition> TARU_YKYJ_TaxItemManager::NewQueryCondition() {
    IPtr<TARU_YKYJ_TaxQueryCondition> c = New<TARU_YKYJ_TaxQueryCondition>();
    c->SetQSRQ(TDateTime(kEmptyDate));
    c->SetZZRQ(TDateTime(kEmptyDate));
    c->SetSDXM("");
    return c;
}

int TARU_YKYJ_TaxItemManager::DoNewTaxItem(IPtr<IARU_YKYJ_TaxItem>& item, const std::string& sdxm) {
    FErrorInfo->Clear();
    item = nullptr;
    if (!SupportsSDXM(sdxm) || !FRecordClass) {
        FErrorInfo->SetError(1, Format("不支持的所得项目类型[%s]！", {sdxm}));
        return -1;
    }
    item = FRecordClass();
    const std::string sdyf = DeclareSDYF();
    item->SetKJYWRID(AgentID());
    item->SetSDXM(sdxm);
    item->SetSDYF(sdyf);
    item->SetKJYF(TaxItemEnv().BusinessKJYF());
    item->SetOnGetNsr(&FindTaxItemNsr);
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    item->SetQSRQ(TDate(funcs->MonthFirstDay(sdyf)));
    item->SetZZRQ(TDate(funcs->MonthLastDay(sdyf)));
    if (FNewItemTag.empty()) {
        funcs->SetParamValue(FNewItemTag, kTagState, "1");
        funcs->SetParamValue(FNewItemTag, kTagEditState, "0");
    }
    item->SetTag(FNewItemTag);
    item->SetGXBZ(1);
    return 0;
}

int TARU_YKYJ_TaxItemManager::NewTaxItem(IPtr<IARU_YKYJ_TaxItem>& item, const std::string& sdxm) {
    try {
        if (DoNewTaxItem(item, sdxm) != 0) return -1;
        if (!FSingleRowPerPerson) item->SetWYID(NewMarkedWYID());
        return 0;
    } catch (const std::exception& e) {
        item = nullptr;
        return Failed("TARU_YKYJ_TaxItemManager.NewTaxItem", e);
    }
}

// ===== Summary values ======================================================================

void TARU_YKYJ_TaxItemManager::RefreshSBCB() {
    if (FSBCBRow && !FSBCBDirty) return;
    IPtr<IARU_YKYJ_SBCBItem> row;
    if (ARU_YKYJ_SBCBManager()->GetSBCBItem(row, DeclareSDYF(), FSDXM) == 0) {
        FSBCBRow = row;
        FSBCBDirty = false;
    }
}

#define KV_SBCB_VALUE(Type, Name)                                                  \
    Type TARU_YKYJ_TaxItemManager::Get##Name() {                                   \
        try {                                                                      \
            RefreshSBCB();                                                         \
            return FSBCBRow ? FSBCBRow->Get##Name() : Type();                      \
        } catch (const std::exception& e) {                                        \
            Failed("TARU_YKYJ_TaxItemManager.Get" #Name, e);                       \
            return Type();                                                         \
        }                                                                          \
    }
KV_SBCB_VALUE(int, SBRS)
KV_SBCB_VALUE(int, SBRC)
KV_SBCB_VALUE(Currency, SRE)
KV_SBCB_VALUE(Currency, MSSD)
KV_SBCB_VALUE(Currency, KCJJCHJ)
#undef KV_SBCB_VALUE

// ===== Clearing ===========================================================================

void TARU_YKYJ_TaxItemManager::ClearQuery() {
    if (!FInitialized) return;
    FQueryCondition->ResetCondition(false);
    if (FAllItems) FAllItems->Clear();
    FPageItems->Clear();
    FPageInfo->GotoPage(1);
}

int TARU_YKYJ_TaxItemManager::ClearMemItems() {
    try {
        if (IPtr<IItems> source = FPageInfo->GetSource(); source && source->GetCount() > 0) source->Clear();
        if (IPtr<IItems> page = FPageInfo->GetPageItems(); page && page->GetCount() > 0) page->Clear();
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.ClearMemItems", e);
    }
}

int TARU_YKYJ_TaxItemManager::VerifyObject(IARU_YKYJ_TaxItem* item, std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.VerifyObject");
    try {
        if (!FInitialized && Init() != 0) return -1;
        if (!item) return -1;
        return item->Verify(rowId) == -1 ? -1 : 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.VerifyObject", e);
    }
}

int TARU_YKYJ_TaxItemManager::GetSDXMListText(std::string& text, bool quoted) {
    text = quoted ? QuotedSQL(FSDXM) : FSDXM;
    return 1;
}

}  // namespace kv
