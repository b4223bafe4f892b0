#pragma once
// How component fields are read from content files and remapped in copies. Add a FieldCodec
// specialisation to support a new field type.

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/LoadContext.h"
#include "engine/Math.h"

namespace engine {

template <class V, class Enable = void>
struct FieldCodec;  // Read(json, V&, LoadContext&); Remap(V&, const CopyMap&)

struct PlainCodec {
    template <class V>
    static void Remap(V&, const CopyMap&) {}
};

template <>
struct FieldCodec<bool> : PlainCodec {
    static void Read(const nlohmann::json& j, bool& v, LoadContext& c) {
        if (j.is_boolean()) {
            v = j.get<bool>();
        } else if (j.is_number_integer()) {
            v = j.get<int>() != 0;
        } else {
            c.Fail("expected a boolean");
        }
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>>
    : PlainCodec {
    static void Read(const nlohmann::json& j, V& v, LoadContext& c) {
        if (j.is_number_integer()) {
            v = j.get<V>();
        } else {
            c.Fail("expected an integer");
        }
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> : PlainCodec {
    static void Read(const nlohmann::json& j, V& v, LoadContext& c) {
        if (j.is_number()) {
            v = j.get<V>();
        } else {
            c.Fail("expected a number");
        }
    }
};

template <>
struct FieldCodec<std::string> : PlainCodec {
    static void Read(const nlohmann::json& j, std::string& v, LoadContext& c) {
        if (j.is_string()) {
            v = j.get<std::string>();
        } else {
            c.Fail("expected a string");
        }
    }
};

template <>
struct FieldCodec<Vec2> : PlainCodec {
    static void Read(const nlohmann::json& j, Vec2& v, LoadContext& c);
};
template <>
struct FieldCodec<Vec3> : PlainCodec {
    static void Read(const nlohmann::json& j, Vec3& v, LoadContext& c);
};
// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> : PlainCodec {
    static void Read(const nlohmann::json& j, Color& v, LoadContext& c);
};

// An object path inside the file ("Field/Wolf_LD") or "prefab:NAME"; null for none.
template <>
struct FieldCodec<ObjectRef> {
    static void Read(const nlohmann::json& j, ObjectRef& v, LoadContext& c);
    static void Remap(ObjectRef& v, const CopyMap& map) { v = map.Map(v.get()); }
};

// Same references as ObjectRef; the component of type T on that object.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, LoadContext& c) {
        if (j.is_null()) {
            v = Ref<T>();
            return;
        }
        if (!j.is_string()) {
            c.Fail("expected an object reference");
            return;
        }
        c.ResolveObject(j.get<std::string>(), [&v, &c](GameObject* object) {
            if (!object) {
                return;
            }
            T* component = object->GetComponent<T>();
            if (!component) {
                c.Fail("object '" + object->name() + "' has no component of the field's type");
            }
            v = Ref<T>(component);
        });
    }
    static void Remap(Ref<T>& v, const CopyMap& map) {
        GameObject* mapped = map.Map(v.owner().get());
        v = mapped ? Ref<T>(mapped->GetComponent<T>()) : Ref<T>();
    }
};

// Asset references: "sprite:PATH", "texture:PATH", "sound:PATH", "clip:NAME", "text:PATH",
// "material:NAME", "armature:NAME" (the prefix may be omitted); null for none.
template <>
struct FieldCodec<SpriteRef> : PlainCodec {
    static void Read(const nlohmann::json& j, SpriteRef& v, LoadContext& c);
};
template <>
struct FieldCodec<AudioClipRef> : PlainCodec {
    static void Read(const nlohmann::json& j, AudioClipRef& v, LoadContext& c);
};
template <>
struct FieldCodec<AnimationClipRef> : PlainCodec {
    static void Read(const nlohmann::json& j, AnimationClipRef& v, LoadContext& c);
};
template <>
struct FieldCodec<TextAssetRef> : PlainCodec {
    static void Read(const nlohmann::json& j, TextAssetRef& v, LoadContext& c);
};
template <>
struct FieldCodec<MaterialRef> : PlainCodec {
    static void Read(const nlohmann::json& j, MaterialRef& v, LoadContext& c);
};
template <>
struct FieldCodec<ArmatureDataRef> : PlainCodec {
    static void Read(const nlohmann::json& j, ArmatureDataRef& v, LoadContext& c);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const nlohmann::json& j, std::vector<V>& v, LoadContext& c) {
        if (!j.is_array()) {
            c.Fail("expected an array");
            return;
        }
        // Reserve first: deferred object references keep pointers to the elements.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldCodec<V>::Read(j[i], v[i], c);
        }
    }
    static void Remap(std::vector<V>& v, const CopyMap& map) {
        for (auto& e : v) {
            FieldCodec<V>::Remap(e, map);
        }
    }
};

// Enums are read by name from the table given at registration.
template <class E>
struct EnumCodec {
    std::map<std::string, E, std::less<>> names;
    void Read(const nlohmann::json& j, E& v, LoadContext& c) const {
        if (j.is_string()) {
            if (auto it = names.find(j.get<std::string>()); it != names.end()) {
                v = it->second;
                return;
            }
        }
        c.Fail("unknown value " + j.dump());
    }
};

}  // namespace engine
