#pragma once
// Candidate pairs for trigger detection, kept from step to step by a broadphase of their own.
// Internal.
//
// Every collider in the world has a proxy here. A pair is admitted only when one side is a
// trigger and the layer matrix lets the two layers collide, so a pair the matrix rules out never
// reaches a narrow phase. A proxy moves when its collider is synced, and the broadphase re-pairs
// moved proxies only: a step costs what moved, not what exists. Pairs whose bounds no longer
// overlap may linger for a step or two; ForEachCandidate skips them.
//
// A layer change or a new matrix changes which pairs are admitted; the world renews the proxies
// concerned (Remove, then Add).
#include <btBulletCollisionCommon.h>

#include "platform/physics/bullet/Records.h"

namespace hf::bt {

class TriggerPairs {
public:
    explicit TriggerPairs(btDispatcher& dispatcher);
    ~TriggerPairs();
    TriggerPairs(const TriggerPairs&) = delete;
    TriggerPairs& operator=(const TriggerPairs&) = delete;

    // The collider's object must be placed and have its shape; its trigger flag is read now.
    void Add(ColliderBody& c);
    void Remove(ColliderBody& c);
    // After the collider's object was placed anew.
    void Move(ColliderBody& c);

    // Brings the pair list up to date, then calls f(a, b) for every pair whose bounds overlap.
    template <class F>
    void ForEachCandidate(F&& f) {
        broadphase_.calculateOverlappingPairs(&dispatcher_);
        btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphaseProxy* p0 = pairs[i].m_pProxy0;
            btBroadphaseProxy* p1 = pairs[i].m_pProxy1;
            if (!TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax)) continue;
            f(*Of(p0), *Of(p1));
        }
    }
    int pairCount() const;

private:
    class Filter final : public btOverlapFilterCallback {
    public:
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    };
    static ColliderBody* Of(btBroadphaseProxy* proxy);
    static void Bounds(const ColliderBody& c, btVector3& min, btVector3& max);

    btDispatcher& dispatcher_;
    btDbvtBroadphase broadphase_;
    Filter filter_;
};

}  // namespace hf::bt
