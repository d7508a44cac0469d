// The framework unit every module carries: the plug-in protocol and the
// registration of service classes, the tracing helpers, the business object
// base with generic property access, and the date and SQL text helpers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "f_Interface.h"
#include "f_ServiceIntf.h"
#include "f_SysUtils.h"

namespace kv {

class TBusinessObject;

// ===== Plug-in protocol and service-class registration =====================

using TServiceProc = void (*)();

// Appends a procedure unless it is nil or already listed.
void AddServiceInitProc(TServiceProc proc);
void AddServiceFinalProc(TServiceProc proc);
std::vector<TServiceProc>& GetServiceInitProcs();
std::vector<TServiceProc>& GetServiceFinalProcs();

void RegisterServiceClass(const TGUID& iid, TClass cls);
void RegisterServiceClassByName(const std::string& name, TClass cls);
void UnregisterServiceClass(const TGUID& iid);
void UnregisterServiceClassByName(const std::string& name);
// The module's class list, fetched once from the factory; nil while the
// factory cannot be reached.
IPtr<INamedClassList> GetServiceClassList();

// What the five exports do (PluginExports.cpp forwards to these).
void RunServicesInit(const std::string& params);
void RunServicesFinal();
TClass LookupServiceClass(const std::string& name, std::string& errorText);
void SwapAppHandle(intptr_t handle);
intptr_t SavedAppHandle();

// Registers the classes of one service unit at module load: the init
// procedure registers, the final procedure unregisters.
struct TServiceUnit {
    TServiceUnit(TServiceProc init, TServiceProc final) {
        AddServiceInitProc(init);
        AddServiceFinalProc(final);
    }
};

// ===== Tracing and logging helpers =========================================

void LogDebug(const std::string& msg, const std::string& category = "", int level = 0);
void LogDebugFmt(std::string_view fmt, TVarRecs args, const std::string& category = "", int level = 0);
void LogEnter(const std::string& name, const std::string& category = "");
void LogLeave(const std::string& name, const std::string& category = "");
void LogSQLError(const std::string& sql, const std::string& msg, const std::string& category = "", int level = 0);
void LogErrorFmt(std::string_view fmt, TVarRecs args, const std::string& category = "", int level = 0);
// "[Class.Method]" followed by the message, the convention of handled exceptions.
void LogMethodError(const char* method, const std::exception& e);

// True while a debugger takes the traces of entries and exits.
bool LogTracing();

// Traces entry and exit of a method under "Class.Method". Scopes sit on the
// hot paths (a row's calculation, a row's check): while no debugger takes
// traces a scope costs one look at the sink and copies nothing.
class TLogScope {
public:
    // The name is copied when traced: callers often pass the text of a
    // temporary string.
    explicit TLogScope(std::string_view name) : traced_(LogTracing()) {
        if (!traced_) return;
        name_ = name;
        LogEnter(name_);
    }
    ~TLogScope() {
        if (traced_) LogLeave(name_);
    }
    TLogScope(const TLogScope&) = delete;
    TLogScope& operator=(const TLogScope&) = delete;

private:
    bool traced_;
    std::string name_;
};
#define KV_TRACE_CAT2(a, b) a##b
#define KV_TRACE_CAT(a, b) KV_TRACE_CAT2(a, b)
#define KV_TRACE(name) ::kv::TLogScope KV_TRACE_CAT(kvTrace_, __LINE__)(name)

// ===== Business object base ================================================

enum class TBusinessPropKind : int {
    Integer = 0,
    Text = 1,
    Float = 2,
    Currency = 3,
    Date = 4,
    Time = 5,
    DateTime = 6,
    Enumeration = 8,
    Set = 9,
    Object = 10,
    Method = 11,
    Array = 12,
    Variant = 13,
    Record = 14,
    Interface = 15,
    Int64 = 16,
    DynArray = 17,
    Unknown = 255,
};

// Value kinds of published properties.
enum class TTypeKind {
    Integer, Int64, Char, Enumeration, Float, String, WChar, WString, Set,
    Class, Method, Variant, Array, Record, Interface, DynArray, Unknown
};

// Values of an enumeration type, by ordinal.
struct TEnumInfo {
    std::string TypeName;
    std::vector<std::string> Names;
};
const TEnumInfo& BooleanEnumInfo();

// A property value in transit (AssignFrom across modules, generic code).
struct TVariant {
    enum class Type { Empty, Int, Float, Curr, Date, Str, Bool } VType = Type::Empty;
    int64_t I = 0;
    double D = 0;
    Currency C;
    std::string S;
    bool B = false;
    std::string ToText() const;
};

// The kind of a failure to set a property, raised again by the caller.
enum class TPropErrorKind { None, Range, Convert, Other };
struct TPropError {
    TPropErrorKind Kind = TPropErrorKind::None;
    std::string Message;
};
[[noreturn]] void RaisePropError(const TPropError& e);

struct IBusinessObject : virtual IInterface {
    KV_DECLARE_IID("{925E9B5F-73A0-40C5-BA2A-36DFC8282801}");
    virtual std::string GetObjectTag() = 0;
    virtual int GetRefCount() = 0;
    virtual TBusinessPropKind GetPropKind(int index) = 0;
    // -1 when absent.
    virtual int GetPropKindByName(const std::string& name) = 0;
    virtual int GetPropCount() = 0;
    virtual std::string GetPropName(int index) = 0;
    virtual std::string GetPropAsText(int index) = 0;
    virtual std::string GetPropAsTextByName(const std::string& name) = 0;
    virtual void SetObjectTag(const std::string& tag) = 0;
    // A failed conversion comes back as a value: an exception never leaves
    // the object's module. SetPropAsText below raises it in the caller's.
    virtual bool TrySetPropAsText(int index, const std::string& text, TPropError* error) = 0;
    virtual bool TrySetPropAsTextByName(const std::string& name, const std::string& text, TPropError* error) = 0;
    // The implementing object; meaningful only inside its own module.
    virtual TBusinessObject* GetObject() = 0;
    virtual bool TryAssignFrom(IBusinessObject* source, TPropError* error) = 0;
    virtual void ClearValues() = 0;
    virtual bool HasProp(const std::string& name) = 0;
    virtual int IndexOfProp(const std::string& name) = 0;
    // The value of a property for generic copying; false for kinds without one.
    virtual bool GetPropValue(int index, TVariant& out) = 0;

