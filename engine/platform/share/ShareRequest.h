#pragma once

#include <string>
#include <vector>

namespace engine::share {

// What to hand to the device's share sheet: files, a subject and a text.
class ShareRequest {
public:
    // A file by its path; its type is left for the receiving app to guess.
    ShareRequest& AddFile(std::string path);
    ShareRequest& SetSubject(std::string subject);
    ShareRequest& SetText(std::string text);

    // Opens the share sheet (ShareSheet::Current()); nothing happens on a device without one. Answers
    // where the share went, or empty when there is no sheet or it could not be written.
    std::string Show() const;

    const std::vector<std::string>& files() const { return files_; }
    const std::string& subject() const { return subject_; }
    const std::string& text() const { return text_; }

private:
    std::vector<std::string> files_;
    std::string subject_;
    std::string text_;
};

}  // namespace engine::share
