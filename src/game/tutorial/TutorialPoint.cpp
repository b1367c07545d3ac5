#include "game/tutorial/TutorialPoint.h"

#include "game/match/Tags.h"
#include "game/tutorial/Tutorial.h"
#include "platform/physics/Collider.h"

namespace hf {

void TutorialPoint::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(tags::Player)) return;
    Reached();
}

void TutorialPoint::Reached() {
    // An opposite put away in this same step still hears the contact; it counts for nothing.
    if (used_ || !gameObject().activeInHierarchy()) return;
    used_ = true;
    if (tutorial && tutorial->index == index) {
        tutorial->index += 1;
        tutorial->UpdateTask();
    }
    gameObject().SetActive(false);
    if (opposite) opposite->SetActive(false);
}

}  // namespace hf
