#pragma once

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace Tindrel {

// The binding name of a value of a game enumeration ("FOREST"); empty for a value outside it.
template <engine::NamedEnum E>
constexpr std::string_view ToString(E value) {
    return engine::EnumName(value);
}

// The value a binding name stands for; none for a name the enumeration does not have.
template <engine::NamedEnum E>
constexpr std::optional<E> FromString(std::string_view name) {
    return engine::EnumFromName<E>(name);
}

}  // namespace Tindrel