    // Raise the conversion failure in the caller's module.
    void SetPropAsText(int index, const std::string& text) {
        TPropError e;
        if (!TrySetPropAsText(index, text, &e)) RaisePropError(e);
    }
    void SetPropAsTextByName(const std::string& name, const std::string& text) {
        TPropError e;
        if (!TrySetPropAsTextByName(name, text, &e)) RaisePropError(e);
    }
    void AssignFrom(IBusinessObject* source) {
        TPropError e;
        if (!TryAssignFrom(source, &e)) RaisePropError(e);
    }
};

// Typed access to one property of objects of one class.
class TPropAccessor {
public:
    virtual ~TPropAccessor() = default;
    virtual bool CanWrite() const = 0;
    virtual int64_t GetInt(const TBusinessObject*) const { return 0; }
    virtual void SetInt(TBusinessObject*, int64_t) const {}
    virtual double GetFloat(const TBusinessObject*) const { return 0; }
    virtual void SetFloat(TBusinessObject*, double) const {}
    virtual Currency GetCurr(const TBusinessObject*) const { return {}; }
    virtual void SetCurr(TBusinessObject*, Currency) const {}
    virtual std::string GetStr(const TBusinessObject*) const { return {}; }
    virtual void SetStr(TBusinessObject*, const std::string&) const {}
    virtual TBusinessObject* GetObj(const TBusinessObject*) const { return nullptr; }
    virtual IPtr<IBusinessObject> GetIntf(const TBusinessObject*) const { return nullptr; }
    // The business object a part kept in a field of the owner is, without a
    // reference of its own (a cell's text asks it of every row); for a part
    // not made yet (TPartField), the empty part it stands for, to be read
    // only; nil where the property makes its part on request, the caller
    // then takes GetIntf.
    virtual TBusinessObject* PeekObj(const TBusinessObject*) const { return nullptr; }
    // Whether the part of a TPartField is not made yet: a write of what
    // PeekObj reads already may leave it so.
    virtual bool Absent(const TBusinessObject*) const { return false; }
    // Where the value is kept in o, for a property read straight from a
    // field; nil where a getter makes it.
    virtual const void* FieldAddress(const TBusinessObject*) const { return nullptr; }
};

struct TPropInfo {
    std::string Name;
    TTypeKind Kind = TTypeKind::Unknown;
    std::string TypeName;  // Currency, TDate, TTime, TDateTime, Double, Boolean, …
    int64_t MinValue = 0, MaxValue = 0;
    const TEnumInfo* Enum = nullptr;  // enumerations and sets
    std::unique_ptr<TPropAccessor> Access;
    TBusinessPropKind PropKind = TBusinessPropKind::Unknown;
    bool IsCurrency = false;  // stored as Currency rather than double
};

// The published properties of one class, ancestors first; built once per
// class and shared by every object of it.
class TPropTable {
public:
    std::string ClassName;
    std::vector<TPropInfo> Props;

