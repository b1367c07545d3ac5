/*
 * Builds one side's bullets up front and fires them in rotation. Populate fills two parallel
 * lists, the bullet components and their objects; ShootBullet advances a shared cursor, rewrites
 * the per-shot fields of the bullet found there, poses it and launches it. The side has to be
 * chosen before Populate runs, because the object names, tags and tracer colour are fixed at build
 * time.
 */
#include "game/bots/BotBulletPool.h"

#include <memory>

#include "game/bots/BotBullet.h"
#include "game/match/Tags.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hf {
namespace {

constexpr float kRadius = 0.08f;
constexpr float kTracerLength = 1.4f;
// A streak, not a bar: thin enough to read as a line of light at any range.
constexpr float kTracerThickness = 0.022f;

std::shared_ptr<Material> TracerMaterial(bool red) {
    const Color hot = red ? Color{1.0f, 0.55f, 0.25f, 1.0f} : Color{0.55f, 0.8f, 1.0f, 1.0f};
    auto m = Material::Create(hot);
    m->emissive = hot;
    m->unlit = true;
    return m;
}

}  // namespace

void BotBulletPool::Populate(int count, int layer) {
    // A count below 1 is raised to 1 after the error line, so the ring is never left empty and
    // ShootBullet has something to hand out.
    if (count < 1) {
        Log::Error("Bot bullet pool needs at least one bullet, got " + std::to_string(count));
        count = 1;
    }
    LayerMask::SetLayerName(layer, kBulletLayerName);
    Physics::IgnoreLayerCollision(layer, layer, true);
    Scene& s = scene();
    auto mesh = Mesh::Box({kTracerThickness, kTracerThickness, kTracerLength});
    auto material = TracerMaterial(red_team);
    for (int i = 0; i < count; ++i) {
        GameObject& obj = s.CreateGameObject(std::string(red_team ? "BotBulletRed " : "BotBulletBlue ") +
                                             std::to_string(i));
        obj.SetTag(red_team ? tags::BulletRed : tags::BulletBlue);
        obj.SetLayer(layer);
        obj.transform().SetPosition(BotBullet::kParkPosition);
        auto& collider = obj.AddComponent<SphereCollider>(kRadius);
        collider.SetIsTrigger(true);
        collider.SetFastMover(true);
        // Each bullet is built in the same state as a stopped one: at kParkPosition, collider
        // parked, tracer hidden. The first shot therefore needs no special case.
        collider.SetParked(true);
        auto& bullet = obj.AddComponent<BotBullet>();
        bullet.pool = this;
        // The tracer trails behind the bullet's head.
        GameObject& trail = s.CreateGameObject("Tracer", &obj.transform());
        trail.SetLayer(layer);
        // Half the length backwards: 1.4 gives z = -0.7 in the bullet's own frame, and the bullet
        // flies along its forward axis.
        trail.transform().SetLocalPosition({0.0f, 0.0f, -kTracerLength * 0.5f});
        auto& tracer = trail.AddComponent<MeshRenderer>(mesh, material);
        tracer.castShadows = false;
        tracer.SetEnabled(false);
        bullet.tracer = &tracer;
        bullets.push_back(&bullet);
        bulletObjs.emplace_back(obj);
    }
}

void BotBulletPool::ShootBullet(const std::string& bot_name, int damage, GameObject* parent, const Vector3& pos,
                                float spread, float /*bot_rot*/, float target_rot, bool grey, bool pellet) {
    // One index serves both lists, so differing lengths would pair a bullet with the wrong object.
    // Nothing is fired and the cursor stays where it was.
    if (bullets.empty() || bullets.size() != bulletObjs.size()) {
        Log::Error("Pool not defined");
        return;
    }
    shoot += 1;
    // With 20 bullets the cursor runs up to 19 and then returns to 0. The test for a negative
    // value covers a cursor set from outside, as the field is public.
    if (shoot < 0 || shoot >= static_cast<int>(bullets.size())) shoot = 0;
    const auto i = static_cast<size_t>(shoot);
    BotBullet* bullet = bullets[i];
    GameObject* obj = bulletObjs[i].Get();
    if (!bullet || !obj) {
        Log::Error("Pool not defined");
        return;
    }
    if (bullet->active) Log::Info("Bullet was busy");
    bullet->Reset();
    // Both flags are written in either branch, since a reused bullet would otherwise keep those of
    // its last shot.
    if (grey) {
        bullet->greyTeam = true;
        bullet->redTeam = false;
        bullet->GreyTag();
    } else {
        bullet->greyTeam = false;
        bullet->redTeam = red_team;
    }
    bullet->botName = bot_name;
    bullet->damage = static_cast<float>(damage);
    bullet->parent = parent;
    bullet->pool = this;
    bullet->pellet = pellet;
    obj->transform().SetPosition(pos);
    // A spread of 2 draws a pitch from -2 to 3 degrees. On the next line a target_rot of 90 gives
    // a yaw between 268.5 and 271.5.
    const float pitch = Random::Range(-spread, spread + 1.0f);
    const float yaw = target_rot + 180.0f + Random::Range(-kYawJitter, kYawJitter);
    obj->transform().SetEulerAngles({pitch, yaw, 0.0f});
    // Launch starts from the pose the object has now, so position and angles must be set before
    // it.
    bullet->Launch();
}

}  // namespace hf
