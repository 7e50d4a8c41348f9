#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

const Pointer* Input::FindPointer(int id) {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::PointerDown(int id, Vector2 position) { queue_.push_back({Event::Down, id, position}); }
void Input::PointerMove(int id, Vector2 position) { queue_.push_back({Event::Move, id, position}); }
void Input::PointerUp(int id, Vector2 position) { queue_.push_back({Event::Up, id, position}); }
void Input::KeyEvent(Key k, bool down) {
    queue_.push_back({down ? Event::KeyDown : Event::KeyUp, static_cast<int>(k), Vector2(0)});
}
void Input::SetSticks(Vector2 left, Vector2 right) {
    leftStick_ = left;
    rightStick_ = right;
}
void Input::Wheel(float steps) { queue_.push_back({Event::WheelStep, 0, Vector2(steps, 0)}); }
void Input::Text(const std::string& utf8) { pendingText_ += utf8; }

void Input::BeginFrame() {
    // Released pointers were reported once; held ones become stationary until they move.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [](const Pointer& p) { return p.phase == PointerPhase::Ended; }),
                    pointers_.end());
    for (Pointer& p : pointers_) {
        p.phase = PointerPhase::Stationary;
        p.delta = Vector2(0);
    }
    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    std::fill(std::begin(keysUp_), std::end(keysUp_), false);
    wheel_ = 0;
    // A recorder sees what the devices and pilots fed; a player puts the recorded feed in its place.
    if (ReplayTap* tap = ReplayTap::Current()) tap->Input({queue_, leftStick_, rightStick_, pendingText_});
    text_.swap(pendingText_);
    pendingText_.clear();

    // A press and its release in one frame are split over two frames, so the UI sees both.
    size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const Event& e = queue_[used];
        auto it =
            std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.id; });
        switch (e.kind) {
            case Event::Down:
                if (it != pointers_.end() && it->phase == PointerPhase::Ended) goto deferRest;
                if (it == pointers_.end()) {
                    pointers_.push_back({e.id, e.position, Vector2(0), PointerPhase::Began});
                } else {
                    it->position = e.position;
                }
                break;
            case Event::Move:
                if (it != pointers_.end() && it->phase != PointerPhase::Ended) {
                    it->delta += e.position - it->position;
                    it->position = e.position;
                    if (it->phase != PointerPhase::Began) it->phase = PointerPhase::Moved;
                }
                break;
            case Event::Up:
                if (it != pointers_.end() && it->phase == PointerPhase::Began) goto deferRest;
                if (it != pointers_.end()) {
                    it->delta += e.position - it->position;
                    it->position = e.position;
                    it->phase = PointerPhase::Ended;
                }
                break;
            case Event::KeyDown:
                if (!keys_[e.id]) keysDown_[e.id] = true;
                keys_[e.id] = true;
                break;
            case Event::KeyUp:
                if (keys_[e.id]) keysUp_[e.id] = true;
                keys_[e.id] = false;
                break;
            case Event::WheelStep:
                wheel_ += e.position.x;
                break;
        }
    }
deferRest:
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
}

void Input::Reset() {
    pointers_.clear();
    queue_.clear();
    std::fill(std::begin(keys_), std::end(keys_), false);
    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    std::fill(std::begin(keysUp_), std::end(keysUp_), false);
    leftStick_ = rightStick_ = Vector2(0);
    wheel_ = 0;
    hasMouse_ = false;
    text_.clear();
    pendingText_.clear();
    textInputActive_ = false;
}

}  // namespace engine
