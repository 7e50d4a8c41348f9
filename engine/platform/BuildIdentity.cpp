#include "engine/platform/BuildIdentity.h"

#ifndef __EMSCRIPTEN__
#include <elf.h>
#include <link.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace engine {

#ifndef __EMSCRIPTEN__
namespace {

// The build id note of the first object dl_iterate_phdr reports, which is the executable itself.
int FindBuildId(dl_phdr_info* info, size_t, void* out) {
    auto& hex = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const uint8_t*>(info->dlpi_addr + segment.p_vaddr);
        const uint8_t* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const uint8_t* name = at + sizeof note;
            const uint8_t* desc = name + ((note.n_namesz + 3) & ~3u);
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                desc + note.n_descsz <= end) {
                char digits[3];
                for (uint32_t k = 0; k < note.n_descsz; ++k) {
                    std::snprintf(digits, sizeof digits, "%02x", desc[k]);
                    hex += digits;
                }
                return 1;
            }
            at = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    return 1;  // only the executable counts
}

}  // namespace
#endif

const std::string& BuildIdentity::OfThisProgram() {
    static const std::string id = [] {
        std::string hex;
#ifndef __EMSCRIPTEN__
        dl_iterate_phdr(&FindBuildId, &hex);  // a WebAssembly module has no ELF notes
#endif
        return hex.empty() ? std::string("built ") + __DATE__ + " " + __TIME__ : hex;
    }();
    return id;
}

}  // namespace engine