    int IndexOf(const std::string& name) const;  // letter case ignored, -1 when absent
    void Finish();                                // builds the name index

private:
    std::unordered_map<std::string, int> byUpperName_;
};

template <class C>
class TPropBuilder;

class TBusinessObject : public virtual IBusinessObject {
public:
    TBusinessObject();
    virtual ~TBusinessObject();
    TBusinessObject(const TBusinessObject&) = delete;
    TBusinessObject& operator=(const TBusinessObject&) = delete;

    // IInterface
    int QueryInterface(const TGUID& iid, void** out) override;
    int AddRef() override;
    int Release() override;

    // IBusinessObject
    std::string GetObjectTag() override;
    int GetRefCount() override { return refCount_.load(); }
    TBusinessPropKind GetPropKind(int index) override;
    int GetPropKindByName(const std::string& name) override;
    int GetPropCount() override;
    std::string GetPropName(int index) override;
    std::string GetPropAsText(int index) override;
    std::string GetPropAsTextByName(const std::string& name) override;
    void SetObjectTag(const std::string& tag) override;
    bool TrySetPropAsText(int index, const std::string& text, TPropError* error) override;
    bool TrySetPropAsTextByName(const std::string& name, const std::string& text, TPropError* error) override;
    TBusinessObject* GetObject() override { return this; }
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;
    void ClearValues() override;
    bool HasProp(const std::string& name) override;
    int IndexOfProp(const std::string& name) override;
    bool GetPropValue(int index, TVariant& out) override;

    using IBusinessObject::AssignFrom;
    using IBusinessObject::SetPropAsText;
    using IBusinessObject::SetPropAsTextByName;

    void SetRefCountTrace(bool on) { traceRefCount_ = on; }
    // A part owners stand on (TPartField): read by them all, written by
    // none; an owner that writes makes a part of its own first.
    bool StoodOn() const { return stoodOn_; }
    void SetStoodOn() { stoodOn_ = true; }
    const TPropTable& Props() const { return GetClassProps(); }

    // The class's own table; every class that publishes overrides it
    // through KV_BUSINESS_CLASS.
    static const TPropTable& ClassProps();
    virtual const TPropTable& GetClassProps() const { return ClassProps(); }
    static void PublishProps(TPropBuilder<TBusinessObject>&) {}

protected:
    // Sets one property from text; raises on failure (the message names the
    // class and property).
    virtual void SetPropInfoAsText(const TPropInfo& prop, const std::string& text);

private:
    std::atomic<int> refCount_{1};
    bool traceRefCount_ = false;
    // Few objects carry a tag, and lists hold records (and their parts) by
    // the hundred thousand: a tag is held in a table of the process, by
    // the object, only while this is set.
    bool tagged_ = false;
    bool stoodOn_ = false;
};

// The empty part of a TPartField that is the same for every owner: a new
// T, made once for the process and never written.
template <class T>
struct TNewPart {
    static const T& Part() {
        static const IPtr<T> empty = New<T>();
        return *empty;
    }
    const T& Read() const { return Part(); }
    IPtr<T> Make() const { return New<T>(); }
};

// The empty part of a TPartField that is a part owners stand on together
// until one writes (the field holds it, with a reference, in its own word),
// or the process's new part while the field stands on none. Copy gives the
// part of its own that an owner writes: the amounts it stood on.
template <class T, IPtr<T> (*Copy)(const T&)>
struct TStandOn {};

// A part of an owner that is made only when first asked for: lists hold
// records by the hundred thousand, and most of their parts stay empty.
// While there is none the owner's rules read the empty part Empty gives
// (Read: never written; Make: a new part holding what it holds); anything
// that may write takes Edit or Get, which make it. Published with
// TPropBuilder::ReadOnly.
template <class T, class Empty = TNewPart<T>>
class TPartField {
public:
    TPartField() = default;
    explicit TPartField(Empty empty) : empty_(std::move(empty)) {}
    TPartField(const TPartField&) = delete;
    TPartField& operator=(const TPartField&) = delete;

