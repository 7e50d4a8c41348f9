#include "src/content/CharacterDesign.h"

#include <charconv>
#include <limits>

namespace Tindrel {

namespace {
// Keeps the price of the highest level far inside the int range.
constexpr int kMaxUpgradePrice = 1000000;
}  // namespace

bool CharacterDesign::ParseColor(std::string_view text, engine::Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data() + 1, end, value, 16);
    if (error != std::errc() || ptr != end) return false;
    const bool withAlpha = text.size() == 9;
    const auto channel = [&](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.f; };
    const int base = withAlpha ? 8 : 0;
    color = engine::Color(channel(base + 16), channel(base + 8), channel(base), withAlpha ? channel(0) : 1.f);
    return true;
}

void CharacterDesign::ReadColor(engine::RecordReader& reader, std::string_view field, engine::Color& color,
                                bool required) {
    std::string text;
    if (required)
        reader.Read(field, text);
    else if (!reader.ReadOptional(field, text))
        return;
    if (!ParseColor(text, color)) reader.Fail(field, "\"" + text + "\" is not a colour like \"#3CC46B\"");
}

void CharacterDesign::Read(engine::RecordReader& reader) {
    reader.Read("characterName", characterName);
    // The unlock flag is stored under the bare name, so it must not be a key of its own.
    if (characterName.empty()) reader.Fail("characterName", "is empty");
    if (characterName.starts_with("KORVEX_"))
        reader.Fail("characterName", "may not begin with \"KORVEX_\", the prefix of the stored settings");
    reader.Read("model", model);
    reader.ReadBetween("priceToUnlock", priceToUnlock, 0, std::numeric_limits<int>::max());
    if (reader.Has("priceToUpgradeOneLevel"))
        reader.ReadBetween("priceToUpgradeOneLevel", priceToUpgradeOneLevel, 0, kMaxUpgradePrice);
    ReadColor(reader, "bodyColor", bodyColor, true);
    ReadColor(reader, "accentColor", accentColor, true);
    ReadColor(reader, "trackColor", trackColor, true);
    ReadColor(reader, "lockedColor", lockedColor, false);
    ReadColor(reader, "unlockedColor", unlockedColor, false);
}

}  // namespace Tindrel
