/*
 * Clears the old edges before flushing, since the other order would wipe the edges scripted
 * presses have just made.
 */
#include "platform/input/InputService.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace hf {

void InputService::BeginFrame() {
    Input::state().BeginFrame(Time::unscaledDeltaTime());
    ScriptedInput::Flush();
}

}  // namespace hf
