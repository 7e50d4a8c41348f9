#include "server/core/EntryRules.h"

#include "server/core/Utf8.h"

namespace leaderboard {

namespace {

const char* FieldProblem(std::string_view field, size_t maxBytes) {
    if (field.size() > maxBytes) return "too long";
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "contains a control character";
        if (c == '|' || c == '*') return "contains | or *";
    }
    if (!IsUtf8(field)) return "is not valid UTF-8";
    return nullptr;
}

}  // namespace

std::optional<std::int64_t> ParseCount(std::string_view digits) {
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxCount) return std::nullopt;
    return value;
}

const char* NameProblem(std::string_view name) {
    if (name.empty()) return "is empty";
    return FieldProblem(name, kMaxNameBytes);
}

const char* TextProblem(std::string_view text) { return FieldProblem(text, kMaxTextBytes); }

}  // namespace leaderboard
