/*
 * Drives one Bullet world from the Transforms and back. A step copies collider and body placements
 * in, simulates once, writes active bodies out, then copies placements in again so that detection
 * works on the final positions. Two vectors own the collider and body records, while components,
 * the serial map and Bullet's user pointers refer to them by raw pointer, so removal has to clear
 * those links. What an object collides with is fixed when it is inserted, so changes that affect
 * it take the object out and put it back. A changed set of solid colliders ends in
 * RebuildCompound, which works out centre of mass and inertia anew.
 */
#include "platform/physics/bullet/WorldImpl.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Profiler.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

namespace hf::bt {
namespace {

// Reads the trigger flag stored at the last insertion, not the collider's current one, so for an
// object in the world the answer matches the group it was inserted with.
bool IsObstacle(const ColliderBody& c) { return !c.trigger && c.body == nullptr; }

// Mesh colliders and character controllers never become part of a dynamic body.
bool CanJoinBody(const ColliderBody& c) {
    // Needs the built shape, so Add calls this only after BuildShape.
    return !c.shape.isMesh && dynamic_cast<const CharacterController*>(c.collider) == nullptr;
}

// Volume of the shape's bounding box in its own frame, used as a weight: a sphere of radius 1
// counts as 8. The lower limit keeps the sum of weights above zero for flat shapes, because
// RebuildCompound divides by it.
float VolumeOf(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 d = hi - lo;
    return std::max(d.x() * d.y() * d.z(), 1e-6f);
}

}  // namespace

// The world keeps raw pointers to the dispatcher, broadphase and solver. The members are declared
// so that these are created before it and destroyed after it.
WorldImpl::WorldImpl()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      triggerPairs_(std::make_unique<TriggerPairs>(*dispatcher_)) {
    world_->getPairCache()->setOverlapFilterCallback(&pairFilter_);
    // Only moved objects get new bounds; syncing does that for the ones Transforms move.
    world_->setForceUpdateAllAabbs(false);
    // Step sets gravity body by body, which lets a single body opt out through useGravity.
    world_->setGravity(btVector3(0, 0, 0));
    matrixRevision_ = Physics::settings().matrixRevision();
}

WorldImpl::~WorldImpl() {
    // Scenes destroy their objects before their extensions, so normally nothing is left.
    for (auto& b : bodies_) {
        // Taken out here, while both the world and the records still exist. The components'
        // pointers are cleared as well, since a component may outlive this world.
        if (b->body) world_->removeRigidBody(b->body.get());
        if (b->rigidbody) b->rigidbody->body_ = nullptr;
    }
    for (auto& c : colliders_) {
        RemoveFromBroadphase(*c);
        if (c->collider) c->collider->body_ = nullptr;
    }
}

ColliderBody* WorldImpl::RecordOf(const Collider& collider) { return collider.body_; }

// Serials only count up and are not reused, so a serial kept after its collider was removed finds
// null rather than another collider. Bodies draw from the same counter but are not in this map.
ColliderBody* WorldImpl::FindCollider(uint64_t serial) const {
    auto it = bySerial_.find(serial);
    return it == bySerial_.end() ? nullptr : it->second;
}

// The offset turns with the object even for an upright shape; only the shape's own orientation
// stays fixed. At position (1,0,0), turned 90 degrees about X, an offset of (0,1,0) becomes
// (0,0,1) and the shape sits at (1,0,1).
btTransform WorldImpl::PlacementOf(const ColliderBody& c) {
    const Transform& t = c.collider->transform();
    const Quaternion rotation = t.rotation();
    const Vector3 origin = t.position() + rotation * c.shape.offset;
    return MakeTransform(origin, c.shape.upright ? Quat::identity : rotation);
}

void WorldImpl::Add(Collider& collider) {
    // A collider that already has a record is left as it is, so adding twice does no harm.
    if (collider.body_) return;
    auto rec = std::make_unique<ColliderBody>();
    rec->collider = &collider;
    rec->serial = nextSerial_++;
    rec->object.setUserIndex(kColliderRecord);
    rec->object.setUserPointer(rec.get());
    collider.body_ = rec.get();
    collider.registrations_ += 1;
    const Transform& t = collider.transform();
    rec->syncedScale = t.lossyScale();
    rec->syncedLayer = collider.gameObject().layer();
    rec->syncedVersion = t.version();
    rec->shape = BuildShape(collider.shape(), rec->syncedScale, collider.gameObject().name());
    // Must be set before AddToBroadphase, which chooses between obstacle and query-only from this
    // link.
    rec->body = CanJoinBody(*rec) ? FindBodyFor(collider) : nullptr;
    ColliderBody& ref = *rec;
    bySerial_[rec->serial] = rec.get();
    colliders_.push_back(std::move(rec));
    AddToBroadphase(ref);
    if (ref.body) RebuildCompound(*ref.body);
}

void WorldImpl::Remove(Collider& collider) {
    ColliderBody* rec = collider.body_;
    if (!rec) return;
    contacts_.Drop(rec->serial);
    // Kept aside because the record is freed before the compound is rebuilt.
    RigidbodyBody* body = rec->body;
    RemoveFromBroadphase(*rec);
    // RestMovedObstacles would otherwise reach a freed record at the end of the next step.
    movedObstacles_.erase(std::remove(movedObstacles_.begin(), movedObstacles_.end(), rec), movedObstacles_.end());
    bySerial_.erase(rec->serial);
    collider.body_ = nullptr;
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [rec](const auto& p) { return p.get() == rec; });
    if (it != colliders_.end()) colliders_.erase(it);
    // Comes after the erase: RebuildCompound gathers children from colliders_ and would pick this
    // one up again.
    if (body) RebuildCompound(*body);
}

