#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <typeindex>
#include <utility>

#include "engine/core/ContentError.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// One record per path and record type; the same file read as two types is two records.
struct CacheKey {
    std::string path;
    std::type_index type;
};

struct CacheKeyView {
    std::string_view path;
    std::type_index type;
};

// Transparent, so a cache hit builds no string.
struct CacheKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        const std::string_view pa = a.path, pb = b.path;
        if (pa != pb) return pa < pb;
        return a.type < b.type;
    }
};

struct State {
    AssetPlaces places;
    std::string root;
    bool rootResolved = false;
    // A missing file is kept as null, so asking again does not touch the disk.
    std::map<CacheKey, std::shared_ptr<const void>, CacheKeyLess> cache;
};

State& GetState() {
    static State state;
    return state;
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

// <prefix>/<relative> for the executable at <prefix>/bin, wherever the prefix was moved to.
fs::path BesideExecutable(const std::string& relative) {
#ifdef __linux__
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!relative.empty() && !error && exe.has_parent_path())
        return exe.parent_path().parent_path() / relative;
#else
    (void)relative;  // no executable file to look beside (the browser build)
#endif
    return {};
}

std::string DefaultRoot(const AssetPlaces& places) {
    const char* env = places.variable.empty() ? nullptr : std::getenv(places.variable.c_str());
    if (env && *env) return env;
    if (const fs::path beside = BesideExecutable(places.besideExecutable); IsFolder(beside))
        return beside.string();
    if (IsFolder(places.sourceTree)) return places.sourceTree;
    if (IsFolder(places.installed)) return places.installed;
    return places.sourceTree.empty() ? "assets" : places.sourceTree;
}

}  // namespace

void Resources::SetAssetPlaces(AssetPlaces places) {
    State& state = GetState();
    state.places = std::move(places);
    SetAssetRoot("");
}

const AssetPlaces& Resources::Places() { return GetState().places; }

void Resources::SetAssetRoot(std::string path) {
    State& state = GetState();
    state.rootResolved = !path.empty();
    state.root = std::move(path);
    state.cache.clear();
}

const std::string& Resources::AssetRoot() {
    State& state = GetState();
    if (!state.rootResolved) {
        state.root = DefaultRoot(state.places);
        state.rootResolved = true;
    }
    return state.root;
}

std::string Resources::AssetPath(std::string_view relative) {
    return (fs::path(AssetRoot()) / relative).string();
}

void Resources::ClearCache() { GetState().cache.clear(); }

void Resources::FailMissing(std::string_view path) {
    throw ContentError(std::string(path) + ".json", "", "not found under " + AssetRoot());
}

std::shared_ptr<const void> Resources::LoadRecord(std::string_view path, const std::type_info& type,
                                                  Parser parse) {
    State& state = GetState();
    const std::type_index typeIndex(type);
    if (const auto found = state.cache.find(CacheKeyView{path, typeIndex}); found != state.cache.end())
        return found->second;

    const std::string source = std::string(path) + ".json";
    const fs::path file = fs::path(AssetRoot()) / source;
    std::shared_ptr<const void> record;
    std::error_code error;
    if (fs::exists(file, error)) {
        if (!fs::is_regular_file(file, error)) throw ContentError(source, "", "is not a regular file");
        std::ifstream in(file, std::ios::binary);
        if (!in) throw ContentError(source, "", "cannot be read");
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        record = parse(text, source);
    }
    state.cache.emplace(CacheKey{std::string(path), typeIndex}, record);
    return record;
}

}  // namespace engine
