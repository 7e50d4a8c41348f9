#include "src/app/RunReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Tindrel {

struct RunReport::Impl {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
};

RunReport::RunReport() : impl_(std::make_unique<Impl>()) {}
RunReport::~RunReport() = default;

void RunReport::SetInt(const std::string& key, int64_t value) { impl_->root[key] = value; }
void RunReport::SetNumber(const std::string& key, double value) { impl_->root[key] = value; }
void RunReport::SetString(const std::string& key, const std::string& value) { impl_->root[key] = value; }
void RunReport::SetBool(const std::string& key, bool value) { impl_->root[key] = value; }
void RunReport::SetTiming(const std::string& key, double seconds) { impl_->root["timing"][key] = seconds; }

bool RunReport::SetJson(const std::string& key, const std::string& jsonText) {
    auto parsed = nlohmann::ordered_json::parse(jsonText, nullptr, false);
    if (parsed.is_discarded()) return false;
    impl_->root[key] = std::move(parsed);
    return true;
}

std::string RunReport::ToString() const { return impl_->root.dump(2) + "\n"; }

std::string RunReport::ToStringWithoutTiming() const {
    nlohmann::ordered_json copy = impl_->root;
    copy.erase("timing");
    return copy.dump(2) + "\n";
}

bool RunReport::Write(const std::string& path, std::string& error) const {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        error = "cannot write the report to " + path + ": it is a folder";
        return false;
    }
    // A device or a pipe (--report /dev/stdout, /dev/null) is written to as it is: a file moved over
    // it would take its place.
    if (const fs::file_status status = fs::status(target, ec);
        fs::exists(status) && !fs::is_regular_file(status)) {
        std::ofstream out(target, std::ios::binary);
        if (out && (out << ToString()) && out.flush()) return true;
        error = "cannot write the report to " + path;
        return false;
    }
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Written beside the target and moved over it, so a reader never sees half a report; whatever
    // goes wrong, the temporary file does not stay behind.
    const fs::path temp = target.string() + ".tmp";
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        written = out && (out << ToString()) && out.flush();
    }
    if (written) fs::rename(temp, target, ec);
    if (!written || ec) {
        error = written ? "cannot move the report to " + path + ": " + ec.message()
                        : "cannot write " + temp.string();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace Tindrel
