#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdKind.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class SceneObject;
class Text;
}  // namespace engine

namespace engine::ads {

class AdSdk;
class FullScreenAd;

// The full-screen advertisement on screen, at most one at a time: a dark panel over the game and
// its UI (on a canvas above every other, so it takes every pointer), the word AD, the product, a
// countdown of the watch length and a close button ("AdCloseButton"). While it shows the game's time
// is held, as a phone pauses the game under a full-screen advertisement; its countdown runs on the
// network's clock, which keeps going. Main thread only. Pilots and tests read and close it here; a
// player clicks the button.
class AdOverlay {
public:
    // Canvas order: above every screen of the game.
    static constexpr int kSortingOrder = 30000;

    explicit AdOverlay(AdSdk& sdk) : sdk_(sdk) {}
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;
    ~AdOverlay();

    bool IsShowing() const { return static_cast<bool>(ad_); }
    // Interstitial or Rewarded while showing, else None.
    AdKind Kind() const;
    // Seconds of the countdown still to run; 0 once it has finished (and when nothing shows).
    float SecondsLeft() const;
    // The countdown has finished: closing now counts as watched.
    bool IsWatched() const { return IsShowing() && SecondsLeft() <= 0.f; }
    // The product of the advertisement on screen; empty when nothing shows.
    std::string Product() const;
    // Closes it now; it counts as watched only if the countdown had finished. Nothing when nothing shows.
    void Close();
    // Full-screen advertisements that appeared since the network started.
    int ShownCount() const { return shownCount_; }

    // For the network.
    void Present(std::shared_ptr<FullScreenAd> ad);
    // Takes it off the screen without reporting anything (the advertisement was destroyed).
    void Dismiss(const FullScreenAd* ad);
    // Once a frame: the countdown's text.
    void Tick();

private:
    void Build();
    void TearDown();
    // Holds the running engine's game time, or gives back the hold this overlay took.
    void HoldGameTime(bool hold);

    AdSdk& sdk_;
    std::shared_ptr<FullScreenAd> ad_;
    double endsAt_ = 0;
    int shownCount_ = 0;
    int shownSecond_ = -1;
    Engine* heldEngine_ = nullptr;  // the engine whose time this overlay holds
    Ref<SceneObject> root_;
    Ref<Text> countdown_;
};

}  // namespace engine::ads
