#pragma once

#include "src/views/BaseViewController.h"

namespace Tindrel {

// The revive screen. Only its type exists so far: the view manager holds a template slot for it,
// left empty (and so skipped) until the screen itself is built.
class ReviveViewController : public BaseViewController {
public:
    ReviveViewController() : BaseViewController(Tindrel::ViewType::REVIVE_VIEW) {}
};

}  // namespace Tindrel
