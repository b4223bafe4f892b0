#include "app/DrawSignature.h"

#include <bit>
#include <string_view>

#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/Movie.h"
#include "engine/Render.h"

namespace app {
namespace {

class Hasher {
public:
    void Add(std::uint64_t v) { hash_ ^= v + 0x9e3779b97f4a7c15ull + (hash_ << 6) + (hash_ >> 2); }
    void Add(float v) { Add(std::uint64_t(std::bit_cast<std::uint32_t>(v))); }
    void Add(bool v) { Add(std::uint64_t(v ? 1 : 2)); }
    void Add(int v) { Add(std::uint64_t(std::uint32_t(v))); }
    void Add(const void* p) { Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }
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

void AddObject(Hasher& h, const engine::GameObject& o, bool& alwaysChanging) {
    bool drawn = false;
    for (const auto& component : o.components()) {
        engine::Component* c = component.get();
        if (!c->enabled()) {
            continue;
        }
        if (auto* camera = dynamic_cast<const engine::Camera*>(c)) {
            h.Add(camera->orthographicSize);
            h.Add(camera->backgroundColor);
        } else if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(c)) {
            h.Add(sprite->sprite.get());
            h.Add(sprite->color);
            h.Add(sprite->sortingOrder);
            h.Add(sprite->size);
            h.Add(sprite->flipX);
        } else if (auto* text = dynamic_cast<const engine::TextMesh*>(c)) {
            h.Add(std::string_view(text->text));
            h.Add(text->characterSize);
            h.Add(text->color);
            h.Add(int(text->anchor));
            h.Add(int(text->alignment));
            h.Add(text->sortingOrder);
            h.Add(text->wrapWidth);
            h.Add(text->bold);
        } else if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(c)) {
            const engine::Material* material = mesh->activeMaterial();
            h.Add(static_cast<const void*>(material));
            if (material) {
                h.Add(material->mainTexture.get());
                h.Add(material->color);
            }
            h.Add(mesh->size);
            h.Add(mesh->sortingOrder);
        } else if (auto* image = dynamic_cast<const engine::UIImage*>(c)) {
            h.Add(image->sprite.get());
            h.Add(image->color);
            h.Add(image->size);
            h.Add(image->sortingOrder);
        } else if (auto* uiText = dynamic_cast<const engine::UIText*>(c)) {
            h.Add(std::string_view(uiText->text));
            h.Add(uiText->fontSize);
            h.Add(uiText->color);
            h.Add(int(uiText->anchor));
            h.Add(int(uiText->alignment));
            h.Add(uiText->sortingOrder);
            h.Add(uiText->wrapWidth);
        } else if (auto* button = dynamic_cast<const engine::UIButton*>(c)) {
            h.Add(button->interactable);
            h.Add(button->size);
        } else if (auto* armature = dynamic_cast<engine::Armature*>(c)) {
            alwaysChanging = alwaysChanging || armature->animation().isPlaying();
            h.Add(armature->armature.get());
            h.Add(armature->color);
            h.Add(armature->sortingOrder);
        } else {
            continue;
        }
        drawn = true;
    }
    if (drawn) {
        h.Add(static_cast<const void*>(&o));
        h.Add(o.transform().position());
        h.Add(o.transform().rotation());
        h.Add(o.transform().lossyScale());
    }
}

}  // namespace

std::uint64_t DrawSignature(engine::Engine& engine) {
    Hasher h;
    bool alwaysChanging = false;
    h.Add(engine.screenWidth());
    h.Add(engine.screenHeight());
    if (engine.movie().isPlaying()) {
        // The movie's picture is drawn instead of the scene.
        const engine::MovieFrame* frame = engine.movie().currentFrame();
        h.Add(std::uint64_t(frame ? frame->serial + 1 : 0));
        return h.value();
    }
    engine.world().ForEachObject([&](engine::GameObject& o) {
        if (o.activeInHierarchy()) {
            AddObject(h, o, alwaysChanging);
        }
    });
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
        h.Add(std::uint64_t(id.index) << 32 | id.generation);
    }
    return h.value();
}

}  // namespace app
