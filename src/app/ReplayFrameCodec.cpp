#include "src/app/ReplayFrameCodec.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/platform/Input.h"
#include "src/app/ReplayDecoder.h"
#include "src/app/ReplayEncoder.h"

namespace Tindrel {

namespace {

enum Flags : uint8_t {
    kDt = 0x01,        // the frame time's bits
    kRealtime = 0x02,  // the clock's bits, when it is not the last reading plus the frame time
    kMicros = 0x04,    // both in microseconds
    kInput = 0x08,
    kSticks = 0x10,
    kText = 0x20,
    kDevice = 0x40,
    kServices = 0x80,  // wall clock readings and network answers
};

constexpr uint64_t kMostItems = 1u << 16;

bool HasPosition(engine::InputEvent::Kind kind) {
    return kind == engine::InputEvent::Down || kind == engine::InputEvent::Move ||
           kind == engine::InputEvent::Up;
}

float FromMicros(int64_t us) { return static_cast<float>(static_cast<double>(us) / 1e6); }

}  // namespace

void ReplayFrameCodec::Quantize(float& dt, double& realtime) const {
    const int64_t dtUs = std::max<int64_t>(0, std::llround(static_cast<double>(dt) * 1e6));
    const int64_t realUs = std::max(realUs_, static_cast<int64_t>(std::llround(realtime * 1e6)));
    dt = FromMicros(dtUs);
    realtime = static_cast<double>(realUs) / 1e6;
}

void ReplayFrameCodec::Encode(const ReplayFrame& f, ReplayEncoder& out) {
    out.Byte(static_cast<uint8_t>(f.kind));
    if (f.kind == ReplayFrame::Kind::End) {
        out.Varint(f.frames);
        out.Varint(f.watchFrom);
        out.Fixed64(f.reportDigest);
        return;
    }
    const bool step = f.kind == ReplayFrame::Kind::Step;
    uint8_t flags = 0;
    if (step && microseconds_) flags |= kMicros;
    if (step && !microseconds_ && std::bit_cast<uint32_t>(f.dt) != std::bit_cast<uint32_t>(dt_)) flags |= kDt;
    if (step && !microseconds_ && f.realtime != realtime_ + static_cast<double>(f.dt)) flags |= kRealtime;
    if (!f.input.empty()) flags |= kInput;
    if (step && (f.leftStick != left_ || f.rightStick != right_)) flags |= kSticks;
    if (!f.text.empty()) flags |= kText;
    if (!f.device.empty()) flags |= kDevice;
    if (!f.clock.empty() || !f.http.empty()) flags |= kServices;
    out.Byte(flags);
    if (flags & kMicros) {
        const int64_t dtUs = std::llround(static_cast<double>(f.dt) * 1e6);
        const int64_t realUs = std::llround(f.realtime * 1e6);
        out.Varint(static_cast<uint64_t>(dtUs));
        out.Signed(realUs - realUs_ - dtUs);
        realUs_ = realUs;
    }
    if (flags & kDt) out.Float(f.dt);
    if (flags & kRealtime) out.Double(f.realtime);
    if (step) {
        dt_ = f.dt;
        realtime_ = f.realtime;
    }
    if (flags & kInput) {
        out.Varint(f.input.size());
        for (const engine::InputEvent& e : f.input) {
            out.Byte(e.kind);
            out.Signed(e.id);
            if (HasPosition(e.kind)) {
                out.Float(e.position.x);
                out.Float(e.position.y);
            } else if (e.kind == engine::InputEvent::WheelStep) {
                out.Float(e.position.x);
            }
        }
    }
    if (flags & kSticks) {
        for (float v : {f.leftStick.x, f.leftStick.y, f.rightStick.x, f.rightStick.y}) out.Float(v);
        left_ = f.leftStick;
        right_ = f.rightStick;
    }
    if (flags & kText) out.String(f.text);
    if (flags & kDevice) {
        out.Varint(f.device.size());
        for (const ReplayFrame::Device& d : f.device) {
            out.Byte(d.kind);
            out.Varint(static_cast<uint64_t>(d.a));
            if (d.kind == ReplayFrame::Device::Screen) out.Varint(static_cast<uint64_t>(d.b));
        }
    }
    if (flags & kServices) {
        out.Varint(f.clock.size());
        for (double t : f.clock) out.Double(t);
        out.Varint(f.http.size());
        for (const engine::HttpAnswer& a : f.http) {
            out.Varint(a.request);
            out.Byte(a.result);
            out.Signed(a.code);
            out.Byte(a.atSend ? 1 : 0);
            out.String(a.body);
            out.String(a.error);
        }
    }
}

bool ReplayFrameCodec::Decode(ReplayDecoder& in, ReplayFrame& f) {
    f.Clear();
    const uint8_t kind = in.Byte();
    if (!in.ok()) return false;
    if (kind < 1 || kind > 3) {
        in.malformed = true;
        return false;
    }
    f.kind = static_cast<ReplayFrame::Kind>(kind);
    if (f.kind == ReplayFrame::Kind::End) {
        const uint64_t frames = in.Varint(), watch = in.Varint();
        f.reportDigest = in.Fixed64();
        if (frames > UINT32_MAX || watch > frames) in.malformed = true;
        f.frames = static_cast<uint32_t>(frames);
        f.watchFrom = static_cast<uint32_t>(watch);
        return in.ok();
    }
    const bool step = f.kind == ReplayFrame::Kind::Step;
    const uint8_t flags = in.Byte();
    constexpr uint8_t kTimeFlags = kDt | kRealtime | kMicros | kSticks;
    if ((!step && (flags & kTimeFlags)) || (step && bool(flags & kMicros) != microseconds_) ||
        ((flags & kMicros) && (flags & (kDt | kRealtime))))
        in.malformed = true;
    if (step) {
        f.dt = dt_;
        if (flags & kMicros) {
            const int64_t dtUs = static_cast<int64_t>(in.Varint());
            const int64_t realUs = realUs_ + dtUs + in.Signed();
            if (dtUs < 0 || realUs < realUs_) in.malformed = true;
            f.dt = FromMicros(dtUs);
            f.realtime = static_cast<double>(realUs) / 1e6;
            realUs_ = realUs;
        }
        if (flags & kDt) f.dt = in.Float();
        if (!(flags & kMicros))
            f.realtime = (flags & kRealtime) ? in.Double() : realtime_ + static_cast<double>(f.dt);
        if (!std::isfinite(f.dt) || f.dt < 0 || !std::isfinite(f.realtime)) in.malformed = true;
        dt_ = f.dt;
        realtime_ = f.realtime;
    }
    if (flags & kInput) {
        const uint64_t n = in.Varint();
        if (n > kMostItems) in.malformed = true;
        for (uint64_t i = 0; i < n && in.ok(); ++i) {
            engine::InputEvent e;
            const uint8_t k = in.Byte();
            if (k > engine::InputEvent::WheelStep) in.malformed = true;
            e.kind = static_cast<engine::InputEvent::Kind>(k);
            const int64_t id = in.Signed();
            if (id < INT32_MIN || id > INT32_MAX) in.malformed = true;
            e.id = static_cast<int>(id);
            if (HasPosition(e.kind)) {
                e.position.x = in.Float();
                e.position.y = in.Float();
            } else if (e.kind == engine::InputEvent::WheelStep) {
                e.position.x = in.Float();
            } else if (e.id < 0 || e.id >= static_cast<int>(engine::Key::Count)) {
                in.malformed = true;  // a key the game does not have would index past its tables
            }
            f.input.push_back(e);
        }
    }
    if (flags & kSticks) {
        left_ = {in.Float(), in.Float()};
        right_ = {in.Float(), in.Float()};
    }
    f.leftStick = left_;
    f.rightStick = right_;
    if (flags & kText) in.String(f.text, 1u << 16);
    if (flags & kDevice) {
        const uint64_t n = in.Varint();
        if (n > kMostItems) in.malformed = true;
        for (uint64_t i = 0; i < n && in.ok(); ++i) {
            ReplayFrame::Device d;
            const uint8_t k = in.Byte();
            if (k > ReplayFrame::Device::Screen) in.malformed = true;
            d.kind = static_cast<ReplayFrame::Device::Kind>(k);
            const uint64_t a = in.Varint();
            const uint64_t b = d.kind == ReplayFrame::Device::Screen ? in.Varint() : 0;
            if (a > 1u << 16 || b > 1u << 16 || (d.kind == ReplayFrame::Device::Pause && a > 1))
                in.malformed = true;
            d.a = static_cast<int>(a);
            d.b = static_cast<int>(b);
            f.device.push_back(d);
        }
    }
    if (flags & kServices) {
        const uint64_t n = in.Varint();
        if (n > kMostItems) in.malformed = true;
        for (uint64_t i = 0; i < n && in.ok(); ++i) f.clock.push_back(in.Double());
        const uint64_t m = in.Varint();
        if (m > kMostItems) in.malformed = true;
        for (uint64_t i = 0; i < m && in.ok(); ++i) {
            engine::HttpAnswer a;
            const uint64_t request = in.Varint();
            a.result = in.Byte();
            const int64_t code = in.Signed();
            a.atSend = in.Byte() != 0;
            in.String(a.body);
            in.String(a.error, 4096);
            if (request > UINT32_MAX || a.result > 4 || code < INT32_MIN || code > INT32_MAX)
                in.malformed = true;
            a.request = static_cast<uint32_t>(request);
            a.code = static_cast<int32_t>(code);
            f.http.push_back(std::move(a));
        }
    }
    return in.ok();
}

}  // namespace Tindrel
