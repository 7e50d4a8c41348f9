#pragma once

#include "src/views/BaseViewController.h"

namespace Tindrel {

// The daily reward screen. Only its type exists so far: the view manager holds a template slot for it,
// left empty (and so skipped) until the screen itself is built.
class DailyRewardViewController : public BaseViewController {
public:
    DailyRewardViewController() : BaseViewController(Tindrel::ViewType::DAILY_REWARD_VIEW) {}
};

}  // namespace Tindrel
