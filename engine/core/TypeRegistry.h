#pragma once
// Reflection of component and asset classes: their names, their fields by the names the
// game uses, and their operations that scenes may bind. Each class enrols by name at program
// start and is described the first time it is looked up or asked for its type:
//
//   // Door.h:    class Door : public engine::Component { NW_COMPONENT(Door) ... };
//   // Door.cpp:  NW_REGISTER(Door) {
//   //                type.field("isopen", &Door::isopen);
//   //                type.operation("Toggle", &Door::Toggle);
//   //            }

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/ChoiceNames.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// The kind of value an operation takes.
enum class ArgKind { None, Int, Float, Bool, Pointer };

/// A pointer event as handed to pointer-down and pointer-up operations.
struct PointerEvent {
    Vec2 position{0.f};  ///< screen pixels, y up
    int pointerId = 0;
};

/// An argument for an operation.
struct OpArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0.f;
    bool b = false;
    PointerEvent pointer{};
    static OpArg none() { return {}; }
    static OpArg ofInt(int v) { return {.kind = ArgKind::Int, .i = v}; }
    static OpArg ofFloat(float v) { return {.kind = ArgKind::Float, .f = v}; }
    static OpArg ofBool(bool v) { return {.kind = ArgKind::Bool, .b = v}; }
    static OpArg ofPointer(PointerEvent e) { return {.kind = ArgKind::Pointer, .pointer = e}; }
};

/// A bindable operation of a component class.
struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

/// A scene binding of an event (click, value change, pointer, animation event) to an
/// operation of a component, with a fixed argument or the event's own value.
struct Binding {
    Ref<Component> target;
    const OperationInfo* operation = nullptr;
    OpArg argument;              ///< the fixed argument given in the scene
    bool useEventValue = false;  ///< pass the event's value instead of the fixed argument

    /// Calls the operation with the fixed argument; nothing when the target is gone.
    void invoke() const;
    /// Calls the operation with the event's value where the binding asks for it.
    void invoke(const OpArg& eventValue) const;
};

/// Listeners of one event, fired in order.
using EventBindings = std::vector<Binding>;
/// Fires every binding of an event.
void fire(const EventBindings& event);
/// Fires every binding of an event with the event's value.
void fire(const EventBindings& event, const OpArg& eventValue);

/// What a field holds, as the scene loader sees it.
enum class FieldKind {
    Int,
    Float,
    Double,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    Object,
    Component,
    Asset,
    Binding,
    Array,
    Choice
};

/// Description of a field's C++ type.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    std::string name;  ///< readable type name for messages ("int", "list of Label", ...)
    /// Component and Asset fields: does this value fit, and store it.
    std::function<bool(Component*)> acceptsComponent;
    std::function<void(void* field, Component*)> setComponent;
    std::function<bool(const Asset*)> acceptsAsset;
    std::function<void(void* field, std::shared_ptr<Asset>)> setAsset;
    /// Asset fields: the asset held, or null.
    std::function<Asset*(const void* field)> getAsset;
    /// Array fields: element type, resize, element address, size.
    const FieldType* element = nullptr;
    std::function<void(void* field, size_t n)> resize;
    std::function<void*(void* field, size_t i)> at;
    std::function<size_t(const void* field)> size;
    /// Choice fields (enums): the names of the values in order, and a setter by index.
    std::vector<std::string> choices;
    std::function<void(void* field, size_t index)> setChoice;
};

/// One field of a class, by the name the game uses.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void* self)> address;  ///< self is the object as its own class
};

/// A registered class.
struct TypeInfo {
    std::string name;
    bool isAsset = false;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<Asset>()> createAsset;
    std::function<void*(Component*)> componentSelf;  ///< Component* to its own class, as void*
    std::function<void*(Asset*)> assetSelf;
    std::vector<FieldInfo> fields;          ///< in declaration order
    std::vector<OperationInfo> operations;  ///< in declaration order

    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
};

template <class M>
struct FieldTypeOf;

/// The field type description of a C++ type.
template <class M>
const FieldType& fieldTypeOf() {
    static const FieldType t = FieldTypeOf<M>::make();
    return t;
}

#define NW_SIMPLE_FIELD(Cpp, Kind, Name) \
    template <>                          \
    struct FieldTypeOf<Cpp> {            \
        static FieldType make() {        \
            FieldType t;                 \
            t.kind = FieldKind::Kind;    \
            t.name = Name;               \
            return t;                    \
        }                                \
    };
NW_SIMPLE_FIELD(int, Int, "int")
NW_SIMPLE_FIELD(float, Float, "float")
NW_SIMPLE_FIELD(double, Double, "double")
NW_SIMPLE_FIELD(bool, Bool, "bool")
NW_SIMPLE_FIELD(std::string, String, "text")
NW_SIMPLE_FIELD(Vec2, Vec2, "vector2")
NW_SIMPLE_FIELD(Vec3, Vec3, "vector3")
NW_SIMPLE_FIELD(Color, Color, "colour")
NW_SIMPLE_FIELD(ObjectRef, Object, "object")
NW_SIMPLE_FIELD(Binding, Binding, "binding")
#undef NW_SIMPLE_FIELD

template <class T>
struct FieldTypeOf<Ref<T>> {
    static FieldType make() {
        FieldType t;
        t.kind = FieldKind::Component;
        t.name = typeName();
        t.acceptsComponent = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
        t.setComponent = [](void* f, Component* c) {
            *static_cast<Ref<T>*>(f) = Ref<T>(dynamic_cast<T*>(c));
        };
        return t;
    }
    static std::string typeName() {
        if constexpr (requires { T::staticType(); })
            return T::staticType().name;
        else
            return "component";
    }
};

