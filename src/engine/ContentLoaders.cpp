/*
 * Builds animation clips and armatures from JSON files, checking the content strictly. Each loader
 * parses the file, then walks the document with a Reader that keeps the first error and the place
 * it occurred. The helpers fill preallocated arrays in place and signal trouble through the
 * Reader, so the loops and loaders test failed() rather than return values. A failed load returns
 * nullptr with `error` set, and the partly filled object is dropped. In an armature, bones are
 * read before slots and animations, which refer to them by name.
 */
#include "engine/ContentLoaders.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/JsonFile.h"

namespace engine {

namespace {

using nlohmann::json;
using Property = AnimationCurve::Property;

// Collects the first error with the file and the JSON pointer of the offending value.
class Reader {
public:
    // `error` is held by reference, so the caller's string must outlive the Reader; it is written
    // only on failure.
    Reader(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}
    bool failed() const { return failed_; }
    void Fail(const std::string& pointer, const std::string& message) {
        // Later failures are ignored, so a caller can add a general message after a helper has
        // failed without hiding the helper's more exact one.
        if (!failed_) {
            error_ = file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
            failed_ = true;
        }
    }

    // Members not in `known` are errors: a misspelt name must not pass silently.
    bool Object(const json& j, const std::string& at,
                std::initializer_list<std::string_view> known) {
        if (!j.is_object()) {
            Fail(at, "expected an object");
            return false;
        }
        for (const auto& [key, value] : j.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Fail(at + "/" + key, "unknown member '" + key + "'");
                return false;
            }
        }
        return true;
    }

    bool Number(const json& j, const std::string& at, float& out) {
        // Integers pass as well as fractions; booleans and numbers inside strings do not.
        if (!j.is_number()) {
            Fail(at, "expected a number");
            return false;
        }
        out = j.get<float>();
        return true;
    }

    bool Text(const json& j, const std::string& at, std::string& out) {
        if (!j.is_string()) {
            Fail(at, "expected a string");
            return false;
        }
        out = j.get<std::string>();
        return true;
    }

    bool Pair(const json& j, const std::string& at, Vec2& out) {
        // The array and its size are checked before the elements are indexed, and `out` is written
        // only when both are numbers.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
            Fail(at, "expected [x, y]");
            return false;
        }
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }

    // Optional members: absent keeps `out`.
    template <class F>
    bool Optional(const json& parent, const std::string& at, const char* key, F&& read) {
        // An absent member counts as success. A present one is read with its pointer extended, so
        // "scale" under "/bones/2" reports as "/bones/2/scale". Callers may ignore the result,
        // because a failed read is already recorded in the Reader.
        auto it = parent.find(key);
        return it == parent.end() || read(*it, at + "/" + key);
    }

private:
    std::string file_;
    std::string& error_;
    bool failed_ = false;
};

// Shortens the path used in error messages to the part below the asset root. With root "data",
// "data/anim/run.json" becomes "anim/run.json"; a file outside the root keeps its full path. The
// comparison is purely lexical and does not touch the disk.
std::string DisplayName(const std::filesystem::path& file, const Assets& assets) {
    const std::filesystem::path relative = file.lexically_relative(assets.root());
    if (relative.empty() || *relative.begin() == "..") {
        return file.string();
    }
    return relative.generic_string();
}

// Runs before a Reader exists, so it writes its errors straight to `error` with the display name
// in front.
bool ReadJson(const std::filesystem::path& file, const std::string& name, json& out,
              std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = name + ": cannot open the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    if (!ParseJsonText(text.str(), out, why)) {
        error = name + ": not valid JSON: " + why;
        return false;
    }
    return true;
}

SpriteRef ReadSprite(Reader& r, Assets& assets, const json& j, const std::string& at) {
    // JSON null is a valid way to say "no sprite", so a null result alone is not an error. Callers
    // must ask the Reader whether the read failed.
    if (j.is_null()) {
        return nullptr;
    }
    std::string ref;
    if (!r.Text(j, at, ref)) {
        return nullptr;
    }
    std::string_view path = ref;
    // The prefix is optional: "sprite:coin" and "coin" look up the same path. The view points into
    // `ref`, which must stay alive and unchanged until the lookup is done.
    if (path.starts_with("sprite:")) {
        path.remove_prefix(7);
    }
    SpriteRef sprite = assets.Sprite(path);
    if (!sprite) {
        r.Fail(at, "no sprite '" + ref + "'");
    }
    return sprite;
}

