#include "engine/core/SceneLoader.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, SceneLoader::Builder, std::less<>>& Registry() {
    static std::map<std::string, SceneLoader::Builder, std::less<>> registry;
    return registry;
}
}  // namespace

void SceneLoader::Register(const std::string& name, Builder builder) {
    Registry()[name] = std::move(builder);
}

bool SceneLoader::Exists(std::string_view name) { return Find(name) != nullptr; }

const SceneLoader::Builder* SceneLoader::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

void SceneLoader::Clear() { Registry().clear(); }

}  // namespace engine
