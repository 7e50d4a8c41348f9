#pragma once

#include "src/views/BaseViewController.h"

namespace Tindrel {

// The leaderboard screen. Only its type exists so far: the view manager holds a template slot for it,
// left empty (and so skipped) until the screen itself is built.
class LeaderboardViewController : public BaseViewController {
public:
    LeaderboardViewController() : BaseViewController(Tindrel::ViewType::LEADERBOARD_VIEW) {}
};

}  // namespace Tindrel
