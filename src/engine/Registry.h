#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Message.h"

namespace engine {

// A method callable by name: by SendMessage (with its argument), by Invoke (none), or by a UI
// button binding.
struct Method {
    // Tells callers which argument the method was registered with. The adapters don't read it:
    // they test the MessageArg they are given.
    enum class Arg { None, Object, Int, Float, Bool, String };
    Arg arg = Arg::None;
    std::function<void(Component&, const MessageArg&)> call;
};

template <class Value>
constexpr Method::Arg MethodArgOf() {
    if constexpr (std::is_same_v<Value, int>) {
        return Method::Arg::Int;
    } else if constexpr (std::is_same_v<Value, float>) {
        return Method::Arg::Float;
    } else if constexpr (std::is_same_v<Value, bool>) {
        return Method::Arg::Bool;
    } else {
        static_assert(std::is_same_v<Value, std::string>);
        return Method::Arg::String;
    }
}

// The member function shape a MessageName<Param> binds to.
template <class T, class Param>
struct MessageMethodOf {
    using type = void (T::*)(Param);
};
template <class T>
struct MessageMethodOf<T, void> {
    using type = void (T::*)();
};
template <class T, class Param>
using MessageMethod = typename MessageMethodOf<T, Param>::type;

// What the engine knows of one component type: its name in content files, how to create and
// copy it, its fields by name and its methods by name.
class ComponentType {
public:
    using FieldReader = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;
    using FieldRemapper = std::function<void(Component&, const CopyMap&)>;

    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index typeIndex() const { return type_; }
    bool hasUpdate() const { return hasUpdate_; }
    // False for the placeholder type of a component added at run time without registration:
    // such components cannot be created from content or copied.
    bool registered() const { return static_cast<bool>(clone_); }

    // Create and Clone call functions that Add sets. Where registered() is false the clone
    // function is empty, and calling an empty std::function throws std::bad_function_call.
    std::unique_ptr<Component> Create() const { return create_(); }
    std::unique_ptr<Component> Clone(const Component& original) const { return clone_(original); }

    // False when the type has no field of that name.
    bool ReadField(Component& c, std::string_view field, const nlohmann::json& value,
                   LoadContext& context) const;
    void RemapReferences(Component& c, const CopyMap& map) const;
    const Method* FindMethod(std::string_view name) const;
    std::vector<std::string> fieldNames() const;

private:
    // Only the builder and the registry write these tables; lookups hand out const pointers.
    template <class T>
    friend class TypeBuilder;
    friend class Registry;
    std::string name_;
    std::type_index type_;
    // Set by Add from the type of &T::Update, which is void (Component::*)() while T inherits it
    // unchanged and differs once T or a class between them overrides it.
    bool hasUpdate_ = false;
    std::function<std::unique_ptr<Component>()> create_;
    std::function<std::unique_ptr<Component>(const Component&)> clone_;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, FieldReader, std::less<>> fields_;
    std::vector<FieldRemapper> remappers_;
    std::map<std::string, Method, std::less<>> methods_;
};

// Fluent registration of one component type:
//   registry.Add<MainScript>("MainScript")
//       .Field("wolfs", &MainScript::wolfs)
//       .Message(MainScriptMessages::Picked, &MainScript::Picked);
template <class T>
class TypeBuilder {
public:
    // The closures capture member pointers and not the builder, so the builder can be a temporary.
    // The ComponentType must outlive it.
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // `member` may be a field of a base class of T.
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& Field(const std::string& name,
                                                            V Owner::*member) {
        // Using a name again replaces its reader. The cast goes to T first, since Owner may be
        // only a base of it.
        type_.fields_[name] = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<V>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        // Added for every Field, plain values included, so FieldCodec<V> has to provide Remap as
        // well as Read.
        type_.remappers_.push_back([member](Component& c, const CopyMap& map) {
            FieldCodec<V>::Remap(static_cast<T&>(c).*member, map);
        });
        return *this;
    }