void WorldImpl::AddToBroadphase(ColliderBody& c) {
    // Stored before the early return, so Sync can notice a later change even while the object is
    // out of the world.
    c.parked = c.collider->parked();
    if (!c.shape.shape || c.parked) return;
    c.trigger = c.collider->isTrigger();
    const bool obstacle = IsObstacle(c);
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    // Triggers and the colliders of a dynamic body must not push anything; for the latter, the
    // body's compound does the colliding.
    if (!obstacle) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object.setCollisionFlags(flags);
    c.object.setCollisionShape(c.shape.shape.get());
    const btTransform placement = PlacementOf(c);
    // A non-finite placement would poison the broadphase; the origin stands in until it is sane.
    c.object.setWorldTransform(Finite(ToHf(placement.getOrigin())) ? placement : btTransform::getIdentity());
    // Obstacles ask for pairs with bodies alone. The others have an empty mask and are in this
    // world to be found by queries.
    const int group = obstacle ? kGroupObstacle : kGroupQueryOnly;
    const int mask = obstacle ? kGroupBody : 0;
    world_->addCollisionObject(&c.object, group, mask);
    // A resting obstacle sleeps so that it does not keep touching bodies awake; Sync wakes it when
    // it moves.
    c.object.forceActivationState(ISLAND_SLEEPING);
    c.inWorld = true;
    triggerPairs_->Add(c);
}

void WorldImpl::RemoveFromBroadphase(ColliderBody& c) {
    // Parked and shapeless colliders were not inserted, so callers can remove and add again
    // without checking first.
    if (!c.inWorld) return;
    triggerPairs_->Remove(c);
    world_->removeCollisionObject(&c.object);
    c.inWorld = false;
}

void WorldImpl::RebuildShape(ColliderBody& c) {
    // Bullet's object points at the old shape, so it has to leave before the shape is replaced.
    // The compound of a dynamic body points at it too and is therefore rebuilt in this same call,
    // before any step.
    RemoveFromBroadphase(c);
    c.syncedScale = c.collider->transform().lossyScale();
    c.shape = BuildShape(c.collider->shape(), c.syncedScale, c.collider->gameObject().name());
    AddToBroadphase(c);
    if (c.body) RebuildCompound(*c.body);
}

