#include "engine/audio/WavWriter.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// WAV is little-endian whatever the machine.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WavWriter::Write(const AudioClip& clip, const std::string& path) {
    const auto channels = static_cast<uint32_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.sampleRate());
    const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : clip.samples()) Put16(out, static_cast<uint16_t>(s));

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Say("cannot write sound \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Log::Say("cannot write sound \"%s\": %s", path.c_str(), std::strerror(written ? errno : writeError));
        return false;
    }
    return true;
}

}  // namespace engine
