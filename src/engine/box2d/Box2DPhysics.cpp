/*
 * Runs 2D physics on a Box2D world that mirrors the scene's colliders and rigidbodies. Registering
 * a collider ties it, through its backendHandle, to a pooled record holding its fixtures, and all
 * colliders of one object share one body. Each step copies poses and shapes from the scene into
 * Box2D, simulates, writes dynamic poses back, then compares the sorted touching pairs with those
 * of the previous step and tells both objects of each new pair. Handlers run last, because they
 * may change the very records the step walks over. Point queries bypass Box2D and test the
 * colliders directly.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Backends.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/box2d/ConvexPieces.h"
#include "engine/box2d/PointQuery.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = b2_pi / 180.0f;
// Boxes with a half extent below this, and circles with a smaller radius, get no fixture at all.
// Their record stays registered, so they come back once they grow.
constexpr float kMinExtent = 0.5f * b2_linearSlop;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

enum class ShapeKind { Box, Circle, Polygon };

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    // Reached only for a value outside the enumerators.
    return b2_kinematicBody;
}

// One Box2D body per object that has registered colliders.
struct BodyRecord {
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null: the colliders are static
    b2Body* body = nullptr;
    // Registered colliders sharing this body; when the count falls to zero, RemoveCollider
    // destroys the body.
    int colliders = 0;
    // Index in the pool's active list, maintained by RecordPool.
    std::size_t slot = 0;
    // The pose a dynamic body last wrote to its object: while the object still stands there,
    // physics owns the pose; once something else moves it, the body follows.
    bool wrote = false;
    Vec2 writtenPosition;
    float writtenRotation = 0;
};

// Reached from two sides: from the collider through backendHandle and from each fixture through
// its user data. Both hold raw pointers, so the record must not move while it is registered.
struct ColliderRecord {
    Collider2D* collider = nullptr;
    BodyRecord* body = nullptr;
    ShapeKind kind = ShapeKind::Box;
    std::uint64_t serial = 0;  // never reused, so a stale touching pair cannot match a newcomer
    std::size_t slot = 0;
    // Owned by the Box2D body. A polygon may have several, a shape that is too small has none.
    std::vector<b2Fixture*> fixtures;
    // What the fixtures were built from.
    bool built = false;
    bool sensor = false;
    Vec2 scale;
    Vec2 offset;
    Vec2 size;
    float radius = 0;
    std::vector<Vec2> points;
};

// Identity and order rest on the two serials alone. In touchedBefore_ the pointers may refer to
// records that have since been released or reused, so only the serials of those older pairs may be
// relied on.
struct TouchingPair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    friend bool operator<(const TouchingPair& l, const TouchingPair& r) {
        return l.first != r.first ? l.first < r.first : l.second < r.second;
    }
    friend bool operator==(const TouchingPair& l, const TouchingPair& r) {
        return l.first == r.first && l.second == r.second;
    }
};

// Valid for every fixture of this world, since CreateFixture stores the record's address in each
// one.
ColliderRecord& RecordOf(b2Fixture& fixture) {
    return *reinterpret_cast<ColliderRecord*>(fixture.GetUserData().pointer);
}

// Whatever is neither a circle nor a polygon is treated as a box, and later code casts it to
// BoxCollider2D on the strength of that. A new collider class needs its own kind here.
ShapeKind KindOf(const Collider2D& collider) {
    if (dynamic_cast<const CircleCollider2D*>(&collider)) {
        return ShapeKind::Circle;
    }
    if (dynamic_cast<const PolygonCollider2D*>(&collider)) {
        return ShapeKind::Polygon;
    }
    return ShapeKind::Box;
}

// Free-listed storage: records keep their address while registered and are reused after.
template <class Record>
class RecordPool {
public:
    // A reused record still holds the values of its previous life, apart from slot. The caller has
    // to reset every field it depends on.
    Record& Acquire() {
        Record* record;
        if (free_.empty()) {
            store_.push_back(std::make_unique<Record>());
            record = store_.back().get();
        } else {
            record = free_.back();
            free_.pop_back();
        }
        record->slot = active_.size();
        active_.push_back(record);
        return *record;
    }
    // Fills the gap with the last active record, so release takes constant time but changes the
    // order. With A, B, C active, releasing A leaves C, B, and C's slot becomes 0. Releasing the
    // last record just assigns it to itself.
    void Release(Record& record) {
        active_[record.slot] = active_.back();
        active_[record.slot]->slot = record.slot;
        active_.pop_back();
        free_.push_back(&record);
    }
    const std::vector<Record*>& active() const { return active_; }

private:
    // Held by unique_ptr so that growth of this vector moves the pointers and not the records.
    std::vector<std::unique_ptr<Record>> store_;
    std::vector<Record*> free_;
    std::vector<Record*> active_;
};

class Box2DPhysics final : public Physics2D, private b2QueryCallback {
public:
    explicit Box2DPhysics(World& world) : scene_(world), world_(b2Vec2(0, -9.81f)) {
        // Bodies moved by their transforms never wake by themselves; sleeping would freeze
        // their contacts.
        world_.SetAllowSleeping(false);
        touching_.reserve(256);
        touchedBefore_.reserve(256);
        begins_.reserve(64);
        ties_.reserve(16);
    }

    // Colliders may outlive this backend, so their handles are cleared rather than left pointing
    // into a destroyed pool. The bodies and fixtures go with world_.
    ~Box2DPhysics() override {
        for (ColliderRecord* record : colliders_.active()) {
            record->collider->backendHandle = nullptr;
        }
    }

    Collider2D* OverlapPoint(Vec2 point) override;
    void Step(float dt) override;
    void AddCollider(Collider2D& collider) override;
    void RemoveCollider(Collider2D& collider) override;
    void BodyChanged(Rigidbody2D& body, bool removing) override;

private:
    BodyRecord& BodyFor(GameObject& object);
    b2BodyType BodyTypeOf(const BodyRecord& record) const;
    void SyncBody(BodyRecord& record);
    void WriteBack(BodyRecord& record);
    void SyncShape(ColliderRecord& record);
    void BuildFixtures(ColliderRecord& record, Vec2 scale);
    void CreateFixture(ColliderRecord& record, const b2Shape& shape);
    void CollectTouching();
    void AddTouching(ColliderRecord& a, ColliderRecord& b);
    bool ReportFixture(b2Fixture* fixture) override;
    void Deliver(GameObject* self, const ObjectRef& other);

    World& scene_;
    b2World world_;
    RecordPool<BodyRecord> bodies_;
    RecordPool<ColliderRecord> colliders_;
    // Starts at 1, so the default serial 0 belongs to no registered collider.
    std::uint64_t nextSerial_ = 1;
    std::vector<TouchingPair> touching_;
    // The previous step's pairs, still sorted, which the merge in Step depends on.
    std::vector<TouchingPair> touchedBefore_;
    // Held as ObjectRef and not as plain pointers, since a handler may destroy an object that a
    // later entry names.
    std::vector<std::pair<ObjectRef, ObjectRef>> begins_;
    std::vector<Collider2D*> ties_;
    std::vector<b2Vec2> outline_;
    box2d::ConvexPieces pieces_;
    b2Fixture* queried_ = nullptr;  // the fixture whose overlaps ReportFixture collects
};

// ---- registration ---------------------------------------------------------------------------

// A kinematic body follows its transform and never has a velocity, so Box2D's solver has
// nothing to do for it; yet every awake kinematic body is an island of its own each step (with
// its timers): 5.8 ms a step for a thousand moving triggers. One whose colliders are all
// triggers takes no part in any island, so it is kept as a static body moved by its
// transform: Box2D still reports its overlaps with dynamic bodies, the others are queried.
// Kinematic bodies look for their overlaps with non-dynamic bodies themselves.
bool IsQueried(const BodyRecord& record) {
    // Asks for the rigidbody's own type, not the Box2D one: a kinematic body with nothing but
    // triggers is a static body in Box2D, yet it still has to be queried.
    return record.rigidbody && record.rigidbody->bodyType == BodyType::Kinematic &&
           record.body->IsEnabled();
}

b2BodyType Box2DPhysics::BodyTypeOf(const BodyRecord& record) const {
    const Rigidbody2D* rigidbody = record.rigidbody;
    if (!rigidbody) {
        return b2_staticBody;
    }
    const b2BodyType type = ToBox2D(rigidbody->bodyType);
    if (type != b2_kinematicBody) {
        return type;
    }
    // One solid collider is enough to keep the body kinematic. The object's components are
    // examined afresh each time, so changing isTrigger takes effect at the next SyncBody.
    for (const auto& component : record.object->components()) {
        if (auto* collider = dynamic_cast<const Collider2D*>(component.get());
            collider && !collider->isTrigger) {
            return type;
        }
    }
    return b2_staticBody;
}

BodyRecord& Box2DPhysics::BodyFor(GameObject& object) {
    // An already registered collider on the same object leads to the shared body. AddCollider
    // therefore sets the new collider's handle only after this call.
    for (const auto& component : object.components()) {
        if (auto* other = dynamic_cast<Collider2D*>(component.get());
            other && other->backendHandle) {
            return *static_cast<ColliderRecord*>(other->backendHandle)->body;
        }
    }
    BodyRecord& record = bodies_.Acquire();
    record.object = &object;
    record.rigidbody = object.GetComponent<Rigidbody2D>();
    // Starts at zero because AddCollider does the counting, for the first collider as for later
    // ones.
    record.colliders = 0;
    record.wrote = false;
    b2BodyDef def;
    def.type = BodyTypeOf(record);
    const Vec3 position = object.transform().position();
    def.position.Set(position.x, position.y);
    def.angle = object.transform().rotation() * kRadiansPerDegree;
    def.enabled = !record.rigidbody || record.rigidbody->simulated;
    def.gravityScale = record.rigidbody ? record.rigidbody->gravityScale : 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    record.body = world_.CreateBody(&def);
    return record;
}

void Box2DPhysics::AddCollider(Collider2D& collider) {
    if (collider.backendHandle) {
        return;
    }
    BodyRecord& body = BodyFor(collider.gameObject());
    ColliderRecord& record = colliders_.Acquire();
    record.collider = &collider;
    record.body = &body;
    record.kind = KindOf(collider);
    record.serial = nextSerial_++;
    // Makes SyncShape build the fixtures even if the values left in a reused record happen to
    // match the new collider.
    record.built = false;
    record.fixtures.clear();
    ++body.colliders;
    collider.backendHandle = &record;
    SyncShape(record);
}

void Box2DPhysics::RemoveCollider(Collider2D& collider) {
    auto* record = static_cast<ColliderRecord*>(collider.backendHandle);
    if (!record) {
        return;
    }
    // Clearing the handle first makes a second removal return early and keeps BodyFor from finding
    // this record.
    collider.backendHandle = nullptr;
    BodyRecord& body = *record->body;
    for (b2Fixture* fixture : record->fixtures) {
        body.body->DestroyFixture(fixture);
    }
    // The fixtures are destroyed already; the list must not keep their pointers, or a reused
    // record would destroy them again.
    record->fixtures.clear();
    record->collider = nullptr;
    colliders_.Release(*record);
    // The body goes only after its last collider. Until then it stays, with the same record, for
    // the others.
    if (--body.colliders == 0) {
        world_.DestroyBody(body.body);
        body.body = nullptr;
        body.object = nullptr;
        body.rigidbody = nullptr;
        bodies_.Release(body);
    }
}

// Only the record's pointer changes here; type, gravity scale and enabled state follow in the next
// SyncBody. The first registered collider is enough, as they all share one body. If none is
// registered there is nothing to update, and BodyFor will look up the rigidbody itself.
void Box2DPhysics::BodyChanged(Rigidbody2D& rigidbody, bool removing) {
    for (const auto& component : rigidbody.gameObject().components()) {
        if (auto* collider = dynamic_cast<Collider2D*>(component.get());
            collider && collider->backendHandle) {
            BodyRecord& body = *static_cast<ColliderRecord*>(collider->backendHandle)->body;
            if (removing) {
                // Another rigidbody may already have taken this one's place, in which case its
                // pointer must stay.
                if (body.rigidbody == &rigidbody) {
                    body.rigidbody = nullptr;
                }
            } else {
                body.rigidbody = &rigidbody;
            }
            return;
        }
    }
}

// ---- following the scene ----------------------------------------------------------------------

void Box2DPhysics::SyncBody(BodyRecord& record) {
    const Rigidbody2D* rigidbody = record.rigidbody;
    b2Body& body = *record.body;
    const b2BodyType type = BodyTypeOf(record);
    // Set only on a real change, because Box2D drops the body's contacts when its type is set
    // anew. A new type also ends physics' claim on the pose.
    if (body.GetType() != type) {
        body.SetType(type);
        record.wrote = false;
    }
    // A dynamic type implies a rigidbody, since BodyTypeOf answers static without one; that is why
    // the pointer is not checked here.
    if (type == b2_dynamicBody && body.GetGravityScale() != rigidbody->gravityScale) {
        body.SetGravityScale(rigidbody->gravityScale);
    }
    const Transform& transform = record.object->transform();
    const Vec3 position3 = transform.position();
    const Vec2 position{position3.x, position3.y};
    const float rotation = transform.rotation();
    // Exact float comparison is right here, because WriteBack stored what the transform itself
    // returned. If physics wrote x = 2 and the transform still says 2, the body keeps its pose and
    // Box2D's full precision; if game code moved it to 5, the body is put at 5.
    const bool ownedByPhysics = type == b2_dynamicBody && record.wrote &&
                                position == record.writtenPosition &&
                                rotation == record.writtenRotation;
    if (!ownedByPhysics) {
        const b2Vec2 target(position.x, position.y);
        const float angle = rotation * kRadiansPerDegree;
        // Bodies that have not moved skip SetTransform, which would also update their fixtures in
        // Box2D's broad phase.
        if (body.GetPosition() != target || body.GetAngle() != angle) {
            body.SetTransform(target, angle);
        }
        record.wrote = false;
    }
    const bool simulated = !rigidbody || rigidbody->simulated;
    if (body.IsEnabled() != simulated) {
        body.SetEnabled(simulated);
    }
}

void Box2DPhysics::WriteBack(BodyRecord& record) {
    b2Body& body = *record.body;
    // Other bodies take their pose from the transform, so writing theirs back would be pointless.
    if (body.GetType() != b2_dynamicBody || !body.IsEnabled()) {
        return;
    }
    Transform& transform = record.object->transform();
    const b2Vec2 position = body.GetPosition();
    // Physics knows no depth, so the object's own z is kept.
    transform.SetPosition({position.x, position.y, transform.position().z});
    transform.SetRotation(body.GetAngle() / kRadiansPerDegree);
    // Read back what the transform holds, so the next step recognises its own write.
    const Vec3 stored = transform.position();
    record.writtenPosition = {stored.x, stored.y};
    record.writtenRotation = transform.rotation();
    record.wrote = true;
}

// Box2D shapes carry no scale, so the scale is baked into the fixtures and any change of scale,
// offset or dimensions means building them again. The comparison with the stored values spares
// unchanged colliders that cost on every step.
void Box2DPhysics::SyncShape(ColliderRecord& record) {
    const Collider2D& collider = *record.collider;
    const Vec3 scale3 = collider.transform().lossyScale();
    const Vec2 scale{scale3.x, scale3.y};
    bool changed = !record.built || scale != record.scale || collider.offset != record.offset;
    switch (record.kind) {
        case ShapeKind::Box:
            changed = changed || static_cast<const BoxCollider2D&>(collider).size != record.size;
            break;
        case ShapeKind::Circle:
            changed =
                changed || static_cast<const CircleCollider2D&>(collider).radius != record.radius;
            break;
        case ShapeKind::Polygon:
            changed =
                changed || static_cast<const PolygonCollider2D&>(collider).points != record.points;
            break;
    }
    if (changed) {
        BuildFixtures(record, scale);
    } else if (record.sensor != collider.isTrigger) {
        for (b2Fixture* fixture : record.fixtures) {
            fixture->SetSensor(collider.isTrigger);
        }
        record.sensor = collider.isTrigger;
    }
}

void Box2DPhysics::CreateFixture(ColliderRecord& record, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.isSensor = record.collider->isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    // Box2D copies the shape, so callers may pass one that lives on their stack.
    record.fixtures.push_back(record.body->body->CreateFixture(&def));
}

void Box2DPhysics::BuildFixtures(ColliderRecord& record, Vec2 scale) {
    for (b2Fixture* fixture : record.fixtures) {
        record.body->body->DestroyFixture(fixture);
    }
    record.fixtures.clear();
    const Collider2D& collider = *record.collider;
    // The inputs are stored even when no fixture results, so a shape that is too small is not
    // tried again on each step until something changes.
    record.built = true;
    record.sensor = collider.isTrigger;
    record.scale = scale;
    record.offset = collider.offset;
    // The offset scales with the object: an offset of 2 under a scale of 3 puts the centre at 6.
    const b2Vec2 centre(collider.offset.x * scale.x, collider.offset.y * scale.y);
    switch (record.kind) {
        case ShapeKind::Box: {
            const Vec2 size = static_cast<const BoxCollider2D&>(collider).size;
            record.size = size;
            // Absolute values keep mirrored objects valid: a width of 3 under a scale of -2 gives
            // a half extent of 3.
            const float hx = std::abs(size.x * scale.x) / 2;
            const float hy = std::abs(size.y * scale.y) / 2;
            if (hx >= kMinExtent && hy >= kMinExtent) {
                b2PolygonShape shape;
                shape.SetAsBox(hx, hy, centre, 0);
                CreateFixture(record, shape);
            }
            break;
        }
        case ShapeKind::Circle: {
            record.radius = static_cast<const CircleCollider2D&>(collider).radius;
            // A circle cannot become an ellipse, so the larger axis decides: a radius of 0.5 under
            // a scale of (2, 3) becomes 1.5.
            const float radius =
                std::abs(record.radius) * std::max(std::abs(scale.x), std::abs(scale.y));
            if (radius >= kMinExtent) {
                b2CircleShape shape;
                shape.m_p = centre;
                shape.m_radius = radius;
                CreateFixture(record, shape);
            }
            break;
        }
        case ShapeKind::Polygon: {
            const auto& points = static_cast<const PolygonCollider2D&>(collider).points;
            // The unscaled points are kept, as SyncShape compares them with the collider's own and
            // checks scale and offset separately.
            record.points.assign(points.begin(), points.end());
            outline_.clear();
            for (const Vec2 p : points) {
                outline_.emplace_back((p.x + collider.offset.x) * scale.x,
                                      (p.y + collider.offset.y) * scale.y);
            }
            // Box2D polygons must be convex and have few vertices, so the outline is split and
            // each piece becomes a fixture of the same record.
            pieces_.Build(outline_);
            for (int i = 0; i < pieces_.count(); ++i) {
                const auto piece = pieces_.piece(i);
                b2PolygonShape shape;
                shape.Set(piece.data(), int32(piece.size()));
                CreateFixture(record, shape);
            }
            break;
        }
    }
}

// ---- contacts -------------------------------------------------------------------------------

void Box2DPhysics::AddTouching(ColliderRecord& a, ColliderRecord& b) {
    // Colliders of one object do not touch each other.
    if (a.body == b.body) {
        return;
    }
    TouchingPair pair;
    // The older collider goes first, so a pair has one form whichever side finds it: serials 7 and
    // 3 become (3, 7) either way.
    pair.a = a.serial < b.serial ? &a : &b;
    pair.b = a.serial < b.serial ? &b : &a;
    pair.first = pair.a->serial;
    pair.second = pair.b->serial;
    touching_.push_back(pair);
}

// Called by QueryAABB for each fixture whose box overlaps that of queried_. Every path returns
// true, because false would end the query and lose the remaining candidates.
bool Box2DPhysics::ReportFixture(b2Fixture* fixture) {
    b2Body* other = fixture->GetBody();
    b2Body* self = queried_->GetBody();
    // Box2D itself reports every pair with a dynamic body.
    if (other == self || other->GetType() == b2_dynamicBody) {
        return true;
    }
    ColliderRecord& mine = RecordOf(*queried_);
    ColliderRecord& theirs = RecordOf(*fixture);
    // Two kinematic bodies find each other: the pair is tested once, from the older side.
    if (IsQueried(*theirs.body) && theirs.serial < mine.serial) {
        return true;
    }
    // Overlapping boxes are only a hint; this tests the shapes themselves. Child index 0 suffices,
    // as circles and polygons have a single child.
    if (b2TestOverlap(queried_->GetShape(), 0, fixture->GetShape(), 0, self->GetTransform(),
                      other->GetTransform())) {
        AddTouching(mine, theirs);
    }
    return true;
}

// Box2D makes no contacts between bodies that are not dynamic, so kinematic bodies find their
// touches against kinematic and static colliders here.
void Box2DPhysics::CollectTouching() {
    touching_.clear();
    for (b2Contact* contact = world_.GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D keeps a contact as soon as two bounding boxes overlap, so the shapes may still be
        // apart.
        if (contact->IsTouching()) {
            AddTouching(RecordOf(*contact->GetFixtureA()), RecordOf(*contact->GetFixtureB()));
        }
    }
    for (BodyRecord* record : bodies_.active()) {
        b2Body* body = record->body;
        if (!IsQueried(*record)) {
            continue;
        }
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            queried_ = fixture;
            world_.QueryAABB(this, fixture->GetAABB(0));
        }
    }
    queried_ = nullptr;
    // Colliders built from several pieces can report the same pair more than once. Sorting brings
    // the duplicates together for std::unique and gives Step the order its merge needs.
    std::sort(touching_.begin(), touching_.end());
    touching_.erase(std::unique(touching_.begin(), touching_.end()), touching_.end());
}

void Box2DPhysics::Deliver(GameObject* self, const ObjectRef& other) {
    if (!self || !self->activeInHierarchy()) {
        return;
    }
    // Handlers may add components or switch objects off: re-read both every time.
    for (std::size_t i = 0; i < self->components().size(); ++i) {
        GameObject* target = other.get();
        // An earlier handler may have destroyed the other object, and then the remaining
        // components are not told.
        if (!target) {
            return;
        }
        self->components()[i]->OnContactBegin(*target);
    }
}

void Box2DPhysics::Step(float dt) {
    // While time stands still nothing is synced or compared, so the known touches carry over to
    // the next real step.
    if (dt <= 0) {
        return;
    }
    // Bodies come before shapes, so a rebuilt fixture is attached to a body that already has its
    // current type and pose.
    for (BodyRecord* record : bodies_.active()) {
        SyncBody(*record);
    }
    for (ColliderRecord* record : colliders_.active()) {
        SyncShape(*record);
    }
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    for (BodyRecord* record : bodies_.active()) {
        WriteBack(*record);
    }

    CollectTouching();
    begins_.clear();
    auto before = touchedBefore_.begin();
    // Walks both sorted lists in step. If (1,2) and (3,5) touched before and (1,2) and (2,4) touch
    // now, only (2,4) begins. The end of (3,5) is not reported.
    for (const TouchingPair& pair : touching_) {
        while (before != touchedBefore_.end() && *before < pair) {
            ++before;
        }
        if (before == touchedBefore_.end() || !(*before == pair)) {
            begins_.emplace_back(ObjectRef(&pair.a->collider->gameObject()),
                                 ObjectRef(&pair.b->collider->gameObject()));
        }
    }
    // Swapping keeps the capacity of both vectors; CollectTouching clears the older list before
    // filling it.
    touchedBefore_.swap(touching_);
    // Handlers run after the records are settled: they may enable, disable or destroy anything.
    for (const auto& [a, b] : begins_) {
        Deliver(a.get(), b);
        // Both references are resolved again here, since the first delivery may have destroyed
        // either object.
        Deliver(b.get(), a);
    }
    begins_.clear();
}

// ---- point query ----------------------------------------------------------------------------

Collider2D* Box2DPhysics::OverlapPoint(Vec2 point) {
    Collider2D* best = nullptr;
    int bestOrder = box2d::kNotDrawn;
    ties_.clear();
    // Tests the colliders as they are now and not their fixtures, so one that moved since the last
    // step is found at its new place.
    for (const ColliderRecord* record : colliders_.active()) {
        Collider2D& collider = *record->collider;
        const Rigidbody2D* rigidbody = record->body->rigidbody;
        if (!collider.isActiveAndEnabled() || (rigidbody && !rigidbody->simulated) ||
            !box2d::ColliderContainsPoint(collider, point)) {
            continue;
        }
        const int order = box2d::DrawOrder(collider.gameObject());
        // The first hit is taken whatever its order. A higher order starts the list of ties
        // afresh.
        if (!best || order > bestOrder) {
            best = &collider;
            bestOrder = order;
            ties_.clear();
            ties_.push_back(&collider);
        } else if (order == bestOrder) {
            ties_.push_back(&collider);
        }
    }
    // The hierarchy is walked only when a tie has to be settled. Each match overwrites the one
    // before, so the last in hierarchy order remains.
    if (ties_.size() > 1) {
        // Drawn at the same order: the one later in hierarchy order is drawn on top.
        scene_.ForEachObject([this, &best](GameObject& object) {
            for (const auto& component : object.components()) {
                if (std::find(ties_.begin(), ties_.end(), component.get()) != ties_.end()) {
                    // ties_ holds nothing but colliders, so a component found in it can be cast
                    // without a check.
                    best = static_cast<Collider2D*>(component.get());
                }
            }
        });
    }
    return best;
}

}  // namespace

// The backend keeps a reference to the world, so the world must outlive it.
std::unique_ptr<Physics2D> MakeBox2DPhysics(World& world) {
    return std::make_unique<Box2DPhysics>(world);
}

}  // namespace engine
