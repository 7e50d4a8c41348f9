#include "engine/net/EscapeURL.h"

namespace engine {

namespace {

constexpr std::string_view kReserved = "&;:<>=?'/\\!#%+$,{}|^[]@\"`";

bool NeedsEscape(unsigned char c) {
    return c < 0x20 || c > 0x7E || kReserved.find(char(c)) != std::string_view::npos;
}

}  // namespace

std::string EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (NeedsEscape(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace engine