    bool Made() const { return static_cast<bool>(part_); }
    const T& Read() const { return part_ ? *part_ : empty_.Read(); }
    T& Edit() { return *Get(); }
    const IPtr<T>& Get() {
        if (!part_) part_ = empty_.Make();
        return part_;
    }

private:
    IPtr<T> part_;
    [[no_unique_address]] Empty empty_;
};

// The same, standing on a part shared with other owners (TStandOn): the
// field's one word is the part stood on or its own, told apart by the
// part's StoodOn.
template <class T, IPtr<T> (*Copy)(const T&)>
class TPartField<T, TStandOn<T, Copy>> {
public:
    TPartField() = default;
    explicit TPartField(IPtr<T> stood) { StandOn(std::move(stood)); }
    TPartField(const TPartField&) = delete;
    TPartField& operator=(const TPartField&) = delete;

    bool Made() const { return part_ && !part_->StoodOn(); }
    const T& Read() const { return part_ ? *part_ : TNewPart<T>::Part(); }
    T& Edit() { return *Get(); }
    const IPtr<T>& Get() {
        if (!Made()) part_ = part_ ? Copy(*part_) : New<T>();
        return part_;
    }
    // The field stands on part from now on (nil: on the process's new
    // part), which no owner writes again; the field's own part goes.
    void StandOn(IPtr<T> part) {
        if (part) part->SetStoodOn();
        part_ = std::move(part);
    }

private:
    IPtr<T> part_;
};

// The text GetPropAsText gives of a property of the object's own table,
// for a reader that found the property once for the class.
std::string PropValueText(const TBusinessObject& object, const TPropInfo& prop);

// Declares the class's property table; pairs with KV_PUBLISH in the .cpp.
#define KV_BUSINESS_CLASS(Class, Base)                                                  \
public:                                                                                 \
    using inherited = Base;                                                             \
    static const ::kv::TPropTable& ClassProps();                                        \
    const ::kv::TPropTable& GetClassProps() const override { return ClassProps(); }     \
    static void PublishProps(::kv::TPropBuilder<Class>& p);                             \
    static constexpr const char* ClassNameText = #Class;

// Defines the table of Class: the body publishes with p.Prop(...).
#define KV_PUBLISH(Class)                                                               \
    const ::kv::TPropTable& Class::ClassProps() {                                       \
        static const ::kv::TPropTable table =                                           \
            ::kv::TPropBuilder<Class>::Build(#Class, Class::inherited::ClassProps());   \
        return table;                                                                   \
    }                                                                                   \
    void Class::PublishProps([[maybe_unused]] ::kv::TPropBuilder<Class>& p)

// Makes Class creatable by the host through the class list.
#define KV_SERVICE_CLASS(Class)                                                         \
    static ::kv::TClass ClassRef() {                                                    \
        static const ::kv::TServiceClassRec rec{#Class, []() -> ::kv::IInterface* {     \
                                                    return static_cast<::kv::IBusinessObject*>(new Class()); }}; \
        return &rec;                                                                    \
    }

// Subrange of an integer property (an ordinal type with limits).
struct TIntRange {
    int64_t Min, Max;
};
// A set of an enumeration, stored as a bit mask of ordinals.
struct TSetMask {
    uint32_t Bits = 0;
};

namespace detail {

template <class T>
struct PropTraits;

#define KV_INT_TRAITS(T, K)                                                             \
    template <>                                                                         \
    struct PropTraits<T> {                                                              \
        static constexpr TTypeKind Kind = K;                                            \
        static const char* Name() { return #T; }                                        \
    };
KV_INT_TRAITS(int32_t, TTypeKind::Integer)
KV_INT_TRAITS(int64_t, TTypeKind::Int64)
#undef KV_INT_TRAITS

template <class C, class T>
T ReadField(const TBusinessObject* o, T C::*f) {
    return static_cast<const C*>(o)->*f;
}

// Accessor over a field or over a getter/setter pair of class C with value
// type T. A field is also read in place: the generic readers (a grid's cell
// texts, the sorts) skip the getter's call.
template <class C, class T>
class TAccessor final : public TPropAccessor {
public:
    using Getter = std::function<T(const C&)>;
    using Setter = std::function<void(C&, const T&)>;
    using Field = T C::*;
    TAccessor(Getter g, Setter s, Field field = nullptr) : get_(std::move(g)), set_(std::move(s)), field_(field) {}
    bool CanWrite() const override { return static_cast<bool>(set_); }

