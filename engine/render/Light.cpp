#include "engine/render/Light.h"

namespace engine {

Light::~Light() { active_.Remove(this); }

void Light::OnActivityChanged(bool active) { active_.Set(this, active); }

}  // namespace engine
