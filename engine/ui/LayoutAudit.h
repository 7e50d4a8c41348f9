#pragma once

#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class SceneObject;

// Checks a laid-out UI tree the way a player meets it, from the rectangles alone (no pixels): every
// control that shows (whatever takes the pointer: buttons, fields, scroll views) lies on the screen, no two
// of them overlap, and no text overlaps a control it is not part of or another text. A text counts by the
// lines it lays out, not by its box; what a scroll view's mask hides does not count. Invisible parts
// (inactive, or under a canvas group whose alpha is 0) are skipped.
class LayoutAudit {
public:
    struct Element {
        const SceneObject* object = nullptr;
        Rect bounds;  // screen pixels
        bool control = false;
    };

    LayoutAudit() = delete;

    // One line per problem, naming the objects: "PlayButton overlaps LeaderboardButton".
    static std::vector<std::string> Check(const SceneObject& root, const Rect& screen);
    // The visible controls and texts under root, in tree order.
    static std::vector<Element> Collect(const SceneObject& root);
};

}  // namespace engine
