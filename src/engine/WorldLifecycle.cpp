// Component lifecycle: Awake, OnEnable, Start, Update, OnDisable, OnDestroy, and the flat
// per-frame lists.
#include "engine/Animation.h"
#include "engine/Armature.h"
#include "engine/Registry.h"
#include "engine/Services.h"
#include "engine/WorldImpl.h"

namespace engine {

void World::OnActivated(GameObject& object) {
    ActivateTree(object);
}

void World::OnDeactivated(GameObject& object) {
    DeactivateTree(object);
}

// Parents wake before their children. Calling this again on a tree that is already awake does no
// harm, because ActivateComponent checks awake_ and live_ for each component.
void World::ActivateTree(GameObject& object) {
    if (!object.inWorld_ || !object.activeInHierarchy()) {
        return;
    }
    object.awoken_ = true;
    // By index, and checking again after each call: any handler may add components or
    // deactivate this very object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // Leaving here also skips the children: under an object that is now inactive, none of them
        // is active in the hierarchy either.
        if (!object.activeInHierarchy()) {
            return;
        }
        ActivateComponent(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        ActivateTree(*object.children_[i]);
    }
}

// Each flag is set before its handler runs, so a handler that leads back here for the same
// component does not get a second Awake or OnEnable. Awake runs even for a disabled component, and
// enabled_ and the object's state are read only after it, since Awake may change both.
void World::ActivateComponent(Component& c) {
    GameObject& object = *c.owner_;
    if (!c.awake_) {
        c.awake_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.live_ && object.activeInHierarchy()) {
        c.live_ = true;
        c.OnEnable();
        if (!c.started_) {
            // A component switched off and on again before its Start is queued twice;
            // RunPendingStarts drops the second entry by started_. The object's id goes along
            // because the pointer alone cannot tell whether the component still exists.
            impl_->pendingStarts.push_back({&c, object.id_});
        }
    }
}

// Only live components hear OnDisable, so an object that is already off passes through without a
// second call. The object's entry in the scheduler is stopped before its children are visited.
void World::DeactivateTree(GameObject& object) {
    if (!object.inWorld_) {
        return;
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.live_) {
            c.live_ = false;
            c.OnDisable();
        }
    }
    impl_->scheduler.StopObject(object.id_);
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        DeactivateTree(*object.children_[i]);
    }
}

// Works in two passes: the whole tree gets OnDisable before the first OnDestroy, so no OnDestroy
// runs while a component elsewhere in the tree is still live. Nothing is freed here; the caller
// owns the object.
void World::TearDown(GameObject& object) {
    DeactivateTree(object);
    // A lambda cannot name itself, so it is handed in as its own first argument to recurse into
    // the children.
    const auto destroy = [](const auto& self, GameObject& o) -> void {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            // Components that never woke never hear of their end either.
            if (c.awake_) {
                c.OnDestroy();
            }
        }
        for (std::size_t i = 0; i < o.children_.size(); ++i) {
            self(self, *o.children_[i]);
        }
    };
    destroy(destroy, object);
}

void World::TearDownAll(std::vector<std::unique_ptr<GameObject>>& roots) {
    // Handlers that create objects in the dying set are given a few rounds.
    for (int round = 0; round < 8 && !roots.empty(); ++round) {
        // The roots move to a local list, so a handler that adds a root fills the emptied vector
        // instead of the one being walked. The objects are freed when the list goes out of scope
        // at the end of the round.
        std::vector<std::unique_ptr<GameObject>> dying = std::move(roots);
        roots.clear();
        impl_->listsDirty = true;
        for (const auto& root : dying) {
            TearDown(*root);
        }
    }
    // Roots still present after the eighth round are freed without TearDown, so handlers that keep
    // creating objects cannot hold this up forever.
    roots.clear();
}

