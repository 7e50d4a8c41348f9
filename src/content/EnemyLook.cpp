#include "src/content/EnemyLook.h"

#include "src/content/CharacterDesign.h"

namespace Tindrel {

void EnemyLook::Read(engine::RecordReader& reader) {
    reader.Read("enemyType", enemyType);
    reader.Read("body", body);
    reader.Read("head", head);
    CharacterDesign::ReadColor(reader, "tint", tint, true);
    // Kept as written: the shapes are built from a design record that takes it as text.
    reader.Read("accent", accent);
    if (engine::Color checked; !CharacterDesign::ParseColor(accent, checked))
        reader.Fail("accent", "\"" + accent + "\" is not a colour like \"#3CC46B\"");
}

}  // namespace Tindrel