// The property names a clip file may use, matched exactly, including case. A new on/off property
// also has to be added to IsFlag, or its keys will not accept true and false.
const std::map<std::string, Property, std::less<>>& PropertyNames() {
    static const std::map<std::string, Property, std::less<>> names = {
        {"position.x", Property::PositionX}, {"position.y", Property::PositionY},
        {"position.z", Property::PositionZ}, {"rotation", Property::Rotation},
        {"scale.x", Property::ScaleX},       {"scale.y", Property::ScaleY},
        {"color.r", Property::ColorR},       {"color.g", Property::ColorG},
        {"color.b", Property::ColorB},       {"color.a", Property::ColorA},
        {"sprite", Property::Sprite},        {"active", Property::Active},
        {"simulated", Property::Simulated},  {"isTrigger", Property::IsTrigger}};
    return names;
}

// Tells which properties may have boolean keys; ReadCurve also makes these curves stepped.
bool IsFlag(Property p) {
    return p == Property::Active || p == Property::Simulated || p == Property::IsTrigger;
}

// The property is read before the keys because it decides how each key's value is parsed and
// whether the curve can be linear.
void ReadCurve(Reader& r, Assets& assets, const json& j, const std::string& at,
               AnimationCurve& curve) {
    if (!r.Object(j, at, {"path", "property", "interpolation", "keys"})) {
        return;
    }
    r.Optional(j, at, "path",
               [&](const json& v, const std::string& p) { return r.Text(v, p, curve.path); });
    std::string property;
    // Presence is tested first because indexing a const json object with a missing name is
    // undefined.
    if (!j.contains("property")) {
        r.Fail(at, "missing 'property'");
        return;
    }
    if (!r.Text(j["property"], at + "/property", property)) {
        return;
    }
    auto named = PropertyNames().find(property);
    if (named == PropertyNames().end()) {
        r.Fail(at + "/property", "unknown property '" + property + "'");
        return;
    }
    curve.property = named->second;
    // A curve that names no interpolation is linear, unless its property forces steps below.
    std::string interpolation = "linear";
    r.Optional(j, at, "interpolation", [&](const json& v, const std::string& p) {
        if (!r.Text(v, p, interpolation)) {
            return false;
        }
        if (interpolation != "linear" && interpolation != "step") {
            r.Fail(p, "expected \"linear\" or \"step\"");
            return false;
        }
        return true;
    });
    // Flags and sprites have no values in between, so they step even when the file says "linear".
    curve.step =
        interpolation == "step" || IsFlag(curve.property) || curve.property == Property::Sprite;

    const std::string keysAt = at + "/keys";
    if (!j.contains("keys") || !j["keys"].is_array()) {
        r.Fail(keysAt, "expected an array of [time, value] keys");
        return;
    }
    const json& keys = j["keys"];
    // Sizing the array once keeps `out` valid through each pass and lets a key be compared with
    // the one before it. An empty array is accepted and gives a curve without keys.
    curve.keys.resize(keys.size());
    for (std::size_t k = 0; k < keys.size() && !r.failed(); ++k) {
        const std::string keyAt = keysAt + "/" + std::to_string(k);
        const json& key = keys[k];
        AnimationCurve::Key& out = curve.keys[k];
        if (!key.is_array() || key.size() != 2) {
            r.Fail(keyAt, "expected [time, value]");
            return;
        }
        if (!r.Number(key[0], keyAt + "/0", out.time)) {
            return;
        }
        // Equal times are allowed, so a value can jump: times 0, 0.5, 0.5 pass, while 0.5, 0.4
        // fail at the second key.
        if (out.time < 0 || (k > 0 && out.time < curve.keys[k - 1].time)) {
            r.Fail(keyAt + "/0", "key times must start at 0 or later and never go back");
            return;
        }
        const json& value = key[1];
        // A sprite key fills `sprite` and leaves `value` at its default. Flags take true and false
        // as 1 and 0 but also plain numbers; a boolean on another property falls through to Number
        // and is refused.
        if (curve.property == Property::Sprite) {
            out.sprite = ReadSprite(r, assets, value, keyAt + "/1");
        } else if (value.is_boolean() && IsFlag(curve.property)) {
            out.value = value.get<bool>() ? 1.0f : 0.0f;
        } else {
            r.Number(value, keyAt + "/1", out.value);
        }
    }
}

}  // namespace

