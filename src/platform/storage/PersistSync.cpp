#include "platform/storage/PersistSync.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace hf::PersistSync {

void Request() {
#if defined(__EMSCRIPTEN__)
    // The page's syncer (prejs.js) joins requests made while a copy is under way into one more.
    EM_ASM({
        if (Module.herofrontPersist) Module.herofrontPersist();
    });
#endif
}

}  // namespace hf::PersistSync
