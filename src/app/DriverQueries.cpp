/*
 * Reads the live engine into JSON for the driver's two queries: StateJson for the scene, clock,
 * stats and saved values, ObjectJson for one object found by path. The small helpers look for
 * components in a fixed order, and the first one present answers. What an object lacks comes out
 * as null, so the keys of a found object stay the same. Floats go through JsonNumber, and the
 * ordered JSON type keeps the keys in the order they are added.
 */
#include "app/DriverQueries.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <variant>

#include "app/GameHooks.h"
#include "engine/Animation.h"
#include "engine/Armature.h"
#include "engine/CharsFloat.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ScreenPlacement.h"

namespace app {
namespace {

using json = nlohmann::ordered_json;

json Triple(engine::Vec3 v) {
    return json::array({JsonNumber(v.x), JsonNumber(v.y), JsonNumber(v.z)});
}

json Colour(engine::Color c) {
    return json::array({JsonNumber(c.r), JsonNumber(c.g), JsonNumber(c.b), JsonNumber(c.a)});
}

// A default-built json is null, which is what an unset sprite gives.
json SpritePath(const engine::SpriteRef& sprite) {
    return sprite ? json(sprite->path) : json();
}

// The world text is tried first, so it wins on an object that also has an interface text.
json TextOf(const engine::GameObject& o) {
    if (auto* mesh = o.GetComponent<engine::TextMesh>()) {
        return mesh->text;
    }
    if (auto* ui = o.GetComponent<engine::UIText>()) {
        return ui->text;
    }
    return nullptr;
}

json SpriteOf(const engine::GameObject& o) {
    // Having the component decides, not having a picture: a renderer without a sprite gives null
    // and the image is not tried.
    if (auto* renderer = o.GetComponent<engine::SpriteRenderer>()) {
        return SpritePath(renderer->sprite);
    }
    if (auto* image = o.GetComponent<engine::UIImage>()) {
        return SpritePath(image->sprite);
    }
    return nullptr;
}

// Pictures come before texts, and the armature comes last. An object with both an image and an
// interface text reports the image's colour.
json ColourOf(const engine::GameObject& o) {
    if (auto* renderer = o.GetComponent<engine::SpriteRenderer>()) {
        return Colour(renderer->color);
    }
    if (auto* image = o.GetComponent<engine::UIImage>()) {
        return Colour(image->color);
    }
    if (auto* mesh = o.GetComponent<engine::TextMesh>()) {
        return Colour(mesh->color);
    }
    if (auto* ui = o.GetComponent<engine::UIText>()) {
        return Colour(ui->color);
    }
    if (auto* armature = o.GetComponent<engine::Armature>()) {
        return Colour(armature->color);
    }
    return nullptr;
}

// The clip playing, else the one set to play; armature figures report their animation.
void AnimationOf(const engine::GameObject& o, json& out) {
    // Both keys are set first, so they exist, in this order, even when the object has neither an
    // animation nor an armature.
    out["clip"] = nullptr;
    out["playing"] = nullptr;
    if (auto* animation = o.GetComponent<engine::Animation>()) {
        if (const engine::AnimationClip* playing = animation->playingClip()) {
            out["clip"] = playing->name;
        } else if (animation->clip) {
            out["clip"] = animation->clip->name;
        }
        out["playing"] = animation->isPlaying();
        // Leaves here so that an armature on the same object can't overwrite the answer.
        return;
    }
    if (auto* armature = o.GetComponent<engine::Armature>()) {
        const std::string& name = armature->animation().lastAnimationName();
        // An empty name, with no animation to report, becomes null and not an empty string.
        out["clip"] = name.empty() ? json() : json(name);
        out["playing"] = armature->animation().isPlaying();
    }
}

}  // namespace

// Goes through text because widening alone shows the float's rounding: 0.1f as a double is
// 0.10000000149..., while its shortest text "0.1" reads back as the double 0.1.
double JsonNumber(float value) {
    if (!std::isfinite(value)) {
        return 0.0;  // JSON has no infinities; never expected from the game
    }
    char buffer[32];
    // One byte is held back for the terminator, which is written below because strtod needs it.
    auto [end, ec] = engine::FloatToChars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc()) {
        // If the text form fails, the plainly widened value is returned.
        return value;
    }
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

json StateJson(engine::Engine& engine, const GameHooks& hooks) {
    const engine::Scene& scene = engine.world().activeScene();
    const engine::Time& time = engine.time();
    // The store's keys come sorted and each once: appended, not looked up (an ordered object
    // finds a key by walking all the ones before it).
    json prefs = json::object();
    // The object's underlying container, whose emplace_back adds an entry without checking for a
    // duplicate key.
    json::object_t& entries = prefs.get_ref<json::object_t&>();
    for (const auto& [key, value] : engine.store().values()) {
        // Integers stay integers in the output. Whatever is not an int must be a float here, as
        // std::get throws for another type.
        if (const int* i = std::get_if<int>(&value)) {
            entries.emplace_back(key, *i);
        } else {
            entries.emplace_back(key, JsonNumber(std::get<float>(value)));
        }
    }
    // Written out as text and parsed again, which rebuilds the hook's result in this file's
    // ordered type. Without a hook the stats are an empty object.
    json stats = hooks.statsJson ? json::parse(hooks.statsJson(engine).dump()) : json::object();
    return json{{"scene", scene.name},
                {"roster", scene.roster},
                {"buildIndex", scene.buildIndex},
                {"time", JsonNumber(time.time())},
                {"realTime", JsonNumber(time.realtimeSinceStartup())},
                {"timeScale", JsonNumber(time.timeScale())},
                {"listenerVolume", JsonNumber(engine.audio().listenerVolume())},
                {"moviePlaying", engine.movie().isPlaying()},
                {"stats", std::move(stats)},
                {"prefs", std::move(prefs)}};
}

// An unknown path is an answer and not an error: the result then holds "found" alone, so a reader
// must check it before the other keys.
json ObjectJson(engine::Engine& engine, std::string_view path) {
    const engine::GameObject* object = engine.world().FindAny(path);
    if (!object) {
        return json{{"found", false}};
    }
    const engine::Transform& transform = object->transform();
    // The library turns a list of pairs that each start with a string into an object, with the
    // keys in the order written.
    json out{{"found", true},
             {"activeSelf", object->activeSelf()},
             {"activeInHierarchy", object->activeInHierarchy()},
             {"position", Triple(transform.position())}};
    // The centre is optional; without one the key is still written, as null.
    if (auto screen = engine::ScreenCentre(engine, *object)) {
        out["screen"] = json::array({JsonNumber(screen->x), JsonNumber(screen->y)});
    } else {
        out["screen"] = nullptr;
    }
    out["scale"] = Triple(transform.lossyScale());
    out["text"] = TextOf(*object);
    out["sprite"] = SpriteOf(*object);
    out["colour"] = ColourOf(*object);
    AnimationOf(*object, out);
    return out;
}

}  // namespace app
