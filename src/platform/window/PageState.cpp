/*
 * Hands text to the page's JavaScript; both strings are copied during the call, so the caller's
 * buffers need not outlive it.
 */
#include "platform/window/PageState.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace hf::PageState {

void Set(const char* key, const std::string& value) {
#if defined(__EMSCRIPTEN__)
    EM_ASM(
        {
            Module.herofront = Module.herofront || {};
            Module.herofront[UTF8ToString($0)] = UTF8ToString($1);
        },
        key, value.c_str());
#else
    (void)key;
    (void)value;
#endif
}

}  // namespace hf::PageState