    int64_t GetInt(const TBusinessObject* o) const override {
        if constexpr (std::is_same_v<T, TSetMask>) return Get(o).Bits;
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return static_cast<int64_t>(Get(o));
        else return 0;
    }
    void SetInt(TBusinessObject* o, int64_t v) const override {
        if constexpr (std::is_same_v<T, TSetMask>) set_(Self(o), TSetMask{uint32_t(v)});
        else if constexpr (std::is_same_v<T, bool>) set_(Self(o), v != 0);
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) set_(Self(o), static_cast<T>(v));
    }
    double GetFloat(const TBusinessObject* o) const override {
        if constexpr (std::is_same_v<T, double>) return Get(o);
        else if constexpr (std::is_base_of_v<TDateTime, T>) return Get(o).Value;
        else if constexpr (std::is_same_v<T, Currency>) return Get(o).ToDouble();
        else return 0;
    }
    void SetFloat(TBusinessObject* o, double v) const override {
        if constexpr (std::is_same_v<T, double>) set_(Self(o), v);
        else if constexpr (std::is_base_of_v<TDateTime, T>) set_(Self(o), T(v));
        else if constexpr (std::is_same_v<T, Currency>) set_(Self(o), Currency::FromDouble(v));
    }
    Currency GetCurr(const TBusinessObject* o) const override {
        if constexpr (std::is_same_v<T, Currency>) return Get(o);
        else if constexpr (std::is_same_v<T, double>) return Currency::FromDouble(Get(o));
        else return {};
    }
    void SetCurr(TBusinessObject* o, Currency v) const override {
        if constexpr (std::is_same_v<T, Currency>) set_(Self(o), v);
        else if constexpr (std::is_same_v<T, double>) set_(Self(o), v.ToDouble());
    }
    std::string GetStr(const TBusinessObject* o) const override {
        if constexpr (std::is_same_v<T, std::string>) return Get(o);
        else return {};
    }
    void SetStr(TBusinessObject* o, const std::string& v) const override {
        if constexpr (std::is_same_v<T, std::string>) set_(Self(o), v);
    }
    TBusinessObject* GetObj(const TBusinessObject* o) const override {
        if constexpr (std::is_pointer_v<T>) return Get(o);
        else return nullptr;
    }
    IPtr<IBusinessObject> GetIntf(const TBusinessObject* o) const override {
        if constexpr (IsIPtr<T>::value) {
            auto p = Get(o);
            return Supports<IBusinessObject>(p.get());
        } else {
            return nullptr;
        }
    }
    const void* FieldAddress(const TBusinessObject* o) const override {
        return field_ ? &(Self(o).*field_) : nullptr;
    }
    TBusinessObject* PeekObj(const TBusinessObject* o) const override {
        if constexpr (IsIPtr<T>::value) {
            if constexpr (std::is_base_of_v<TBusinessObject, typename IsIPtr<T>::Element>)
                if (field_) return (Self(o).*field_).get();
        }
        return nullptr;
    }

private:
    template <class X>
    struct IsIPtr : std::false_type {};
    template <class X>
    struct IsIPtr<IPtr<X>> : std::true_type {
        using Element = X;
    };
    static const C& Self(const TBusinessObject* o) { return *static_cast<const C*>(o); }
    static C& Self(TBusinessObject* o) { return *static_cast<C*>(o); }
    T Get(const TBusinessObject* o) const { return field_ ? Self(o).*field_ : get_(Self(o)); }
    Getter get_;
    Setter set_;
    Field field_;
};

// A part kept in a TPartField, published read-only: GetIntf makes it
// (whoever holds a reference may write it), PeekObj reads it or, while
// there is none, the empty part.
template <class C, class T, class E>
class TPartAccessor final : public TPropAccessor {
public:
    explicit TPartAccessor(TPartField<T, E> C::*field) : field_(field) {}
    bool CanWrite() const override { return false; }
    IPtr<IBusinessObject> GetIntf(const TBusinessObject* o) const override {
        return Supports<IBusinessObject>(Field(o).Get().get());
    }
    TBusinessObject* PeekObj(const TBusinessObject* o) const override {
        return const_cast<T*>(&Field(o).Read());
    }
    bool Absent(const TBusinessObject* o) const override { return !Field(o).Made(); }

private:
    // A part is made on a read as a property's value: the owner is not
    // changed by it in any value it answers.
    TPartField<T, E>& Field(const TBusinessObject* o) const {
        return const_cast<C*>(static_cast<const C*>(o))->*field_;
    }
    TPartField<T, E> C::*field_;
};

template <class T>
struct IsIPtrT : std::false_type {};
template <class X>
struct IsIPtrT<IPtr<X>> : std::true_type {};

// Fills kind, type name and limits of a property from its C++ value type.
template <class T>
void Describe(TPropInfo& p) {
    if constexpr (std::is_same_v<T, bool>) {
        p.Kind = TTypeKind::Enumeration;
        p.TypeName = "Boolean";
        p.Enum = &BooleanEnumInfo();
        p.MinValue = 0;
        p.MaxValue = 1;
    } else if constexpr (std::is_enum_v<T>) {
        p.Kind = TTypeKind::Enumeration;  // names come from .Enum(...)
    } else if constexpr (std::is_same_v<T, int32_t>) {
        p.Kind = TTypeKind::Integer;
        p.TypeName = "Integer";
        p.MinValue = INT32_MIN;
        p.MaxValue = INT32_MAX;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        p.Kind = TTypeKind::Int64;
        p.TypeName = "Int64";
        p.MinValue = INT64_MIN;
        p.MaxValue = INT64_MAX;
    } else if constexpr (std::is_same_v<T, double>) {
        p.Kind = TTypeKind::Float;
        p.TypeName = "Double";
    } else if constexpr (std::is_same_v<T, Currency>) {
        p.Kind = TTypeKind::Float;
        p.TypeName = "Currency";
        p.IsCurrency = true;
    } else if constexpr (std::is_same_v<T, TDate>) {
        p.Kind = TTypeKind::Float;
        p.TypeName = "TDate";
    } else if constexpr (std::is_same_v<T, TTime>) {
        p.Kind = TTypeKind::Float;
        p.TypeName = "TTime";
    } else if constexpr (std::is_same_v<T, TDateTime>) {
        p.Kind = TTypeKind::Float;
        p.TypeName = "TDateTime";
    } else if constexpr (std::is_same_v<T, std::string>) {
        p.Kind = TTypeKind::WString;
        p.TypeName = "WideString";
    } else if constexpr (std::is_same_v<T, TSetMask>) {
        p.Kind = TTypeKind::Set;
    } else if constexpr (std::is_pointer_v<T>) {
        p.Kind = TTypeKind::Class;
    } else if constexpr (IsIPtrT<T>::value) {
        p.Kind = TTypeKind::Interface;
    } else {
        static_assert(sizeof(T) == 0, "unsupported published property type");
    }
}

TBusinessPropKind CoarseKind(const TPropInfo& p);

}  // namespace detail

// Publishes the properties of class C in declaration order.
template <class C>
class TPropBuilder {
public:
    class TPropRef {
    public:
        explicit TPropRef(TPropInfo& p) : p_(p) {}
        TPropRef& Range(int64_t min, int64_t max) {
            p_.MinValue = min;
            p_.MaxValue = max;
            return *this;
        }
        TPropRef& Enum(const TEnumInfo& e) {
            p_.Enum = &e;
            p_.TypeName = e.TypeName;
            p_.MinValue = 0;
            p_.MaxValue = int64_t(e.Names.size()) - 1;
            return *this;
        }

