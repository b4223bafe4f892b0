/*
 * Tells the Registry which fields of the colliders, Rigidbody2D, AudioSource, Animation and
 * Armature can be loaded, and under what names. RegisterSimComponents is the entry point: it adds
 * a type, gets a builder back and chains the fields on it. The colliders take their common fields
 * from a helper template, where one field goes through a setter instead of a member pointer.
 */
#include "engine/Animation.h"
#include "engine/Armature.h"
#include "engine/Audio.h"
#include "engine/Backends.h"
#include "engine/Physics.h"
#include "engine/Registry.h"

namespace engine {

namespace {

// `enabled` goes through SetEnabled so the collider joins or leaves the physics world.
ComponentType::FieldReader EnabledField() {
    return [](Component& c, const nlohmann::json& j, LoadContext& context) {
        // Seeded with the present state, so if Read leaves the variable as it is, SetEnabled gets
        // the value already in force.
        bool enabled = c.enabled();
        FieldCodec<bool>::Read(j, enabled, context);
        c.SetEnabled(enabled);
    };
}

// Hands the builder back so that the caller can chain the field of its own shape after the shared
// ones.
template <class T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& type) {
    // Base members: name the value type, the member pointer converts to the derived class.
    return type.template Field<Vec2>("offset", &T::offset)
        .template Field<bool>("isTrigger", &T::isTrigger)
        .FieldWith("enabled", EnabledField());
}

}  // namespace

void RegisterSimComponents(Registry& registry) {
    // The builder gets a name first because ColliderFields takes a non-const reference, which a
    // temporary cannot bind to.
    auto box = registry.Add<BoxCollider2D>("BoxCollider2D");
    ColliderFields(box).Field("size", &BoxCollider2D::size);
    auto circle = registry.Add<CircleCollider2D>("CircleCollider2D");
    ColliderFields(circle).Field("radius", &CircleCollider2D::radius);
    auto polygon = registry.Add<PolygonCollider2D>("PolygonCollider2D");
    ColliderFields(polygon).Field("points", &PolygonCollider2D::points);

    // The strings are the spelling used in the data: changing "Kinematic" here cuts off data that
    // says so, while renaming the enumerator does not.
    registry.Add<Rigidbody2D>("Rigidbody2D")
        .EnumField("bodyType", &Rigidbody2D::bodyType,
                   EnumCodec<BodyType>{{{"Static", BodyType::Static},
                                        {"Kinematic", BodyType::Kinematic},
                                        {"Dynamic", BodyType::Dynamic}}})
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("simulated", &Rigidbody2D::simulated);

    registry.Add<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("pan", &AudioSource::pan)
        .EnumField("group", &AudioSource::group,
                   EnumCodec<SoundGroup>{{{"Effects", SoundGroup::Effects},
                                          {"Music", SoundGroup::Music},
                                          {"Voices", SoundGroup::Voices}}});

    registry.Add<Animation>("Animation")
        .Field("clips", &Animation::clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically);

    registry.Add<Armature>("Armature")
        .Field("armature", &Armature::armature)
        .Field("defaultAnimation", &Armature::defaultAnimation)
        .Field("sortingOrder", &Armature::sortingOrder)
        .Field("color", &Armature::color);
}

}  // namespace engine