void WorldImpl::RefreshCollider(ColliderBody& c) {
    RemoveFromBroadphase(c);
    AddToBroadphase(c);
    if (c.body) RebuildCompound(*c.body);
}

void WorldImpl::Sync(ColliderBody& c, bool force) {
    const Transform& t = c.collider->transform();
    const int layer = c.collider->gameObject().layer();
    const bool layerChanged = layer != c.syncedLayer;
    const bool parkingChanged = c.collider->parked() != c.parked;
    // The usual way out for a collider at rest: the Transform's version is compared instead of its
    // placement.
    if (!force && !layerChanged && !parkingChanged && t.version() == c.syncedVersion) return;
    c.syncedVersion = t.version();
    // Scale comes first because RebuildShape inserts the object again, which also rereads the
    // parking state and makes fresh proxies.
    if (t.lossyScale() != c.syncedScale) {
        RebuildShape(c);
    } else if (parkingChanged) {
        ApplyParking(c);
    } else if (layerChanged && c.inWorld) {
        // Fresh proxies let the broadphases pair it again under the new layer.
        RenewProxies(c);
    }
    c.syncedLayer = layer;
    // A parked collider needs no placement now; AddToBroadphase reads the Transform when it is
    // unparked.
    if (!c.inWorld) return;
    const btTransform placement = PlacementOf(c);
    // The version is already stored, so a bad position is not tried again until the Transform
    // changes, and the flag keeps the log to one message.
    if (!Finite(ToHf(placement.getOrigin()))) {
        if (!c.warnedNotFinite) Log::Error("Collider '" + c.collider->gameObject().name() + "' is at a non-finite position; it stays where it was");
        c.warnedNotFinite = true;
        return;
    }
    c.object.setWorldTransform(placement);
    world_->updateSingleAabb(&c.object);
    triggerPairs_->Move(c);
    // Several syncs may come before the next step; the flag keeps the obstacle from being listed
    // twice.
    if (IsObstacle(c) && !c.movedThisStep) {
        // Awake for one step, so dynamic bodies it moved into wake up and get pushed.
        c.object.forceActivationState(ACTIVE_TAG);
        c.movedThisStep = true;
        movedObstacles_.push_back(&c);
    }
}

void WorldImpl::RenewProxies(ColliderBody& c) {
    // Only obstacles and bodies form pairs in the dynamics broadphase. For the others it is enough
    // to renew the trigger proxy.
    if (IsObstacle(c)) {
        RefreshCollider(c);
        return;
    }
    triggerPairs_->Remove(c);
    triggerPairs_->Add(c);
}

void WorldImpl::ApplyParking(ColliderBody& c) {
    // Like a move, parking takes effect when the collider is synced: queries until then still
    // see it where the last step left it.
    RemoveFromBroadphase(c);
    // Serves both directions: it returns early when the collider is now parked and inserts it when
    // it is not.
    AddToBroadphase(c);
    c.sweepValid = false;
    // Parked colliders are left out of the compound, so the body's centre of mass and inertia may
    // change.
    if (c.body) RebuildCompound(*c.body);
}

// Colliders go first. If one of them causes its body's compound to be rebuilt, that also places
// the body and stores its version, and SyncBody then finds nothing left to do.
void WorldImpl::SyncTransforms() {
    for (auto& c : colliders_) Sync(*c);
    for (auto& b : bodies_) SyncBody(*b);
}

void WorldImpl::RestMovedObstacles() {
    for (ColliderBody* c : movedObstacles_) {
        c->object.forceActivationState(ISLAND_SLEEPING);
        c->movedThisStep = false;
    }
    movedObstacles_.clear();
}

void WorldImpl::Bounds(btVector3& min, btVector3& max) const { broadphase_->getBroadphaseAabb(min, max); }

