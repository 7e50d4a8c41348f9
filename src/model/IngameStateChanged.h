#pragma once

#include "src/model/IngameState.h"
#include "src/model/StateEvent.h"

namespace Tindrel {

// The run's state changes, raised by the run manager on every change. It lives at the bottom so the
// tank, the services and the app can listen without including the run; it always holds at least an
// empty handler.
inline StateEvent<IngameState> IngameStateChanged;

}  // namespace Tindrel
