#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// An enumeration whose values run from 0 upwards and whose names are found by argument-dependent
// lookup: a function `EnumNames(E)` next to the enumeration returns the names in value order.
// One table per enumeration serves both directions, so names and values cannot drift apart.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

// The name of a value; empty for a value outside the table.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    const std::span<const std::string_view> names = EnumNames(E{});
    const auto index = static_cast<std::underlying_type_t<E>>(value);
    if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, names.size())) return {};
    return names[static_cast<size_t>(index)];
}

// The value of a name (exact, case-sensitive); none for a name the table does not have.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    const std::span<const std::string_view> names = EnumNames(E{});
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace engine
