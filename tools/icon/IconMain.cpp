// tindrel_icon OUT.png [SIZE]: the game's desktop icon. The roster's first tank, painted the way the
// character screen paints its tanks, SIZE pixels square (default 256), written as an RGBA PNG.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include <stb/stb_image_write.h>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "src/app/EngineSetup.h"
#include "src/content/CharacterIconPainter.h"
#include "src/content/CharacterRoster.h"
#include "src/content/TankModelBuilder.h"

namespace {

int Usage() {
    std::fputs("usage: tindrel_icon OUT.png [SIZE]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Tindrel::EngineSetup::Apply();
    if (argc < 2 || argc > 3) return Usage();
    int size = 256;
    if (argc == 3) {
        const std::string_view text(argv[2]);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "tindrel_icon: \"%s\" is not a size from 16 to 1024\n", argv[2]);
            return 2;
        }
    }
    try {
        const Tindrel::CharacterDesign& design = Tindrel::CharacterRoster::Load()->Characters().front();
        const auto icon = Tindrel::CharacterIconPainter::Paint(
            *Tindrel::TankModelBuilder::Body(design), *Tindrel::TankModelBuilder::Head(design),
            Tindrel::TankModelBuilder::kRoofHeight, engine::Color::White(), size);
        const engine::Texture& texture = *icon->texture();
        if (!stbi_write_png(argv[1], texture.width(), texture.height(), 4, texture.pixels().data(),
                            texture.width() * 4)) {
            std::fprintf(stderr, "tindrel_icon: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tindrel_icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