    private:
        TPropInfo& p_;
    };

    // A field, read and written directly.
    template <class T>
    TPropRef Prop(const char* name, T C::*field) {
        return Add<T>(
            name, [field](const C& c) { return c.*field; }, [field](C& c, const T& v) { c.*field = v; }, field);
    }
    // A field read directly and written through a setter of the object
    // (one that counts its writes, say).
    template <class T, class B>
    TPropRef Prop(const char* name, T C::*field, void (B::*setter)(const T&)) {
        return Add<T>(
            name, [field](const C& c) { return c.*field; }, [setter](C& c, const T& v) { (c.*setter)(v); }, field);
    }
    // A read-only field.
    template <class T>
    TPropRef ReadOnly(const char* name, T C::*field) {
        return Add<T>(name, [field](const C& c) { return c.*field; }, nullptr, field);
    }
    // A part made when first asked for, published as a field of kind
    // Interface like a part kept in an IPtr.
    template <class T, class E>
    TPropRef ReadOnly(const char* name, TPartField<T, E> C::*field) {
        TPropInfo& p = t_.Props.emplace_back();
        p.Name = name;
        detail::Describe<IPtr<T>>(p);
        p.Access = std::make_unique<detail::TPartAccessor<C, T, E>>(field);
        return TPropRef(p);
    }
    // A getter with an optional setter.
    template <class T, class S = std::nullptr_t>
    TPropRef Prop(const char* name, T (C::*getter)() const, S setter = nullptr) {
        using V = std::remove_cv_t<std::remove_reference_t<T>>;
        typename detail::TAccessor<C, V>::Setter set;
        if constexpr (!std::is_same_v<S, std::nullptr_t>) set = [setter](C& c, const V& v) { (c.*setter)(v); };
        return Add<V>(name, [getter](const C& c) -> V { return (c.*getter)(); }, std::move(set));
    }

