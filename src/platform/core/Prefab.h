#pragma once
// A template object: a named builder that makes a fresh object tree. Instantiating runs the
// builder on a new root object, so nothing ever deep-copies live components.
#include <functional>
#include <string>

namespace hf {

class GameObject;

struct Prefab {
    std::string name;
    // Adds components and children to `root`. Awake of everything it adds runs after it returns.
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace hf
