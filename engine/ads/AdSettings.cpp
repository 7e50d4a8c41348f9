#include "engine/ads/AdSettings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::ads {

namespace {

struct Member {
    const char* name;
    double AdSettings::*field;
    double max;  // an hour for seconds, 1 for chances
};

constexpr double kMaxSeconds = 3600;
constexpr Member kMembers[] = {
    {"initDelay", &AdSettings::initDelay, kMaxSeconds}, {"latency", &AdSettings::latency, kMaxSeconds},
    {"watch", &AdSettings::watchSeconds, kMaxSeconds},  {"fill", &AdSettings::fillRate, 1.0},
    {"showFail", &AdSettings::showFailRate, 1.0},
};

}  // namespace

bool AdSettings::Parse(const std::string& text, AdSettings& settings, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    AdSettings read = settings;
    for (const auto& [key, value] : json.items()) {
        const Member* member = nullptr;
        for (const Member& m : kMembers)
            if (key == m.name) member = &m;
        if (!member) {
            error = "unknown member \"" + key + "\"";
            return false;
        }
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
            value.get<double>() > member->max) {
            error =
                "\"" + key + "\" must be a number from 0 to " + (member->max < kMaxSeconds ? "1" : "3600");
            return false;
        }
        read.*(member->field) = value.get<double>();
    }
    settings = read;
    return true;
}

bool AdSettings::LoadFile(const std::string& path, AdSettings& settings) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!Parse(text.str(), settings, error)) {
        Log::Say("%s: %s; the advertising settings keep their defaults", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace engine::ads
