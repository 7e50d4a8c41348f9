#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "src/characters/CharacterInforController.h"
#include "src/content/CharacterRoster.h"

namespace Tindrel {

// The roster's templates in roster order. Each design's meshes and material are made here once and
// shared by every clone; a clone is a root named as the character with a "Body" child and a "Head"
// child on the body's roof (see TankModelBuilder for the frame). Make them once and keep them.
std::vector<engine::Template<CharacterInforController>> MakeCharacterTemplates(const CharacterRoster& roster);

// The same from the roster under the asset root; a missing or malformed roster is a ContentError.
std::vector<engine::Template<CharacterInforController>> MakeCharacterTemplates();

}  // namespace Tindrel
