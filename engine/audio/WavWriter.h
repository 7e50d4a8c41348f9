#pragma once

#include <string>

namespace engine {

class AudioClip;

// Writes clips as 16-bit PCM WAV files, the form the game's sound files take.
class WavWriter {
public:
    // False, with a message on stderr, when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path);
};

}  // namespace engine
