#pragma once

// Included before every source of the browser build: the parts of C++20's library the game uses that
// emscripten's libc++ 13 lacks (std::bit_cast, and to_chars/from_chars for floating point), written
// to give what the native library gives.
#ifdef __cplusplus
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <version>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace tindrel_compat {

// The shortest text that reads back as the same value, fixed or scientific whichever is shorter
// (fixed on a tie), as the plain to_chars(first, last, value) writes it.
template <class T>
to_chars_result ShortestChars(char* first, char* last, T value, int maxDigits) {
    char out[64];
    size_t n = 0;
    if (std::signbit(value)) out[n++] = '-';
    if (std::isnan(value)) {
        std::memcpy(out + n, "nan", 3), n += 3;
    } else if (std::isinf(value)) {
        std::memcpy(out + n, "inf", 3), n += 3;
    } else if (value == 0) {
        out[n++] = '0';
    } else {
        char sci[64];
        for (int digits = 1; digits <= maxDigits; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(std::fabs(value)));
            if (static_cast<T>(std::strtod(sci, nullptr)) == std::fabs(value)) break;
        }
        // sci is d[.ddd]e±XX: the digits without trailing zeros, and the exponent.
        char d[32];
        size_t nd = 0;
        const char* p = sci;
        for (; *p != 'e'; ++p)
            if (*p != '.') d[nd++] = *p;
        const int e = std::atoi(p + 1);
        while (nd > 1 && d[nd - 1] == '0') --nd;
        char fixed[64], scientific[64];
        size_t nf = 0, ns = 0;
        scientific[ns++] = d[0];
        if (nd > 1) {
            scientific[ns++] = '.';
            for (size_t i = 1; i < nd; ++i) scientific[ns++] = d[i];
        }
        ns += static_cast<size_t>(std::snprintf(scientific + ns, sizeof scientific - ns, "e%c%02d",
                                                e < 0 ? '-' : '+', e < 0 ? -e : e));
        if (e >= 0) {
            for (size_t i = 0; i < nd || static_cast<int>(i) <= e; ++i) {
                if (static_cast<int>(i) == e + 1) fixed[nf++] = '.';
                fixed[nf++] = i < nd ? d[i] : '0';
            }
        } else {
            fixed[nf++] = '0';
            fixed[nf++] = '.';
            for (int i = 0; i < -e - 1; ++i) fixed[nf++] = '0';
            for (size_t i = 0; i < nd; ++i) fixed[nf++] = d[i];
        }
        const bool useFixed = nf <= ns && nf < 48;
        std::memcpy(out + n, useFixed ? fixed : scientific, useFixed ? nf : ns);
        n += useFixed ? nf : ns;
    }
    if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
    std::memcpy(first, out, n);
    return {first + n, errc()};
}

template <class T>
from_chars_result ReadChars(const char* first, const char* last, T& value) {
    char text[128];
    const size_t n = static_cast<size_t>(last - first) < sizeof text - 1 ? static_cast<size_t>(last - first)
                                                                         : sizeof text - 1;
    std::memcpy(text, first, n);
    text[n] = '\0';
    // No leading blanks, no '+', no hexadecimal: what from_chars refuses.
    if (n == 0 || text[0] == '+' || text[0] == ' ' || (n > 1 && text[1] == 'x') || (n > 2 && text[2] == 'x'))
        return {first, errc::invalid_argument};
    char* end = nullptr;
    const double read = std::strtod(text, &end);
    if (end == text) return {first, errc::invalid_argument};
    value = static_cast<T>(read);
    return {first + (end - text), errc()};
}

}  // namespace tindrel_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return tindrel_compat::ShortestChars(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return tindrel_compat::ShortestChars(first, last, value, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return tindrel_compat::ReadChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return tindrel_compat::ReadChars(first, last, value);
}

}  // namespace std
#endif