void WorldImpl::RepairAll() {
    for (auto& c : colliders_) {
        if (c->inWorld) RenewProxies(*c);
    }
    // RebuildCompound takes the body out of the world and adds it again, which is what makes its
    // pairs form anew. It also wakes the body.
    for (auto& b : bodies_) RebuildCompound(*b);
}

void WorldImpl::Step(float dt, const PhysicsSettings& settings) {
    // Done before simulating, so that this step already uses pairs admitted by the new matrix.
    if (settings.matrixRevision() != matrixRevision_) {
        matrixRevision_ = settings.matrixRevision();
        RepairAll();
    }
    SyncTransforms();
    const btVector3 g = ToBt(settings.gravity);
    for (auto& b : bodies_) {
        b->body->setGravity(b->rigidbody->useGravity() ? g : btVector3(0, 0, 0));
        // Taken before the solver changes it; afterwards the speed a body had before an impact
        // could not be read from Bullet.
        b->preStepVelocity = ToHf(b->body->getLinearVelocity());
    }
    world_->getSolverInfo().m_numIterations = std::max(settings.solverIterations, 1);
    // With zero substeps allowed, Bullet takes a single step of exactly dt and does not split it
    // or carry time over. When dt is zero, syncing and detection still run.
    if (dt > 0.0f) world_->stepSimulation(dt, 0, dt);
    WriteBack();
    // Brings the colliders' own objects along with the bodies just written back. Detection below
    // would otherwise use their old places.
    SyncTransforms();
    RestMovedObstacles();
    HF_PROFILE_SCOPE("triggers");
    contacts_.Detect(*this, settings);
}

void WorldImpl::WriteBack() {
    for (auto& b : bodies_) {
        // Sleeping bodies have not moved, and writing them would raise Transform versions for
        // nothing.
        if (!b->body->isActive()) continue;
        const btTransform& wt = b->body->getWorldTransform();
        const Quaternion rotation = ToHf(wt.getRotation());
        // Bullet's origin is the centre of mass, not the object's position. With comOffset
        // (0,1,0), no rotation and a body at (3,5,0), the Transform gets (3,4,0).
        const Vector3 position = ToHf(wt.getOrigin()) - rotation * b->comOffset;
        Transform& t = b->rigidbody->transform();
        t.SetPositionAndRotation(position, rotation);
        // Marks this change as our own; SyncBody would otherwise take it for a move by hand and
        // wake the body.
        b->syncedVersion = t.version();
    }
}

}  // namespace hf::bt

