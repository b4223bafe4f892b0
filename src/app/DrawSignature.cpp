/*
 * Reduces what is on screen to one 64-bit number, so frames can be compared without keeping their
 * contents. DrawSignature::Of walks the active objects, and AddObject mixes in the fields of each
 * enabled component it recognises, then the object's transform. SceneIdentity uses the same hasher
 * to tell scene loads apart. Addresses go into the hash, so values can be compared only within one
 * run of the program. A newly drawn field has to be added here, or a change to it alone leaves the
 * signature as it was.
 */
#include "app/DrawSignature.h"

#include <bit>
#include <string_view>
#include <typeindex>

#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Movie.h"
#include "engine/Registry.h"
#include "engine/Render.h"

namespace app {
namespace {

// The result depends on the order of the calls, so the same values in swapped fields normally give
// another hash. Callers must add fields in a fixed order.
class Hasher {
public:
    // The constant makes zeros count: adding 0 to a hash of 0 gives the constant and not 0.
    // Unsigned overflow just wraps.
    void Add(std::uint64_t v) { hash_ ^= v + 0x9e3779b97f4a7c15ull + (hash_ << 6) + (hash_ >> 2); }
    // Hashes the bits, not the value, so 0.0 and -0.0 differ although they compare equal; the cost
    // is at most one needless redraw.
    void Add(float v) { Add(std::uint64_t(std::bit_cast<std::uint32_t>(v))); }
    void Add(bool v) { Add(std::uint64_t(v ? 1 : 2)); }
    // Goes through 32 unsigned bits to avoid sign extension: -1 is added as 0xFFFFFFFF.
    void Add(int v) { Add(std::uint64_t(std::uint32_t(v))); }
    // A plain char pointer would also choose this overload and be hashed by address, so text has
    // to be passed as a string_view.
    void Add(const void* p) { Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }
    // The bytes are first hashed to a number of their own, so neighbouring texts do not run
    // together: "ab" then "c" is not the same input as "a" then "bc".
    void Add(std::string_view s) {
        std::uint64_t h = 1469598103934665603ull;
        for (char c : s) {
            h = (h ^ std::uint8_t(c)) * 1099511628211ull;
        }
        Add(h);
    }
    void Add(engine::Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(engine::Vec3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(engine::Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0;
};

// Components are told apart by their registered type (a pointer compare), not by casts: this
// runs over every object in every frame.
void AddObject(Hasher& h, const DrawSignature::DrawnTypes& t, engine::GameObject& o,
               bool& alwaysChanging) {
    // Stays false for an object without a recognised component, so moving such an object changes
    // nothing unless it carries drawn children along, whose own world transforms are hashed.
    bool drawn = false;
    for (const auto& component : o.components()) {
        engine::Component* c = component.get();
        if (!c->enabled()) {
            continue;
        }
        const engine::ComponentType* type = &c->type();
        if (type == t.camera) {
            auto* camera = static_cast<const engine::Camera*>(c);
            h.Add(camera->orthographicSize);
            h.Add(camera->backgroundColor);
        } else if (type == t.sprite) {
            auto* sprite = static_cast<const engine::SpriteRenderer*>(c);
            h.Add(sprite->sprite.get());
            h.Add(sprite->color);
            h.Add(sprite->sortingOrder);
            h.Add(sprite->size);
            h.Add(sprite->flipX);
        } else if (type == t.text) {
            auto* text = static_cast<const engine::TextMesh*>(c);
            h.Add(std::string_view(text->text));
            h.Add(text->characterSize);
            h.Add(text->color);
            h.Add(int(text->anchor));
            h.Add(int(text->alignment));
            h.Add(text->sortingOrder);
            h.Add(text->wrapWidth);
            h.Add(text->bold);
        } else if (type == t.mesh) {
            auto* mesh = static_cast<const engine::MeshRenderer*>(c);
            const engine::Material* material = mesh->activeMaterial();
            // The address alone is not enough: the same material can be given another texture or
            // colour while it is in use.
            h.Add(static_cast<const void*>(material));
            if (material) {
                h.Add(material->mainTexture.get());
                h.Add(material->color);
            }
            h.Add(mesh->size);
            h.Add(mesh->sortingOrder);
        } else if (type == t.image) {
            auto* image = static_cast<const engine::UIImage*>(c);
            h.Add(image->sprite.get());
            h.Add(image->color);
            h.Add(image->size);
            h.Add(image->sortingOrder);
        } else if (type == t.uiText) {
            auto* uiText = static_cast<const engine::UIText*>(c);
            h.Add(std::string_view(uiText->text));
            h.Add(uiText->fontSize);
            h.Add(uiText->color);
            h.Add(int(uiText->anchor));
            h.Add(int(uiText->alignment));
            h.Add(uiText->sortingOrder);
            h.Add(uiText->wrapWidth);
        } else if (type == t.button) {
            auto* button = static_cast<const engine::UIButton*>(c);
            h.Add(button->interactable);
            h.Add(button->size);
        } else if (type == t.armature) {
            auto* armature = static_cast<engine::Armature*>(c);
            // The pose is not hashed, so a playing armature raises this flag and Of adds the frame
            // number. The flag is never lowered again, so one playing armature is enough for the
            // whole frame.
            alwaysChanging = alwaysChanging || armature->animation().isPlaying();
            h.Add(armature->armature.get());
            h.Add(armature->color);
            h.Add(armature->sortingOrder);
        } else {
            continue;
        }
        drawn = true;
    }
    // Added after the loop, so the transform goes in once, however many drawn components the
    // object has.
    if (drawn) {
        h.Add(static_cast<const void*>(&o));
        h.Add(o.transform().position());
        h.Add(o.transform().rotation());
        h.Add(o.transform().lossyScale());
    }
}

}  // namespace

DrawSignature::DrawSignature(const engine::Registry& registry) {
    auto find = [&registry](const std::type_info& type) {
        return registry.Find(std::type_index(type));
    };
    types_.camera = find(typeid(engine::Camera));
    types_.sprite = find(typeid(engine::SpriteRenderer));
    types_.text = find(typeid(engine::TextMesh));
    types_.mesh = find(typeid(engine::MeshRenderer));
    types_.image = find(typeid(engine::UIImage));
    types_.uiText = find(typeid(engine::UIText));
    types_.button = find(typeid(engine::UIButton));
    types_.armature = find(typeid(engine::Armature));
}

std::uint64_t DrawSignature::Of(engine::Engine& engine) const {
    Hasher h;
    bool alwaysChanging = false;
    // The size comes before the movie branch, so a resize changes the signature during a movie
    // too.
    h.Add(engine.screenWidth());
    h.Add(engine.screenHeight());
    if (engine.movie().isPlaying()) {
        // The movie's picture is drawn instead of the scene.
        const engine::MovieFrame* frame = engine.movie().currentFrame();
        // Adding 1 keeps 0 free for "no picture yet": a frame with serial 0 gives 1.
        h.Add(std::uint64_t(frame ? frame->serial + 1 : 0));
        return h.value();
    }
    engine.world().ForEachObject([&](engine::GameObject& o) {
        if (o.activeInHierarchy()) {
            AddObject(h, types_, o, alwaysChanging);
        }
    });
    // The frame number moves on even when no hashed field does, so consecutive frames do not match
    // while an armature plays.
    if (alwaysChanging) {
        h.Add(std::uint64_t(engine.time().frameCount()));
    }
    return h.value();
}

std::uint64_t SceneIdentity(engine::Engine& engine) {
    const engine::Scene& scene = engine.world().activeScene();
    Hasher h;
    h.Add(static_cast<const void*>(&scene));
    h.Add(scene.buildIndex);
    h.Add(std::string_view(scene.roster));
    // Object ids carry a generation, so a reloaded scene's first root differs from the old one.
    if (!scene.roots.empty()) {
        const engine::ObjectId id = scene.roots.front()->id();
        // The index fills the upper half and the generation the lower: index 3 with generation 2
        // gives 0x300000002.
        h.Add(std::uint64_t(id.index) << 32 | id.generation);
    }
    return h.value();
}

}  // namespace app
