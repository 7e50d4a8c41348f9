#pragma once

#include <string>
#include <vector>

#include "engine/core/ReplayTap.h"

// A tap for the engine's own tests, current while it lives. Recording (playing false) it keeps what
// passes: frame times, queued input, device changes, wall clock readings and network answers.
// Playing, it shuts the devices out, feeds `input` to every frame and hands out the answers in `due`,
// each in its frame (counted from 1).
class TestReplayTap : public engine::ReplayTap {
public:
    struct Due {
        int frame;
        engine::HttpAnswer answer;
    };

    explicit TestReplayTap(bool playing) : playing_(playing) { SetCurrent(this); }
    ~TestReplayTap() override { SetCurrent(nullptr); }

    bool playing() const override { return playing_; }
    void BeginStep(float& dt, double&) override {
        ++frame;
        dts.push_back(dt);
    }
    void EndStep() override {}
    void Input(engine::InputFeed feed) override {
        if (playing_)
            feed.queue = input;
        else
            heardInput.insert(heardInput.end(), feed.queue.begin(), feed.queue.end());
    }
    bool DevicePause(bool paused) override {
        devices.push_back(paused ? "pause" : "resume");
        return !playing_;
    }
    bool DeviceScreen(int width, int height) override {
        devices.push_back(std::to_string(width) + "x" + std::to_string(height));
        return !playing_;
    }
    double WallClock(double now) override { return now; }
    uint32_t HttpSent() override { return ++sent; }
    void HttpFinished(const engine::HttpAnswer& answer) override { heard.push_back(answer); }
    bool HttpAnswerAtSend(uint32_t request, engine::HttpAnswer& answer) override {
        return Take([&](const Due& d) { return d.answer.atSend && d.answer.request == request; }, answer);
    }
    bool HttpAnswerDue(engine::HttpAnswer& answer) override {
        return Take([&](const Due& d) { return !d.answer.atSend && d.frame == frame; }, answer);
    }

    int frame = 0;
    uint32_t sent = 0;
    std::vector<float> dts;
    std::vector<engine::InputEvent> input, heardInput;
    std::vector<std::string> devices;
    std::vector<engine::HttpAnswer> heard;
    std::vector<Due> due;

private:
    template <class Pred>
    bool Take(Pred match, engine::HttpAnswer& answer) {
        for (auto it = due.begin(); it != due.end(); ++it) {
            if (!match(*it)) continue;
            answer = it->answer;
            due.erase(it);
            return true;
        }
        return false;
    }

    bool playing_;
};