namespace hf::bt {

// Matches colliders on the very same object, not on its children. Null means the collider stands
// alone, as an obstacle if it is solid.
RigidbodyBody* WorldImpl::FindBodyFor(const Collider& c) const {
    for (const auto& b : bodies_) {
        if (&b->rigidbody->gameObject() == &c.gameObject()) return b.get();
    }
    return nullptr;
}

void WorldImpl::Add(Rigidbody& body) {
    body.registered_ = true;
    // A kinematic Rigidbody gets no Bullet body, so its solid colliders stay obstacles.
    // RefreshBodyMode creates the body if the flag is cleared later.
    if (!body.isKinematic()) CreateBody(body);
}

void WorldImpl::Remove(Rigidbody& body) {
    if (body.body_) DestroyBody(*body.body_);
    body.registered_ = false;
}

void WorldImpl::RefreshBodyMode(Rigidbody& body) {
    if (!body.registered_) return;
    if (body.isKinematic() && body.body_) {
        // Saved before the body is freed, so that CreateBody can restore the motion. The component
        // keeps angular velocity in degrees: pi radians per second is stored as 180.
        body.velocity_ = ToHf(body.body_->body->getLinearVelocity());
        body.angularVelocity_ = ToHf(body.body_->body->getAngularVelocity()) * Mathf::Rad2Deg;
        DestroyBody(*body.body_);
    } else if (!body.isKinematic() && !body.body_) {
        CreateBody(body);
    }
}

void WorldImpl::CreateBody(Rigidbody& rb) {
    auto rec = std::make_unique<RigidbodyBody>();
    rec->rigidbody = &rb;
    rec->serial = nextSerial_++;
    // The placeholder shape and unit inertia only get the body constructed; RebuildCompound sets
    // the real ones. There is no motion state, so placements are read from and written to the body
    // directly.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &rec->placeholder, btVector3(1, 1, 1));
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserIndex(kBodyRecord);
    rec->body->setUserPointer(rec.get());
    // Without this flag, adding the body to the world would replace its own gravity with the
    // world's, which is zero.
    rec->body->setFlags(rec->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.body_ = rec.get();
    RigidbodyBody& ref = *rec;
    bodies_.push_back(std::move(rec));
    // Has to come before the rebuild, which finds the body's colliders by the link set here.
    AttachColliders(ref);
    RebuildCompound(ref);
    ref.body->setLinearVelocity(ToBt(rb.velocity_));
    ref.body->setAngularVelocity(ToBt(rb.angularVelocity_ * Mathf::Deg2Rad));
}

void WorldImpl::AttachColliders(RigidbodyBody& b) {
    for (auto& c : colliders_) {
        if (c->body || &c->collider->gameObject() != &b.rigidbody->gameObject()) continue;
        if (!CanJoinBody(*c)) continue;
        // Removed, linked, then added: the link turns an obstacle into a query-only object. Left
        // as an obstacle, it would collide with the body it belongs to.
        RemoveFromBroadphase(*c);
        c->body = &b;
        AddToBroadphase(*c);
    }
}

void WorldImpl::DestroyBody(RigidbodyBody& b) {
    if (b.body->isInWorld()) world_->removeRigidBody(b.body.get());
    for (auto& c : colliders_) {
        if (c->body != &b) continue;
        contacts_.DropCollisions(c->serial);
        RemoveFromBroadphase(*c);
        c->body = nullptr;
        c->childIndex = -1;
        // With the link cleared, a solid collider goes back in as an obstacle.
        AddToBroadphase(*c);
    }
    b.rigidbody->body_ = nullptr;
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&b](const auto& p) { return p.get() == &b; });
    // Frees the record that b refers to, so nothing may use b after this.
    if (it != bodies_.end()) bodies_.erase(it);
}

// The inverse of the conversion in WriteBack: position (3,4,0) with comOffset (0,1,0) and no
// rotation gives (3,5,0).
btTransform WorldImpl::BodyPlacement(const RigidbodyBody& b) {
    const Transform& t = b.rigidbody->transform();
    const Quaternion rotation = t.rotation();
    return MakeTransform(t.position() + rotation * b.comOffset, rotation);
}

