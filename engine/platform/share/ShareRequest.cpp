#include "engine/platform/share/ShareRequest.h"

#include <utility>

#include "engine/platform/share/ShareSheet.h"

namespace engine::share {

ShareRequest& ShareRequest::AddFile(std::string path) {
    files_.push_back(std::move(path));
    return *this;
}

ShareRequest& ShareRequest::SetSubject(std::string subject) {
    subject_ = std::move(subject);
    return *this;
}

ShareRequest& ShareRequest::SetText(std::string text) {
    text_ = std::move(text);
    return *this;
}

std::string ShareRequest::Show() const {
    ShareSheet* sheet = ShareSheet::Current();
    return sheet ? sheet->Show(*this) : std::string();
}

}  // namespace engine::share
