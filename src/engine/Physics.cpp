#include "engine/Physics.h"

#include "engine/Services.h"

namespace engine {

namespace {

Physics2D* ScenePhysics(const Services* services) {
    return services ? &services->physics() : nullptr;
}

}  // namespace

// A copy starts outside the physics world; it joins when it is enabled.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger(other.isTrigger), offset(other.offset) {}

Collider2D& Collider2D::operator=(const Collider2D& other) {
    Component::operator=(other);
    isTrigger = other.isTrigger;
    offset = other.offset;
    return *this;
}

void Collider2D::OnEnable() {
    if (backendHandle == nullptr) {
        if (Physics2D* physics = ScenePhysics(context())) {
            physics->AddCollider(*this);
        }
    }
}

// The handle check comes first: during shutdown the physics world may already be gone, and it
// cleared every handle when it went.
void Collider2D::OnDisable() {
    if (backendHandle != nullptr) {
        if (Physics2D* physics = ScenePhysics(context())) {
            physics->RemoveCollider(*this);
        }
    }
}

void Collider2D::OnDestroy() {
    OnDisable();
}

namespace {

bool HasRegisteredCollider(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (auto* collider = dynamic_cast<Collider2D*>(component.get());
            collider && collider->backendHandle) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Rigidbody2D::OnEnable() {
    if (HasRegisteredCollider(gameObject())) {
        if (Physics2D* physics = ScenePhysics(context())) {
            physics->BodyChanged(*this, false);
        }
    }
}

void Rigidbody2D::OnDestroy() {
    if (HasRegisteredCollider(gameObject())) {
        if (Physics2D* physics = ScenePhysics(context())) {
            physics->BodyChanged(*this, true);
        }
    }
}

}  // namespace engine
