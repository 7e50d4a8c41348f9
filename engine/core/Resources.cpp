#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <typeindex>
#include <utility>

#include "engine/core/ContentError.h"

#ifndef TINDREL_SOURCE_ASSETS
#define TINDREL_SOURCE_ASSETS "assets"
#endif
#ifndef TINDREL_INSTALL_ASSETS
#define TINDREL_INSTALL_ASSETS TINDREL_SOURCE_ASSETS
#endif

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

// <prefix>/share/tindrel/assets for the executable at <prefix>/bin, wherever the prefix was moved to.
fs::path AssetsBesideExecutable() {
#ifdef __linux__
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error && exe.has_parent_path())
        return exe.parent_path().parent_path() / "share" / "tindrel" / "assets";
#endif
    return {};
}

// An explicit choice first, then an installed game's own assets, then a developer build's source tree
// (so a build run in place never reads an older installed copy), then the configured install prefix.
std::string DefaultRoot() {
    if (const char* env = std::getenv("TINDREL_ASSETS"); env && *env) return env;
    if (const fs::path beside = AssetsBesideExecutable(); IsFolder(beside)) return beside.string();
    if (IsFolder(TINDREL_SOURCE_ASSETS)) return TINDREL_SOURCE_ASSETS;
    if (IsFolder(TINDREL_INSTALL_ASSETS)) return TINDREL_INSTALL_ASSETS;
    return TINDREL_SOURCE_ASSETS;
}

}  // namespace

void Resources::SetAssetRoot(std::string path) {
    State& state = GetState();
    state.rootResolved = !path.empty();
    state.root = std::move(path);
    state.cache.clear();
}

const std::string& Resources::AssetRoot() {
    State& state = GetState();
    if (!state.rootResolved) {
        state.root = DefaultRoot();
        state.rootResolved = true;
    }
    return state.root;
}

std::string Resources::AssetPath(std::string_view relative) {
    return (fs::path(AssetRoot()) / relative).string();
}

void Resources::ClearCache() { GetState().cache.clear(); }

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
