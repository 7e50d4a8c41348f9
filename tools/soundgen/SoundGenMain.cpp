// Writes the game's sound clips: the effects as <folder>/<name>.wav and one music loop per theme as
// <folder>/Music/<THEME>.wav, all mono 16-bit at 22050 Hz. The same build writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "tools/soundgen/EffectDesigns.h"
#include "tools/soundgen/MusicComposer.h"

namespace {

constexpr int kSampleRate = 22050;

bool Write(const std::string& name, const std::vector<soundgen::Tone>& tones, uint32_t seed,
           const std::filesystem::path& file) {
    const auto clip = engine::ToneGenerator::Make(name, tones, seed, kSampleRate);
    if (!clip || !engine::WavWriter::Write(*clip, file.string())) return false;
    std::printf("%-40s %6.2f s\n", file.string().c_str(), clip->length());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetPrefix("tindrel");
    if (argc > 2 || (argc == 2 && std::string(argv[1]).starts_with("-"))) {
        std::fprintf(stderr, "usage: tindrel_soundgen [folder]   (default: %s/Sounds)\n",
                     TINDREL_SOURCE_ASSETS);
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : std::string(TINDREL_SOURCE_ASSETS) + "/Sounds";
    std::error_code error;
    std::filesystem::create_directories(folder / "Music", error);
    if (error) {
        std::fprintf(stderr, "tindrel_soundgen: cannot create %s: %s\n", (folder / "Music").string().c_str(),
                     error.message().c_str());
        return 1;
    }
    bool ok = true;
    for (const auto& design : soundgen::EffectDesigns::All())
        ok &= Write(design.name, design.tones, design.seed, folder / (design.name + ".wav"));
    for (const auto& theme : soundgen::MusicThemes())
        ok &= Write(theme.name, soundgen::MusicComposer::Compose(theme), theme.seed,
                    folder / "Music" / (theme.name + ".wav"));
    return ok ? 0 : 1;
}