template <class T>
struct FieldTypeOf<std::shared_ptr<T>> {
    static_assert(std::is_base_of_v<Asset, T>, "shared_ptr fields must hold assets");
    static FieldType make() {
        FieldType t;
        t.kind = FieldKind::Asset;
        if constexpr (requires { T::staticType(); })
            t.name = T::staticType().name;
        else
            t.name = "asset";
        t.acceptsAsset = [](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; };
        t.setAsset = [](void* f, std::shared_ptr<Asset> a) {
            *static_cast<std::shared_ptr<T>*>(f) = std::dynamic_pointer_cast<T>(std::move(a));
        };
        t.getAsset = [](const void* f) -> Asset* { return static_cast<const std::shared_ptr<T>*>(f)->get(); };
        return t;
    }
};

/// An enum field: the scene writes one of the names its ChoiceNames gives.
template <class E>
requires std::is_enum_v<E>
struct FieldTypeOf<E> {
    static FieldType make() {
        FieldType t;
        t.kind = FieldKind::Choice;
        for (const char* n : ChoiceNames<E>::names) t.choices.emplace_back(n);
        t.name = "one of";
        for (const std::string& c : t.choices) t.name += " \"" + c + "\"";
        t.setChoice = [](void* f, size_t i) { *static_cast<E*>(f) = static_cast<E>(i); };
        return t;
    }
};

template <class E>
struct FieldTypeOf<std::vector<E>> {
    static FieldType make() {
        FieldType t;
        t.kind = FieldKind::Array;
        t.element = &fieldTypeOf<E>();
        t.name = "list of " + t.element->name;
        t.resize = [](void* f, size_t n) { static_cast<std::vector<E>*>(f)->resize(n); };
        t.at = [](void* f, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(f))[i]; };
        t.size = [](const void* f) { return static_cast<const std::vector<E>*>(f)->size(); };
        return t;
    }
};

/// Builds the description of class T at registration.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Adds a field, in declaration order.
    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        info_.fields.push_back({std::move(name), &fieldTypeOf<M>(),
                                [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); }});
        return *this;
    }
    /// Adds an operation with no argument.
    TypeBuilder& operation(std::string name, void (T::*fn)()) {
        return add(std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { (self(c).*fn)(); });
    }
    /// Adds an operation that takes an integer.
    TypeBuilder& operation(std::string name, void (T::*fn)(int)) {
        return add(std::move(name), ArgKind::Int, [fn](Component& c, const OpArg& a) { (self(c).*fn)(a.i); });
    }
    /// Adds an operation that takes a float.
    TypeBuilder& operation(std::string name, void (T::*fn)(float)) {
        return add(std::move(name), ArgKind::Float,
                   [fn](Component& c, const OpArg& a) { (self(c).*fn)(a.f); });
    }
    /// Adds an operation that takes a bool.
    TypeBuilder& operation(std::string name, void (T::*fn)(bool)) {
        return add(std::move(name), ArgKind::Bool,
                   [fn](Component& c, const OpArg& a) { (self(c).*fn)(a.b); });
    }
    /// Adds an operation that takes a pointer event.
    TypeBuilder& operation(std::string name, void (T::*fn)(const PointerEvent&)) {
        return add(std::move(name), ArgKind::Pointer,
                   [fn](Component& c, const OpArg& a) { (self(c).*fn)(a.pointer); });
    }

  private:
    static T& self(Component& c) { return static_cast<T&>(c); }  // only components have operations
    TypeBuilder& add(std::string name, ArgKind kind, std::function<void(Component&, const OpArg&)> call) {
        info_.operations.push_back({std::move(name), kind, std::move(call)});
        return *this;
    }
    TypeInfo& info_;
};

/// Every registered class by name.
class TypeRegistry {
  public:
    /// The class registered under this name, or null.
    static const TypeInfo* find(std::string_view name);
    /// Every registered class, sorted by name.
    static std::vector<const TypeInfo*> all();

    /// Enrols a class by name at program start (called by NW_REGISTER); describe makes its
    /// description, once, when it is first needed.
    static bool enroll(const char* name, const TypeInfo& (*describe)());
    /// Describes class T (called by its staticType()).
    template <class T>
    static const TypeInfo& define(const char* name, void (*describe)(TypeBuilder<T>&)) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        if constexpr (std::is_base_of_v<Component, T>) {
            if constexpr (!std::is_abstract_v<T>) info->createComponent = [] { return makeComponent<T>(); };
            info->componentSelf = [](Component* c) -> void* { return static_cast<T*>(c); };
        } else {
            info->isAsset = true;
            if constexpr (!std::is_abstract_v<T>) info->createAsset = [] { return std::make_shared<T>(); };
            info->assetSelf = [](Asset* a) -> void* { return static_cast<T*>(a); };
        }
        TypeBuilder<T> builder(*info);
        describe(builder);
        return add(std::move(info));
    }

  private:
    static const TypeInfo& add(std::unique_ptr<TypeInfo> info);
};

}  // namespace engine

/// Registers a component or asset class; the block that follows describes its fields and
/// operations through `type`. Use inside the class's namespace, in its source file.
#define NW_REGISTER(Class)                                                      \
    static void nwDescribe_##Class(::engine::TypeBuilder<Class>& type);         \
    const ::engine::TypeInfo& Class::staticType() {                             \
        static const ::engine::TypeInfo& info =                                 \
            ::engine::TypeRegistry::define<Class>(#Class, &nwDescribe_##Class); \
        return info;                                                            \
    }                                                                           \
    [[maybe_unused]] static const bool nwAnchor_##Class =                       \
        ::engine::TypeRegistry::enroll(#Class, &Class::staticType);             \
    static void nwDescribe_##Class([[maybe_unused]] ::engine::TypeBuilder<Class>& type)
