#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Authored content that cannot be used as it stands: a malformed record file or a failed content
// check. The message names the file and the field, "LevelList.json: levels[3].platformType: ...",
// so an author can go straight to the mistake.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string_view file, std::string_view field, std::string_view problem)
        : std::runtime_error(Compose(file, field, problem)), file_(file), field_(field) {}

    const std::string& file() const { return file_; }
    // Path of the field inside the file ("levels[3].platformType"); empty for the file as a whole.
    const std::string& field() const { return field_; }

private:
    static std::string Compose(std::string_view file, std::string_view field, std::string_view problem) {
        std::string text(file);
        if (!field.empty()) text.append(": ").append(field);
        text.append(": ").append(problem);
        return text;
    }

    std::string file_;
    std::string field_;
};

}  // namespace engine