    // Read (and written, when a setter is given) through functions of the
    // object: tables of properties built in a loop, and setters that
    // announce their changes.
    template <class T>
    TPropRef Func(const char* name, std::function<T(const C&)> getter,
                  std::function<void(C&, const T&)> setter = nullptr) {
        return Add<T>(name, std::move(getter), std::move(setter));
    }

    static TPropTable Build(const char* className, const TPropTable& parent) {
        TPropTable t;
        t.ClassName = className;
        for (const TPropInfo& p : parent.Props) t.Props.push_back(CopyInfo(p));
        TPropBuilder<C> b(t);
        C::PublishProps(b);
        for (TPropInfo& p : t.Props) p.PropKind = detail::CoarseKind(p);
        t.Finish();
        return t;
    }

private:
    explicit TPropBuilder(TPropTable& t) : t_(t) {}
    template <class T>
    TPropRef Add(const char* name, typename detail::TAccessor<C, T>::Getter g,
                 typename detail::TAccessor<C, T>::Setter s, T C::*field = nullptr) {
        TPropInfo& p = t_.Props.emplace_back();
        p.Name = name;
        detail::Describe<T>(p);
        p.Access = std::make_unique<detail::TAccessor<C, T>>(std::move(g), std::move(s), field);
        return TPropRef(p);
    }
    // Inherited properties keep their accessors: a derived object is its base.
    static TPropInfo CopyInfo(const TPropInfo& p);
    TPropTable& t_;
};

template <class C>
TPropInfo TPropBuilder<C>::CopyInfo(const TPropInfo& p) {
    TPropInfo q;
    q.Name = p.Name;
    q.Kind = p.Kind;
    q.TypeName = p.TypeName;
    q.MinValue = p.MinValue;
    q.MaxValue = p.MaxValue;
    q.Enum = p.Enum;
    q.PropKind = p.PropKind;
    q.IsCurrency = p.IsCurrency;
    // The parent table outlives every derived one (function-local statics
    // built parent first), so the derived entry borrows the accessor.
    struct Borrowed final : TPropAccessor {
        const TPropAccessor* a;
        explicit Borrowed(const TPropAccessor* x) : a(x) {}
        bool CanWrite() const override { return a->CanWrite(); }
        int64_t GetInt(const TBusinessObject* o) const override { return a->GetInt(o); }
        void SetInt(TBusinessObject* o, int64_t v) const override { a->SetInt(o, v); }
        double GetFloat(const TBusinessObject* o) const override { return a->GetFloat(o); }
        void SetFloat(TBusinessObject* o, double v) const override { a->SetFloat(o, v); }
        Currency GetCurr(const TBusinessObject* o) const override { return a->GetCurr(o); }
        void SetCurr(TBusinessObject* o, Currency v) const override { a->SetCurr(o, v); }
        std::string GetStr(const TBusinessObject* o) const override { return a->GetStr(o); }
        void SetStr(TBusinessObject* o, const std::string& v) const override { a->SetStr(o, v); }
        TBusinessObject* GetObj(const TBusinessObject* o) const override { return a->GetObj(o); }
        IPtr<IBusinessObject> GetIntf(const TBusinessObject* o) const override { return a->GetIntf(o); }
        TBusinessObject* PeekObj(const TBusinessObject* o) const override { return a->PeekObj(o); }
        bool Absent(const TBusinessObject* o) const override { return a->Absent(o); }
    };
    q.Access = std::make_unique<Borrowed>(p.Access.get());
    return q;
}

// ===== Date parsing, SQL text formatting and small helpers =================

// The module's date and time settings: separators "-" and ":", short date
// "yyyy-m-d", long date "yyyy-mm-dd", short time "hh:nn:ss", no AM/PM.
const TFormatSettings& ModuleFormatSettings();

TDateTime StrToDateTimeEx(const std::string& text);  // raises EConvertError
TDate StrToDateEx(const std::string& text);
TTime StrToTimeEx(const std::string& text);
TDateTime StrToDateTimeDefEx(const std::string& text, TDateTime def);
// A date as the database stores it, "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss",
// read at once; false for any other text or a day that does not exist.
bool TryReadStoredDate(const std::string& text, TDateTime& out);

// SQL text: %d, %f (always "." as decimal point), %s unchanged, and the quote
// tag (%q, any letter case) giving a quoted SQL literal with quotes doubled.
std::string FormatSQL(std::string_view fmt, TVarRecs args, std::string_view quoteTag = "%q");
// "?, ?, …": count parameter marks for a bound list such as IN (…).
std::string SQLParamMarks(size_t count);
// A quoted SQL string literal.
std::string QuotedSQL(std::string_view text);
// A quoted SQL identifier (table or column name): "name" with inner " doubled.
std::string QuotedSQLName(std::string_view name);
// The text between two quotes, each quote inside it doubled; an empty quote
// leaves the text as it is.
std::string QuotedWith(std::string_view text, std::string_view quote);

// Ties the life of a plain object to an interface reference.
struct ILocalVarObject : virtual IInterface {
    KV_DECLARE_IID("{DF8CE9D7-266B-457C-BE9E-BAE5208D6B03}");
};
class TLocalVarObject : public TInterfacedObject, public virtual ILocalVarObject {
public:
    explicit TLocalVarObject(std::function<void()> free) : free_(std::move(free)) {}
    ~TLocalVarObject() override {
        if (free_) free_();
    }
    KV_INTERFACES(TInterfacedObject, ILocalVarObject)

private:
    std::function<void()> free_;
};
template <class T>
IPtr<ILocalVarObject> NewLocalVar(T* object, T*& ref) {
    ref = object;
    return IPtr<ILocalVarObject>::Adopt(new TLocalVarObject([object] { delete object; }));
}

// Raise EFileError on failure. A file made here is readable and writable by
// its owner only.
void SaveStringToFile(const std::string& text, const std::string& fileName);
// The same into a file made empty just before for it (a new temporary
// file's), opened without emptying it again.
void SaveStringToNewFile(const std::string& text, const std::string& fileName);
std::string LoadStringFromFile(const std::string& fileName);
// The file emptied or made (owner-only when new) for writing; nullptr with
// errno set when it cannot be.
std::FILE* CreateOwnerOnlyFile(const std::string& fileName);
// The file made (empty) when missing and readable and writable by its owner
// only, before a stream writes it; false when it cannot be.
bool MakeOwnerOnlyFile(const std::string& fileName);
// Appends to the file, made owner-only when new; raises EFileError.
void AppendStringToFile(const std::string& text, const std::string& fileName);
// Makes the missing folders of the path owner-only (0700); false when the
// folder is not there afterwards.
bool ForceOwnerOnlyFolders(const std::string& folder);
// The folder with a trailing "/"; an empty text stays empty.
inline std::string IncludeTrailingPathDelimiter(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace kv
