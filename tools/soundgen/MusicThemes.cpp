#include "tools/soundgen/MusicTheme.h"

namespace soundgen {

namespace {
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};
constexpr std::array<int, 7> kPhrygianDominant{0, 1, 4, 5, 7, 8, 10};
constexpr std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};
}  // namespace

std::vector<MusicTheme> MusicThemes() {
    std::vector<MusicTheme> themes;
    // Bright and walking: G major, six bars at 116 (12.4 s).
    themes.push_back({"FOREST",
                      67,
                      kMajor,
                      116,
                      {0, 4, 5, 3, 0, 4},
                      Wave::Triangle,
                      Wave::Triangle,
                      Wave::Sine,
                      "R.R.F.R.",
                      "K...h.h.S...h...",
                      0.25f,
                      0.16f,
                      11});
    // Hot and nasal: D phrygian dominant, four bars at 92 (10.4 s).
    themes.push_back({"DESERT",
                      62,
                      kPhrygianDominant,
                      92,
                      {0, 1, 0, 6},
                      Wave::Square,
                      Wave::Triangle,
                      Wave::Triangle,
                      "R..R..F.",
                      "K..S..K.K..S..h.",
                      0.3f,
                      0.1f,
                      23});
    // Slow and minor: A harmonic minor, four bars at 76 (12.6 s).
    themes.push_back({"CEMETERY",
                      69,
                      kHarmonicMinor,
                      76,
                      {0, 5, 3, 4},
                      Wave::Sine,
                      Wave::Saw,
                      Wave::Triangle,
                      "R...F...",
                      "K.......S......h",
                      0.4f,
                      0.18f,
                      37});
    // Glassy and floating: F lydian, five bars at 100 (12 s).
    themes.push_back({"SNOWY",
                      65,
                      kLydian,
                      100,
                      {0, 1, 0, 2, 4},
                      Wave::Sine,
                      Wave::Sine,
                      Wave::Triangle,
                      "R...O...",
                      "K...h.h.S...h.h.",
                      0.3f,
                      0.2f,
                      41});
    // Quick and bouncy: B-flat major, eight bars at 138 (13.9 s).
    themes.push_back({"SPRING",
                      70,
                      kMajor,
                      138,
                      {0, 3, 4, 3, 0, 5, 3, 4},
                      Wave::Square,
                      Wave::Triangle,
                      Wave::Sine,
                      "R.RFR.OF",
                      "K.h.S.h.K.hKS.h.",
                      0.2f,
                      0.1f,
                      53});
    return themes;
}

}  // namespace soundgen
