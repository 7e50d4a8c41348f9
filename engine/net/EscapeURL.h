#pragma once

#include <string>
#include <string_view>

namespace engine {

// Escapes text for one segment of a web address, the way web forms encode it: a space becomes "+";
// every byte below 0x20 or above 0x7E and each of & ; : < > = ? ' / \ ! # % + $ , { } | ^ [ ] @ " `
// becomes "%" and the byte's two hexadecimal digits in lower case; every other byte is kept. The
// text is taken as bytes (UTF-8 is escaped byte by byte).
std::string EscapeURL(std::string_view text);

}  // namespace engine
