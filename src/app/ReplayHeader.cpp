#include "src/app/ReplayHeader.h"

#include "src/app/ReplayDecoder.h"
#include "src/app/ReplayEncoder.h"

namespace Tindrel {

namespace {
enum Bits : uint8_t { kAutoplay = 1, kOffscreen = 2, kMicroseconds = 4, kHasLevel = 8, kHasFrames = 16 };
constexpr uint64_t kMostSettings = 1u << 16;
}  // namespace

void ReplayHeader::Write(ReplayEncoder& out) const {
    out.String(buildId);
    out.Fixed64(seed);
    out.Byte(static_cast<uint8_t>(loop));
    out.Byte(static_cast<uint8_t>((autoplay ? kAutoplay : 0) | (offscreen ? kOffscreen : 0) |
                                  (microseconds ? kMicroseconds : 0) | (level ? kHasLevel : 0) |
                                  (frames ? kHasFrames : 0)));
    out.String(scene);
    out.Varint(static_cast<uint64_t>(level.value_or(0)));
    out.Varint(static_cast<uint64_t>(runs));
    out.Varint(static_cast<uint64_t>(frames.value_or(0)));
    out.Float(fixedDt);
    for (double v : {adInitDelay, adFill, adLatency, adWatch, adShowFail}) out.Double(v);
    out.Varint(static_cast<uint64_t>(screenWidth));
    out.Varint(static_cast<uint64_t>(screenHeight));
    out.String(timeZone);
    out.Varint(settings.size());
    for (const auto& [key, value] : settings) {
        out.String(key);
        if (const int* i = std::get_if<int>(&value)) {
            out.Byte(0);
            out.Signed(*i);
        } else {
            out.Byte(1);
            out.String(std::get<std::string>(value));
        }
    }
}

bool ReplayHeader::Read(ReplayDecoder& in) {
    in.String(buildId, 256);
    seed = in.Fixed64();
    const uint8_t kind = in.Byte();
    const uint8_t bits = in.Byte();
    if (kind > static_cast<uint8_t>(Loop::Window)) in.malformed = true;
    loop = static_cast<Loop>(kind);
    autoplay = bits & kAutoplay;
    offscreen = bits & kOffscreen;
    microseconds = bits & kMicroseconds;
    in.String(scene, 64);
    const uint64_t lv = in.Varint(), rn = in.Varint(), fr = in.Varint();
    constexpr uint64_t kMostInt = 0x7fffffff;
    if (lv > kMostInt || rn > kMostInt || fr > kMostInt || rn == 0) in.malformed = true;
    level = (bits & kHasLevel) ? std::optional<int>(static_cast<int>(lv)) : std::nullopt;
    runs = static_cast<int>(rn);
    frames = (bits & kHasFrames) ? std::optional<int>(static_cast<int>(fr)) : std::nullopt;
    fixedDt = in.Float();
    for (double* v : {&adInitDelay, &adFill, &adLatency, &adWatch, &adShowFail}) *v = in.Double();
    const uint64_t w = in.Varint(), h = in.Varint();
    if (w > 1u << 16 || h > 1u << 16) in.malformed = true;
    screenWidth = static_cast<int>(w);
    screenHeight = static_cast<int>(h);
    in.String(timeZone, 256);
    const uint64_t count = in.Varint();
    if (count > kMostSettings) in.malformed = true;
    settings.clear();
    for (uint64_t i = 0; i < count && in.ok(); ++i) {
        std::string key;
        in.String(key, 4096);
        const uint8_t type = in.Byte();
        if (type == 0) {
            const int64_t v = in.Signed();
            if (v < INT32_MIN || v > INT32_MAX) in.malformed = true;
            settings.emplace_back(std::move(key), static_cast<int>(v));
        } else if (type == 1) {
            std::string text;
            in.String(text);
            settings.emplace_back(std::move(key), std::move(text));
        } else {
            in.malformed = true;
        }
    }
    return in.ok();
}

}  // namespace Tindrel
