#pragma once
// What the small front-end scenes share: a camera and a light, a Currency on the shared charts
// with its balance line, and a titled canvas.
#include <string>

#include "platform/core/Math.h"

namespace hf {

class Scene;
class Canvas;
class Currency;

class FrontScenery {
public:
    // Camera looking at the origin from (0, 1.5, -5), a sun, and the scene's Currency. A run
    // may start in any of these scenes on an empty store: unless `writeFirstLaunch` is off
    // (the intro, which writes them itself and asks for the name), a store without its
    // first-launch values gets them before any component of the scene reads a key.
    static Currency& Stage(Scene& scene, bool writeFirstLaunch = true);
    // A place for the front end's models: a concrete yard floor, a round stage at `centre`
    // (its top at `centre`.y), a back wall of panels with crates and a water tower, and a
    // fill light from the camera's side so the faces turned to the camera are lit.
    static void Set(Scene& scene, const Vector3& centre);
    // A canvas with `title` at the top and the balances of `currency` below it.
    static Canvas& Screen(Scene& scene, const std::string& title, Currency& currency);
};

}  // namespace hf
