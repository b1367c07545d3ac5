/*
 * Gives each object a slot in one registry and resolves ids back to pointers. Destruction empties
 * the slot and raises its generation, so an old id fails the comparison in Resolve even after the
 * slot has a new owner.
 */
#include "platform/core/Object.h"

#include <vector>

namespace hf {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a default id is null
    std::vector<uint32_t> freeList;
    int live = 0;
};

Registry& Reg() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    Registry& r = Reg();
    uint32_t index;
    // The slot freed last is reused first: slot 7, freed at generation 1, gives the next object
    // the id {7, 2}.
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    id_ = ObjectId{index, r.slots[index].generation};
    ++r.live;
}

// Runs after the derived destructors, so the id still resolves during those.
Object::~Object() {
    Registry& r = Reg();
    Slot& s = r.slots[id_.index];
    s.object = nullptr;
    ++s.generation;  // every Ref to the old generation now reads empty
    r.freeList.push_back(id_.index);
    --r.live;
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    Registry& r = Reg();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

int Object::LiveCount() { return Reg().live; }

}  // namespace hf
