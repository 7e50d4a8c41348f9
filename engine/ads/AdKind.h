#pragma once

namespace engine::ads {

enum class AdKind { None, Banner, Interstitial, Rewarded };

inline const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        default:
            return "none";
    }
}

}  // namespace engine::ads
