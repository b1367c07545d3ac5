/*
 * Looks up the graphic's RectTransform on every call, keeping no pointer.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace hf {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace hf
