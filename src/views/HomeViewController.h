#pragma once

#include "src/views/BaseViewController.h"

namespace Tindrel {

// The home screen. Only its type exists so far: the view manager holds a template slot for it,
// left empty (and so skipped) until the screen itself is built.
class HomeViewController : public BaseViewController {
public:
    HomeViewController() : BaseViewController(Tindrel::ViewType::HOME_VIEW) {}
};

}  // namespace Tindrel
