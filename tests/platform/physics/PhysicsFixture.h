/*
 * Gives the physics tests a common base: the fixture registers the service before a test loads its
 * scene, and the builder functions place objects and return them so that a test can add bodies or
 * journals. ContactJournal components on several objects may write to one journal, which then
 * holds their callbacks in the order they came.
 */
#pragma once
// A headless engine with the physics service, builders for small scenes and a journal of contacts.
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace hf::testing {

// Builders for small hand-made scenes.
inline GameObject& Box(Scene& s, const std::string& name, const Vector3& position, const Vector3& size,
                       int layer = 0, bool trigger = false) {
    GameObject& go = s.CreateGameObject(name);
    go.transform().SetPosition(position);
    go.SetLayer(layer);
    go.AddComponent<BoxCollider>(size).SetIsTrigger(trigger);
    return go;
}
inline GameObject& Sphere(Scene& s, const std::string& name, const Vector3& position, float radius,
                          bool trigger = false) {
    GameObject& go = s.CreateGameObject(name);
    go.transform().SetPosition(position);
    go.AddComponent<SphereCollider>(radius).SetIsTrigger(trigger);
    return go;
}
// A 40 × 40 floor whose top is at y = 0.
inline GameObject& Floor(Scene& s, float size = 40.0f) {
    // The centre lies half the 1 unit thickness below zero, which keeps the top at y = 0 whatever
    // the size.
    GameObject& f = Box(s, "floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(size, 1.0f, size));
    f.SetTag("Ground");
    return f;
}

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The base SetUp comes first, before engine() is used.
        engine().AddService<PhysicsService>();
    }
};

// Writes every trigger and collision callback of its object into a journal, as
// "<object> <callback> <other object>".
class ContactJournal : public Component {
public:
    explicit ContactJournal(Journal& j) : journal(j) {}
    void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { WriteCollision("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { WriteCollision("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { WriteCollision("CollisionExit", c); }

    // Held by reference, so the journal has to outlive the component.
    Journal& journal;
    // A full copy of the latest enter, which a test can inspect after the callback has returned.
    // Stay and exit leave it alone.
    Collision lastEnter;

private:
    void Write(const char* what, Collider& other) {
        journal.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    void WriteCollision(const char* what, const Collision& c) {
        // Turned into a string to compare the text; comparing two char pointers would compare
        // addresses.
        if (std::string(what) == "CollisionEnter") lastEnter = c;
        // The other object can be null here; "?" then keeps the line in its three-part form.
        journal.push_back(gameObject().name() + " " + what + " " + (c.gameObject ? c.gameObject->name() : "?"));
    }
};

}  // namespace hf::testing
