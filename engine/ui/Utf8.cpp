#include "engine/ui/Utf8.h"

namespace engine {

uint32_t Utf8::Next(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t b0 = byte(pos);
    int extra = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + static_cast<size_t>(extra) >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const uint8_t b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

size_t Utf8::CountCodepoints(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
    return n;
}

void Utf8::PopBack(std::string& text) {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    // Step back over continuation bytes to the lead byte.
    while (i > 0 && (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80 && text.size() - i < 4) --i;
    text.resize(i);
}

size_t Utf8::PrefixBytes(std::string_view text, size_t maxCodepoints) {
    size_t pos = 0;
    for (size_t n = 0; n < maxCodepoints && pos < text.size(); ++n) Next(text, pos);
    return pos;
}

}  // namespace engine
