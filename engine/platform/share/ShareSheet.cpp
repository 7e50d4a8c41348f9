#include "engine/platform/share/ShareSheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/share/ShareRequest.h"

namespace engine::share {

namespace fs = std::filesystem;

namespace {

// The next free number under the folder: a share never lands in an earlier one.
bool MakeShareFolder(const fs::path& root, fs::path& made, std::error_code& ec) {
    fs::create_directories(root, ec);
    if (ec) return false;
    unsigned long next = 1;
    fs::directory_iterator it(root, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        next = std::max(next, std::stoul(name) + 1);
    }
    if (ec) return false;
    for (;; ++next) {
        made = root / std::to_string(next);
        if (fs::create_directory(made, ec)) return true;
        if (ec) return false;  // an existing one answers false without an error: try the next
    }
}

}  // namespace

std::string ShareSheet::Show(const ShareRequest& request) {
    fs::path target;
    std::error_code ec;
    if (!MakeShareFolder(folder_, target, ec)) {
        Log::Say("cannot share: cannot make a folder under %s: %s", folder_.c_str(), ec.message().c_str());
        return {};
    }
    for (const std::string& file : request.files()) {
        const fs::path source(file);
        if (!fs::is_regular_file(source, ec)) {
            Log::Say("not sharing %s: no such file", file.c_str());
            continue;
        }
        fs::copy_file(source, target / source.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) Log::Say("not sharing %s: %s", file.c_str(), ec.message().c_str());
    }
    {
        std::ofstream out(target / kTextFile, std::ios::binary);
        out << "Subject: " << request.subject() << "\n\n" << request.text() << "\n";
        if (!out.flush()) Log::Say("cannot write %s", (target / kTextFile).c_str());
    }
    if (openFolders_) Application::OpenURL(target.string());
    return target.string();
}

}  // namespace engine::share
