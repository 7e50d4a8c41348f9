#include "engine/platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Relative XDG values are invalid by the XDG rules and are ignored, like unset ones.
fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

fs::path Home() {
    if (fs::path home = FromEnvironment("HOME"); !home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return fs::current_path();
}

// XDG variable, else the given place under the home folder; both with the application's folder appended.
fs::path UserFolder(const char* variable, const char* underHome) {
    fs::path base = FromEnvironment(variable);
    if (base.empty()) base = Home() / underHome;
    return base / Folders::AppFolder();
}

std::string Made(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Every service asks for the folder; one line says it is missing, not one per service.
    static std::string lastReported;
    if (ec && lastReported != folder.string()) {
        Log::Say("could not create folder %s: %s", folder.c_str(), ec.message().c_str());
        lastReported = folder.string();
    }
    return folder.string();
}

}  // namespace

std::string Folders::DataFolder() {
    return Made(override_.empty() ? UserFolder("XDG_DATA_HOME", ".local/share") : fs::path(override_));
}

std::string Folders::CacheFolder() {
    return Made(override_.empty() ? UserFolder("XDG_CACHE_HOME", ".cache") : fs::path(override_) / "cache");
}

void Folders::SetDataFolderOverride(const std::string& path) {
    if (path.empty()) {
        override_.clear();
        return;
    }
    std::error_code ec;
    fs::path folder = fs::absolute(path, ec);
    if (ec) folder = path;
    folder = folder.lexically_normal();
    // "/a/b/" and "/a/b" name the same folder; keep one spelling.
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
    override_ = folder.string();
}

std::string Folders::Join(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / fs::path(name).relative_path()).string();
}

}  // namespace engine
