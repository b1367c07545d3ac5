#pragma once
// What the small front-end scenes share: a camera and a light, a Currency on the shared charts
// with its balance line, and a titled canvas.
#include <string>

namespace hf {

class Scene;
class Canvas;
class Currency;

class FrontScenery {
public:
    // Camera looking at the origin from (0, 1.5, -5), a sun, and the scene's Currency.
    static Currency& Stage(Scene& scene);
    // A canvas with `title` at the top and the balances of `currency` below it.
    static Canvas& Screen(Scene& scene, const std::string& title, Currency& currency);
};

}  // namespace hf
