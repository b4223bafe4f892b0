// Field codecs for the engine's value and reference types.
#include "engine/Fields.h"

#include <initializer_list>
#include <optional>

namespace engine {

namespace {

// Slots of `out` past the end of the array keep what the caller put there, which is how optional
// trailing values get their defaults. On failure some slots may already be written, so callers
// read into a local array and copy it to the field only on success.
bool ReadNumbers(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

// Takes both letter cases, so 'c' and 'C' give 12; -1 marks a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<Color> ParseHexColor(const std::string& s) {
    // The length is checked first: it makes s[0] valid and leaves whole pairs after the '#', so
    // s[i + 1] below stays inside the string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
        return std::nullopt;
    }
    // Alpha stays 1 when only three pairs are given: "#ff8000" becomes 255/255 = 1, 128/255 =
    // about 0.5, 0 and alpha 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int high = HexDigit(s[i]);
        const int low = HexDigit(s[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[k] = float(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// A prefix in this list that the field does not accept is an error; a word before a colon that is
// not listed counts as part of the name.
constexpr std::string_view kAssetPrefixes[] = {"sprite", "texture",  "sound",    "clip",
                                               "text",   "material", "armature", "prefab"};

// The name after an accepted prefix; the whole string when it has no known prefix. Fails on a
// prefix of another kind of asset.
std::optional<std::string> StripPrefix(const nlohmann::json& j, LoadContext& c, const char* kind,
                                       std::initializer_list<std::string_view> accepted) {
    if (!j.is_string()) {
        c.Fail(std::string("expected a ") + kind + " reference");
        return std::nullopt;
    }
    const std::string s = j.get<std::string>();
    const std::size_t colon = s.find(':');
    // For a sprite field "sprite:ui/star" gives "ui/star", "sound:hit" fails, and "a:b" comes back
    // whole. Only the first colon splits, so later ones stay in the name.
    if (colon != std::string::npos) {
        const std::string_view prefix = std::string_view(s).substr(0, colon);
        for (std::string_view ok : accepted) {
            if (prefix == ok) {
                return s.substr(colon + 1);
            }
        }
        for (std::string_view known : kAssetPrefixes) {
            if (prefix == known) {
                c.Fail(std::string("expected a ") + kind + " reference, got '" + s + "'");
                return std::nullopt;
            }
        }
    }
    return s;
}

// Shared body of the asset codecs. JSON null clears the field without an error; a wrong type, a
// wrong prefix or an empty name reports an error and leaves the field as it was. A name that
// `load` cannot find is reported too, but by then the field holds the empty result.
template <class Ref, class Load>
void ReadAsset(const nlohmann::json& j, Ref& v, LoadContext& c, const char* kind,
               std::initializer_list<std::string_view> prefixes, Load load) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    const auto name = StripPrefix(j, c, kind, prefixes);
    // StripPrefix has already reported the error, so a second one here would count the same fault
    // twice.
    if (!name) {
        return;
    }
    if (name->empty()) {
        c.Fail(std::string("empty ") + kind + " reference");
        return;
    }
    v = load(c.assets(), *name);
    if (!v) {
        c.Fail(std::string("no ") + kind + " '" + *name + "'");
    }
}

}  // namespace

void FieldCodec<Vec2>::Read(const nlohmann::json& j, Vec2& v, LoadContext& c) {
    float n[2] = {};
    if (!ReadNumbers(j, n, 2, 2)) {
        c.Fail("expected [x, y]");
        return;
    }
    v = {n[0], n[1]};
}

void FieldCodec<Vec3>::Read(const nlohmann::json& j, Vec3& v, LoadContext& c) {
    // The third number is optional: [3, 4] reads as (3, 4, 0).
    float n[3] = {0, 0, 0};
    if (!ReadNumbers(j, n, 2, 3)) {
        c.Fail("expected [x, y, z]");
        return;
    }
    v = {n[0], n[1], n[2]};
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, LoadContext& c) {
    if (j.is_string()) {
        if (const auto color = ParseHexColor(j.get<std::string>())) {
            v = *color;
            return;
        }
        c.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump());
        return;
    }
    // Alpha starts at 1, so [1, 0, 0] is opaque red. Array numbers are stored as given, while hex
    // pairs are divided by 255.
    float n[4] = {1, 1, 1, 1};
    if (!ReadNumbers(j, n, 3, 4)) {
        c.Fail("expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\"");
        return;
    }
    v = {n[0], n[1], n[2], n[3]};
}

void FieldCodec<ObjectRef>::Read(const nlohmann::json& j, ObjectRef& v, LoadContext& c) {
    if (j.is_null()) {
        v = ObjectRef();
        return;
    }
    if (!j.is_string()) {
        c.Fail("expected an object reference");
        return;
    }
    // The callback holds the address of `v` and a context may call it after this method returns,
    // so the field must not move or die before the references are resolved.
    c.ResolveObject(j.get<std::string>(), [&v](GameObject* object) { v = ObjectRef(object); });
}

void FieldCodec<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& v, LoadContext& c) {
    // Sprites and textures are the same kind of image; either prefix will do.
    ReadAsset(j, v, c, "sprite", {"sprite", "texture"},
              [](Assets& a, const std::string& name) { return a.Sprite(name); });
}

// The prefix here is "sound"; "clip" belongs to animation clips, so "clip:hit" is refused in this
// field.
void FieldCodec<AudioClipRef>::Read(const nlohmann::json& j, AudioClipRef& v, LoadContext& c) {
    ReadAsset(j, v, c, "sound", {"sound"},
              [](Assets& a, const std::string& name) { return a.Sound(name); });
}

void FieldCodec<AnimationClipRef>::Read(const nlohmann::json& j, AnimationClipRef& v,
                                        LoadContext& c) {
    ReadAsset(j, v, c, "clip", {"clip"},
              [](Assets& a, const std::string& name) { return a.Clip(name); });
}

void FieldCodec<TextAssetRef>::Read(const nlohmann::json& j, TextAssetRef& v, LoadContext& c) {
    ReadAsset(j, v, c, "text", {"text"},
              [](Assets& a, const std::string& name) { return a.Text(name); });
}

void FieldCodec<MaterialRef>::Read(const nlohmann::json& j, MaterialRef& v, LoadContext& c) {
    ReadAsset(j, v, c, "material", {"material"},
              [](Assets& a, const std::string& name) { return a.SharedMaterial(name); });
}

void FieldCodec<ArmatureDataRef>::Read(const nlohmann::json& j, ArmatureDataRef& v,
                                       LoadContext& c) {
    ReadAsset(j, v, c, "armature", {"armature"},
              [](Assets& a, const std::string& name) { return a.Armature(name); });
}

}  // namespace engine