AnimationClipRef LoadAnimationClip(const std::filesystem::path& file, Assets& assets,
                                   std::string& error) {
    const std::string name = DisplayName(file, assets);
    json doc;
    if (!ReadJson(file, name, doc, error)) {
        return nullptr;
    }
    Reader r(name, error);
    if (!r.Object(doc, "", {"name", "length", "loop", "curves"})) {
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    // The file name without its extension serves as the name unless the document gives one.
    clip->name = file.stem().string();
    r.Optional(doc, "", "name",
               [&](const json& v, const std::string& p) { return r.Text(v, p, clip->name); });
    // Records that the member was present, so an explicit length of 0 is kept and not replaced by
    // the one worked out from the keys.
    bool hasLength = false;
    r.Optional(doc, "", "length", [&](const json& v, const std::string& p) {
        hasLength = true;
        if (!r.Number(v, p, clip->length)) {
            return false;
        }
        if (clip->length < 0) {
            r.Fail(p, "length must not be negative");
            return false;
        }
        return true;
    });
    r.Optional(doc, "", "loop", [&](const json& v, const std::string& p) {
        if (!v.is_boolean()) {
            r.Fail(p, "expected a boolean");
            return false;
        }
        clip->loop = v.get<bool>();
        return true;
    });
    if (!doc.contains("curves") || !doc["curves"].is_array()) {
        r.Fail("/curves", "expected an array of curves");
        return nullptr;
    }
    const json& curves = doc["curves"];
    clip->curves.resize(curves.size());
    for (std::size_t i = 0; i < curves.size() && !r.failed(); ++i) {
        ReadCurve(r, assets, curves[i], "/curves/" + std::to_string(i), clip->curves[i]);
    }
    // This also catches failures in the optional members above, whose results were not tested when
    // they were read.
    if (r.failed()) {
        return nullptr;
    }
    // Without a stated length the clip lasts until its latest key. Key times never go back, so the
    // last key of each curve is enough: curves ending at 0.8 and 1.2 give 1.2. Curves without keys
    // are skipped, as back() needs an element.
    if (!hasLength) {
        for (const AnimationCurve& curve : clip->curves) {
            if (!curve.keys.empty()) {
                clip->length = std::max(clip->length, curve.keys.back().time);
            }
        }
    }
    return clip;
}

// ---- armatures ------------------------------------------------------------------------------

namespace {

// Searches only the first `before` bones and returns -1 when none matches. The limit lets
// ReadBones look at earlier bones while the rest of the array is still unfilled.
int BoneIndex(const ArmatureData& data, const std::string& name, std::size_t before) {
    for (std::size_t i = 0; i < std::min(before, data.bones.size()); ++i) {
        if (data.bones[i].name == name) {
            return int(i);
        }
    }
    return -1;
}

// Looks through the whole bone array, so it may be used only after ReadBones has succeeded.
bool ReadBoneName(Reader& r, const ArmatureData& data, const json& j, const std::string& at,
                  int& out) {
    std::string name;
    if (!r.Text(j, at, name)) {
        return false;
    }
    out = BoneIndex(data, name, data.bones.size());
    if (out < 0) {
        r.Fail(at, "no bone named '" + name + "'");
        return false;
    }
    return true;
}

void ReadBones(Reader& r, const json& bones, ArmatureData& data) {
    data.bones.resize(bones.size());
    for (std::size_t i = 0; i < bones.size() && !r.failed(); ++i) {
        const std::string at = "/bones/" + std::to_string(i);
        const json& j = bones[i];
        ArmatureData::Bone& bone = data.bones[i];
        if (!r.Object(j, at, {"name", "parent", "position", "rotation", "scale"})) {
            return;
        }
        // A missing name and one of the wrong type both end here; for the wrong type, the message
        // from Text is the one kept.
        if (!j.contains("name") || !r.Text(j["name"], at + "/name", bone.name)) {
            r.Fail(at, "a bone needs a name");
            return;
        }
        // The search stops before bone i, which would otherwise find itself. Names must be unique
        // because slots, tracks and parents refer to bones by name and would reach only the first
        // match.
        if (BoneIndex(data, bone.name, i) >= 0) {
            r.Fail(at + "/name", "a second bone named '" + bone.name + "'");
            return;
        }
        // A bone with an absent or null parent keeps the default parent index. More than one such
        // bone is accepted.
        if (auto parent = j.find("parent"); parent != j.end() && !parent->is_null()) {
            std::string name;
            if (!r.Text(*parent, at + "/parent", name)) {
                return;
            }
            // Parents first, so poses are built in one pass from the root.
            bone.parent = BoneIndex(data, name, i);
            // Naming the bone itself or a later one fails here. Every stored parent index is
            // therefore smaller than the bone's own, and the hierarchy cannot contain a cycle.
            if (bone.parent < 0) {
                r.Fail(at + "/parent", "no bone named '" + name + "' before this one");
                return;
            }
        }
        r.Optional(j, at, "position", [&](const json& v, const std::string& p) {
            return r.Pair(v, p, bone.position);
        });
        r.Optional(j, at, "rotation", [&](const json& v, const std::string& p) {
            return r.Number(v, p, bone.rotation);
        });
        r.Optional(j, at, "scale",
                   [&](const json& v, const std::string& p) { return r.Pair(v, p, bone.scale); });
    }
}

void ReadSlots(Reader& r, Assets& assets, const json& slots, ArmatureData& data) {
    data.slots.resize(slots.size());
    for (std::size_t i = 0; i < slots.size() && !r.failed(); ++i) {
        const std::string at = "/slots/" + std::to_string(i);
        const json& j = slots[i];
        ArmatureData::Slot& slot = data.slots[i];
        // Slots default to their position in the file: the third slot gets order 2 unless it has
        // its own "order". Giving one slot an order does not shift the others.
        slot.order = int(i);
        if (!r.Object(j, at, {"name", "bone", "sprite", "offset", "rotation", "order"})) {
            return;
        }
        r.Optional(j, at, "name",
                   [&](const json& v, const std::string& p) { return r.Text(v, p, slot.name); });
        if (!j.contains("bone")) {
            r.Fail(at, "a slot needs a bone");
            return;
        }
        if (!ReadBoneName(r, data, j["bone"], at + "/bone", slot.bone)) {
            return;
        }
        r.Optional(j, at, "sprite", [&](const json& v, const std::string& p) {
            slot.sprite = ReadSprite(r, assets, v, p);
            // The sprite may rightly be null, so success is taken from the Reader and not from the
            // pointer.
            return !r.failed();
        });
        r.Optional(j, at, "offset",
                   [&](const json& v, const std::string& p) { return r.Pair(v, p, slot.offset); });
        r.Optional(j, at, "rotation", [&](const json& v, const std::string& p) {
            return r.Number(v, p, slot.rotation);
        });
        r.Optional(j, at, "order", [&](const json& v, const std::string& p) {
            // Only JSON integers pass; 2.0 is refused, not rounded.
            if (!v.is_number_integer()) {
                r.Fail(p, "expected an integer");
                return false;
            }
            slot.order = v.get<int>();
            return true;
        });
    }
}

void ReadTrack(Reader& r, const ArmatureData& data, const json& j, const std::string& at,
               ArmatureData::BoneTrack& track) {
    if (!r.Object(j, at, {"bone", "keys"})) {
        return;
    }
    if (!j.contains("bone") || !ReadBoneName(r, data, j["bone"], at + "/bone", track.bone)) {
        // If the bone was given but is unknown or not a string, ReadBoneName has already recorded
        // the exact reason and this message is ignored.
        r.Fail(at, "a track needs a bone");
        return;
    }
    if (!j.contains("keys") || !j["keys"].is_array()) {
        r.Fail(at + "/keys", "expected an array of keys");
        return;
    }
    const json& keys = j["keys"];
    track.keys.resize(keys.size());
    for (std::size_t k = 0; k < keys.size() && !r.failed(); ++k) {
        const std::string keyAt = at + "/keys/" + std::to_string(k);
        const json& key = keys[k];
        // Position, rotation and scale are each optional. One left out keeps the default of a new
        // key; it is not carried over from the previous key.
        ArmatureData::BoneKey& out = track.keys[k];
        if (!r.Object(key, keyAt, {"t", "position", "rotation", "scale"})) {
            return;
        }
        if (!key.contains("t") || !r.Number(key["t"], keyAt + "/t", out.time)) {
            r.Fail(keyAt, "a key needs its time 't'");
            return;
        }
        // The same time rule as for clip curves: the first key may start late, and neighbours may
        // share a time.
        if (out.time < 0 || (k > 0 && out.time < track.keys[k - 1].time)) {
            r.Fail(keyAt + "/t", "key times must start at 0 or later and never go back");
            return;
        }
        r.Optional(key, keyAt, "position",
                   [&](const json& v, const std::string& p) { return r.Pair(v, p, out.position); });
        r.Optional(key, keyAt, "rotation", [&](const json& v, const std::string& p) {
            return r.Number(v, p, out.rotation);
        });
        r.Optional(key, keyAt, "scale",
                   [&](const json& v, const std::string& p) { return r.Pair(v, p, out.scale); });
    }
}

void ReadAnimations(Reader& r, const json& animations, ArmatureData& data) {
    data.animations.resize(animations.size());
    for (std::size_t i = 0; i < animations.size() && !r.failed(); ++i) {
        const std::string at = "/animations/" + std::to_string(i);
        const json& j = animations[i];
        ArmatureData::AnimationData& animation = data.animations[i];
        if (!r.Object(j, at, {"name", "duration", "playTimes", "tracks"})) {
            return;
        }
        if (!j.contains("name") || !r.Text(j["name"], at + "/name", animation.name)) {
            r.Fail(at, "an animation needs a name");
            return;
        }
        // A missing duration keeps its default; unlike a clip's length, it is not worked out from
        // the keys.
        r.Optional(j, at, "duration", [&](const json& v, const std::string& p) {
            // A value that is not a number keeps the message from Number, while a negative one
            // gets the message below.
            if (!r.Number(v, p, animation.duration) || animation.duration < 0) {
                r.Fail(p, "expected a duration of 0 or more seconds");
                return false;
            }
            return true;
        });
        r.Optional(j, at, "playTimes", [&](const json& v, const std::string& p) {
            // The type is tested first because get<int>() throws on a value such as a string.
            if (!v.is_number_integer() || v.get<int>() < 0) {
                r.Fail(p, "expected a play count of 0 (without end) or more");
                return false;
            }
            animation.playTimes = v.get<int>();
            return true;
        });
        // An animation may leave out its tracks, but if the member is present it must be an array,
        // and null is refused.
        if (auto tracks = j.find("tracks"); tracks != j.end()) {
            if (!tracks->is_array()) {
                r.Fail(at + "/tracks", "expected an array of tracks");
                return;
            }
            animation.tracks.resize(tracks->size());
            for (std::size_t t = 0; t < tracks->size() && !r.failed(); ++t) {
                ReadTrack(r, data, (*tracks)[t], at + "/tracks/" + std::to_string(t),
                          animation.tracks[t]);
            }
        }
    }
}

}  // namespace

ArmatureDataRef LoadArmatureData(const std::filesystem::path& file, Assets& assets,
                                 std::string& error) {
    const std::string name = DisplayName(file, assets);
    json doc;
    if (!ReadJson(file, name, doc, error)) {
        return nullptr;
    }
    Reader r(name, error);
    if (!r.Object(doc, "", {"name", "bones", "slots", "animations"})) {
        return nullptr;
    }
    auto data = std::make_shared<ArmatureData>();
    data->name = file.stem().string();
    r.Optional(doc, "", "name",
               [&](const json& v, const std::string& p) { return r.Text(v, p, data->name); });
    // All three arrays must be present before anything is read, though slots and animations may be
    // empty. Testing with contains also keeps the lookup from adding a null member, since `doc` is
    // not const.
    for (const char* part : {"bones", "slots", "animations"}) {
        if (!doc.contains(part) || !doc[part].is_array()) {
            r.Fail(std::string("/") + part, "expected an array");
            return nullptr;
        }
    }
    if (doc["bones"].empty()) {
        r.Fail("/bones", "an armature needs at least one bone");
        return nullptr;
    }
    // The order matters: slots and tracks turn bone names into indices, so the bones must be
    // complete first. Each later stage is skipped once something has failed.
    ReadBones(r, doc["bones"], *data);
    if (!r.failed()) {
        ReadSlots(r, assets, doc["slots"], *data);
    }
    if (!r.failed()) {
        ReadAnimations(r, doc["animations"], *data);
    }
    return r.failed() ? nullptr : data;
}

}  // namespace engine
