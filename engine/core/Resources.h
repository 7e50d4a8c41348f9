#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/AssetPlaces.h"
#include "engine/core/RecordReader.h"

namespace engine {

// Authored records by resource path. Load<T>("TowerConfigs/LEVEL_1") reads
// <asset root>/TowerConfigs/LEVEL_1.json into T once and keeps it, so later loads of the same path
// read no file. Main thread only, like the rest of the engine.
class Resources {
public:
    Resources() = delete;

    // The record at `path` (relative to the asset root, without ".json"); null when there is no such
    // file. A malformed file throws ContentError naming the file and the field.
    template <Record T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadRecord(path, typeid(T), &ParseAs<T>));
    }

    // The same for a record the game cannot do without: a missing file throws ContentError too.
    template <Record T>
    static std::shared_ptr<const T> Require(std::string_view path) {
        auto record = Load<T>(path);
        if (!record) FailMissing(path);
        return record;
    }

    // Where assets are read from. By default the first of the application's places that exists (see
    // AssetPlaces). An empty path goes back to that default. Clears the cache.
    static void SetAssetRoot(std::string path);
    // The application's places, set before the first load; goes back to the default root.
    static void SetAssetPlaces(AssetPlaces places);
    static const AssetPlaces& Places();
    static const std::string& AssetRoot();
    // Full path of a file under the asset root (sounds, fonts).
    static std::string AssetPath(std::string_view relative);
    // Forgets every loaded record; the next Load reads its file again.
    static void ClearCache();

private:
    using Parser = std::shared_ptr<const void> (*)(std::string_view text, std::string_view source);

    template <Record T>
    static std::shared_ptr<const void> ParseAs(std::string_view text, std::string_view source) {
        return std::make_shared<T>(RecordReader::Parse<T>(text, source));
    }

    [[noreturn]] static void FailMissing(std::string_view path);
    static std::shared_ptr<const void> LoadRecord(std::string_view path, const std::type_info& type,
                                                  Parser parse);
};

}  // namespace engine
