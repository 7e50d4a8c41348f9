#pragma once

#include <vector>

#include "engine/core/RecordReader.h"
#include "src/model/IngameState.h"
#include "src/model/InterstitialAdType.h"

namespace Tindrel {

// One interstitial rule: every ingameStateAmountWhenShowingAd-th time the run enters
// ingameStateWhenShowingAd, show an interstitial after delayTimeWhenShowingAd seconds from the
// first network of the list that has one ready. Authored; an amount below 1 never shows one.
class InterstitialAdConfiguration {
public:
    InterstitialAdConfiguration() = default;
    InterstitialAdConfiguration(Tindrel::IngameState state, int amount, float delay,
                                std::vector<InterstitialAdType> types)
        : ingameStateWhenShowingAd(state),
          ingameStateAmountWhenShowingAd(amount),
          delayTimeWhenShowingAd(delay),
          listInterstitialAdType(std::move(types)) {}

    Tindrel::IngameState IngameStateWhenShowingAd() const { return ingameStateWhenShowingAd; }
    int IngameStateAmountWhenShowingAd() const { return ingameStateAmountWhenShowingAd; }
    float DelayTimeWhenShowingAd() const { return delayTimeWhenShowingAd; }
    const std::vector<InterstitialAdType>& ListInterstitialAdType() const { return listInterstitialAdType; }

    // Every field may be left out and keeps its default then.
    void Read(engine::RecordReader& reader);

private:
    Tindrel::IngameState ingameStateWhenShowingAd = Tindrel::IngameState::Ingame_CompleteLevel;
    int ingameStateAmountWhenShowingAd = 3;
    float delayTimeWhenShowingAd = 2.f;
    std::vector<InterstitialAdType> listInterstitialAdType;
};

}  // namespace Tindrel