void WorldImpl::RebuildCompound(RigidbodyBody& b) {
    // The body leaves first because contacts cached for it refer to the old children.
    if (b.body->isInWorld()) world_->removeRigidBody(b.body.get());
    while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    b.children.clear();
    Vector3 weighted(0.0f);
    float total = 0.0f;
    for (auto& c : colliders_) {
        // Reads the trigger and parking state from the collider itself, so a change counts even
        // before the record has caught up.
        if (c->body != &b || c->collider->isTrigger() || c->collider->parked() || !c->shape.shape || c->shape.isMesh) continue;
        b.children.push_back(c.get());
        const float v = VolumeOf(*c->shape.shape);
        weighted += c->shape.offset * v;
        total += v;
    }
    b.solid = !b.children.empty();
    // Average of the offsets weighted by box volume. Volumes 1 and 3 at x = 0 and x = 4 give 12 /
    // 4 = 3, and the children then sit at -3 and +1 around the centre of mass.
    b.comOffset = b.solid ? weighted / total : Vector3(0.0f);
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderBody& c = *b.children[i];
        // Children are added in this same order, so the index also names the child inside Bullet's
        // compound.
        c.childIndex = static_cast<int>(i);
        b.compound.addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c.shape.offset - b.comOffset)),
                                 c.shape.shape.get());
    }
    // A body without solid colliders still moves and falls, but its empty mask below asks for no
    // collisions.
    btCollisionShape* shape = b.solid ? static_cast<btCollisionShape*>(&b.compound) : &b.placeholder;
    b.body->setCollisionShape(shape);
    btVector3 inertia(0, 0, 0);
    const float mass = b.rigidbody->mass();
    shape->calculateLocalInertia(mass, inertia);
    b.body->setMassProps(mass, inertia);
    b.body->updateInertiaTensor();
    btTransform placement = BodyPlacement(b);
    if (!Finite(ToHf(placement.getOrigin()))) placement = btTransform::getIdentity();
    b.body->setWorldTransform(placement);
    b.body->setInterpolationWorldTransform(placement);
    // The placement and layer just used are recorded, so the next SyncBody does not repeat the
    // work.
    b.syncedVersion = b.rigidbody->transform().version();
    b.syncedLayer = b.rigidbody->gameObject().layer();
    world_->addRigidBody(b.body.get(), kGroupBody, b.solid ? (kGroupObstacle | kGroupBody) : 0);
    // Needs the new children list, from which it works out the radius for continuous collision.
    ApplyBodyProperties(b);
    b.body->activate(true);
}

void WorldImpl::ApplyBodyProperties(RigidbodyBody& b) {
    const Rigidbody& rb = *b.rigidbody;
    b.body->setDamping(std::clamp(rb.drag(), 0.0f, 1.0f), std::clamp(rb.angularDrag(), 0.0f, 1.0f));
    const RigidbodyConstraints c = rb.constraints();
    // Bullet multiplies motion along an axis by its factor, so 0 freezes the axis and 1 leaves it
    // free.
    auto factor = [c](RigidbodyConstraints flag) { return HasConstraint(c, flag) ? 0.0f : 1.0f; };
    b.body->setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                      factor(RigidbodyConstraints::FreezePositionY),
                                      factor(RigidbodyConstraints::FreezePositionZ)));
    b.body->setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                       factor(RigidbodyConstraints::FreezeRotationY),
                                       factor(RigidbodyConstraints::FreezeRotationZ)));
    // Stays zero when no child is a fast mover, and a zero threshold turns continuous collision
    // off. Otherwise the thinnest fast mover decides: half extents 0.5 and 0.2 give 0.2, so a
    // threshold of 0.1 and a sphere of radius 0.16.
    float ccdRadius = 0.0f;
    for (ColliderBody* child : b.children) {
        if (!child->collider->fastMover()) continue;
        const float r = child->shape.minHalfExtent;
        ccdRadius = ccdRadius == 0.0f ? r : std::min(ccdRadius, r);
    }
    // Continuous collision for fast movers: sweep a sphere inside the body when it moves
    // more than half its thickness in a step.
    b.body->setCcdMotionThreshold(ccdRadius * 0.5f);
    b.body->setCcdSweptSphereRadius(ccdRadius * 0.8f);
}

void WorldImpl::SyncBody(RigidbodyBody& b) {
    const Transform& t = b.rigidbody->transform();
    if (b.rigidbody->gameObject().layer() != b.syncedLayer) {
        RebuildCompound(b);  // a fresh proxy, paired under the new layer
        return;
    }
    if (t.version() == b.syncedVersion) return;
    // Moved by hand: teleport, keeping the velocity.
    const btTransform placement = BodyPlacement(b);
    // Stored before the check below, so a non-finite placement is skipped once and the body stays
    // where it was until the Transform changes again.
    b.syncedVersion = t.version();
    if (!Finite(ToHf(placement.getOrigin()))) return;
    b.body->setWorldTransform(placement);
    b.body->setInterpolationWorldTransform(placement);
    b.body->activate(true);
    world_->updateSingleAabb(b.body.get());
}

}  // namespace hf::bt
