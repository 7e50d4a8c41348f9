#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Scene;

// Scene builders by name. A builder fills a fresh scene with objects; the engine makes it live.
class SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(const std::string& name, Builder builder);
    static bool Exists(std::string_view name);
    static const Builder* Find(std::string_view name);
    static void Clear();
};

}  // namespace engine