void World::OnComponentAdded(Component& component) {
    if (!component.type_) {
        // typeid on a reference to a polymorphic object yields its most derived class, so the
        // lookup goes by the real component class. A class the registry does not know gets one
        // placeholder, shared by all its instances.
        const std::type_index type(typeid(component));
        if (services_) {
            component.type_ = services_->registry().Find(type);
        }
        if (!component.type_) {
            auto& placeholder = impl_->placeholderTypes[type];
            if (!placeholder) {
                placeholder = std::make_unique<ComponentType>(type.name(), type);
            }
            component.type_ = placeholder.get();
        }
    }
    impl_->listsDirty = true;
    GameObject& object = *component.owner_;
    if (object.inWorld_ && object.activeInHierarchy()) {
        ActivateComponent(component);
    }
}

void World::OnComponentEnabled(Component& component) {
    GameObject& object = *component.owner_;
    if (!object.inWorld_) {
        return;
    }
    if (component.enabled_) {
        if (object.activeInHierarchy()) {
            ActivateComponent(component);
        }
    } else if (component.live_) {
        // Cleared before the call, as in DeactivateTree, so OnDisable cannot be reached twice for
        // one OnEnable.
        component.live_ = false;
        component.OnDisable();
    }
}

void World::RunPendingStarts() {
    // Starts that enable more components get those started in the same frame.
    for (int round = 0; round < 16 && !impl_->pendingStarts.empty(); ++round) {
        // Handlers append to pendingStarts while startBatch is being walked, so the loop's
        // iterators stay valid. If a Start in round one enables another component, that one is
        // queued and started in round two. What is left after sixteen rounds waits for the next
        // call.
        std::swap(impl_->pendingStarts, impl_->startBatch);
        for (const Impl::StartEntry& entry : impl_->startBatch) {
            // This must come before entry.component is touched: once the object is gone, that
            // pointer may dangle.
            if (!impl_->objects.Get(entry.object)) {
                continue;
            }
            Component& c = *entry.component;
            if (c.started_ || !c.live_) {
                continue;  // a later OnEnable queues it again
            }
            c.started_ = true;
            c.Start();
        }
        impl_->startBatch.clear();
    }
}

// The lists hold raw pointers, so whatever adds or removes components or objects has to set
// listsDirty before the next use. Components that are not live are listed too; the loops that use
// the lists check live_ themselves.
void World::RebuildFrameLists() {
    impl_->updates.clear();
    impl_->animations.clear();
    impl_->armatures.clear();
    ForEachObject([this](GameObject& o) {
        for (const auto& c : o.components_) {
            if (c->type_ && c->type_->hasUpdate()) {
                impl_->updates.push_back(c.get());
            }
            if (auto* animation = dynamic_cast<Animation*>(c.get())) {
                impl_->animations.push_back(animation);
            } else if (auto* armature = dynamic_cast<Armature*>(c.get())) {
                impl_->armatures.push_back(armature);
            }
        }
    });
    impl_->listsDirty = false;
}

void World::RunUpdates() {
    if (impl_->listsDirty) {
        RebuildFrameLists();
    }
    // Objects made during this loop join next frame, after their Start.
    const std::vector<Component*>& updates = impl_->updates;
    for (std::size_t i = 0; i < updates.size(); ++i) {
        Component& c = *updates[i];
        // Checked at the moment of the call, since an earlier Update in this loop may have
        // switched the component off.
        if (c.live_ && c.started_) {
            c.Update();
        }
    }
}

void World::AdvancePlayers(float gameDelta) {
    if (impl_->listsDirty) {
        RebuildFrameLists();
    }
    for (Animation* animation : impl_->animations) {
        if (static_cast<Component*>(animation)->live_) {
            animation->Advance(gameDelta);
        }
    }
    for (Armature* armature : impl_->armatures) {
        if (static_cast<Component*>(armature)->live_) {
            armature->Advance(gameDelta);
        }
    }
}

void World::NotifyFocus(bool focused) {
    ForEachObject([focused](GameObject& o) {
        // By index, because a handler may add components to the object while it is being told.
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.live_) {
                c.OnApplicationFocus(focused);
            }
        }
    });
}

}  // namespace engine
