#pragma once

#include "src/views/BaseViewController.h"

namespace Tindrel {

// The end-of-game screen. Only its type exists so far: the view manager holds a template slot for it,
// left empty (and so skipped) until the screen itself is built.
class EndGameViewController : public BaseViewController {
public:
    EndGameViewController() : BaseViewController(Tindrel::ViewType::ENDGAME_VIEW) {}
};

}  // namespace Tindrel
