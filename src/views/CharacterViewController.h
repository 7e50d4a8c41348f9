#pragma once

#include "src/views/BaseViewController.h"

namespace Tindrel {

// The character screen. Only its type exists so far: the view manager holds a template slot for it,
// left empty (and so skipped) until the screen itself is built.
class CharacterViewController : public BaseViewController {
public:
    CharacterViewController() : BaseViewController(Tindrel::ViewType::CHARACTER_VIEW) {}
};

}  // namespace Tindrel
