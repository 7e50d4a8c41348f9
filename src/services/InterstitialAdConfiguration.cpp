#include "src/services/InterstitialAdConfiguration.h"

namespace Tindrel {

void InterstitialAdConfiguration::Read(engine::RecordReader& reader) {
    reader.ReadOptional("ingameStateWhenShowingAd", ingameStateWhenShowingAd);
    reader.ReadOptional("ingameStateAmountWhenShowingAd", ingameStateAmountWhenShowingAd);
    if (reader.ReadOptional("delayTimeWhenShowingAd", delayTimeWhenShowingAd) &&
        !(delayTimeWhenShowingAd >= 0))
        reader.Fail("delayTimeWhenShowingAd", "must be 0 or more seconds");
    reader.ReadOptional("listInterstitialAdType", listInterstitialAdType);
}

}  // namespace Tindrel
