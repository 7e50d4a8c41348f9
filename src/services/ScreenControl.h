#pragma once

#include "src/model/ViewType.h"

namespace Tindrel {

// The screens, as the services and the showrooms below them see them. The view manager installs
// itself (ServiceLinks::InstallScreens) when it is created; without one there is no screen to show.
class ScreenControl {
public:
    // Closes the screen shown last, then shows the one of that type.
    virtual void OnShowView(Tindrel::ViewType viewType) = 0;
    virtual Tindrel::ViewType ActiveViewType() const = 0;
    // The daily reward cycle started again: its screen redraws which days are claimed.
    virtual void RefreshDailyRewardItems() = 0;

protected:
    ~ScreenControl() = default;
};

}  // namespace Tindrel