    template <class E, class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& EnumField(const std::string& name,
                                                                E Owner::*member,
                                                                EnumCodec<E> codec) {
        // The codec is captured by value and lives as long as the reader. No remapper is needed,
        // as an enum holds no object reference.
        type_.fields_[name] = [member, codec](Component& c, const nlohmann::json& j,
                                              LoadContext& ctx) {
            codec.Read(j, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }

    // Custom reader for fields that are not plain members (e.g. a setter).
    TypeBuilder& FieldWith(const std::string& name, ComponentType::FieldReader reader) {
        // No remapper goes with a custom reader, so RemapReferences leaves alone any object
        // reference it sets.
        type_.fields_[name] = std::move(reader);
        return *this;
    }

    // A method called by name from code: `name` is the constant its callers send, and the
    // method must take the parameter the name carries. `method` may be one of a base class of T.
    template <class Param>
    TypeBuilder& Message(MessageName<Param> name, MessageMethod<T, Param> method);
    // A method only content calls (a button's "method"); the scene check finds a misspelt one.
    template <class Param, class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& Message(std::string_view name,
                                                              void (Owner::*method)(Param)) {
        return Message(MessageName<Param>(name), method);
    }
    template <class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& Message(std::string_view name,
                                                              void (Owner::*method)()) {
        return Message(MessageName<void>(name), method);
    }

private:
    ComponentType& type_;
};

class Registry {
public:
    template <class T>
    TypeBuilder<T> Add(std::string name) {
        // A new name gets an empty slot here, which the test below sends to the branch that
        // creates the type.
        auto& slot = byName_[name];
        if (slot && slot->typeIndex() == std::type_index(typeid(T))) {
            // Registered again: same object, so components already made keep a valid type.
            slot->fields_.clear();
            // Field appends to this list, so without clearing it a second registration would remap
            // each field twice.
            slot->remappers_.clear();
            slot->methods_.clear();
        } else {
            slot = std::make_unique<ComponentType>(name, std::type_index(typeid(T)));
        }
        ComponentType& type = *slot;
        // Per-frame work only for types that override Update.
        type.hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        // T needs a default constructor; content fields are read into the object afterwards.
        type.create_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        type.clone_ = [](const Component& c) {
            // T's copy constructor decides what a clone shares: MeshRenderer, for one, has its own
            // rules.
            return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
        };
        // If T is registered under two names, lookup by type gives the later one.
        byIndex_[type.typeIndex()] = &type;
        return TypeBuilder<T>(type);
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    std::vector<std::string> typeNames() const;

private:
    // Owns the types; byIndex_ holds plain pointers to the same objects.
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byIndex_;
};

// ---- Message adapter -------------------------------------------------------------------------

template <class T>
template <class Param>
TypeBuilder<T>& TypeBuilder<T>::Message(MessageName<Param> name, MessageMethod<T, Param> method) {
    Method& slot = type_.methods_[std::string(name.name)];
    if constexpr (std::is_void_v<Param>) {
        slot = {Method::Arg::None,
                [method](Component& c, const MessageArg&) { (static_cast<T&>(c).*method)(); }};
    } else if constexpr (std::is_same_v<Param, GameObject&>) {
        // An object that died on the way is not delivered.
        slot = {Method::Arg::Object, [method](Component& c, const MessageArg& a) {
                    if (auto* ref = std::get_if<ObjectRef>(&a); ref && *ref) {
                        (static_cast<T&>(c).*method)(**ref);
                    }
                }};
    } else {
        // An argument of another kind reads as the parameter's zero value.
        using Value = std::remove_cvref_t<Param>;
        slot = {MethodArgOf<Value>(), [method](Component& c, const MessageArg& a) {
                    if (auto* v = std::get_if<Value>(&a)) {
                        (static_cast<T&>(c).*method)(*v);
                    } else {
                        (static_cast<T&>(c).*method)(Value{});
                    }
                }};
    }
    return *this;
}

}  // namespace engine
