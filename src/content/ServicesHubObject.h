#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace Tindrel {

// The hub as the scenes that bring it author it: added only when no hub lives yet, since the hub
// outlives scenes and only the first scene of the program brings it. Its template is made once
// (it loads every clip) and kept.
void AddServicesHub(engine::Scene& scene);

}  // namespace Tindrel
