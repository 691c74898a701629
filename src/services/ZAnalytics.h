/*
 * Funnels the game's event reports into the private Send. Events that carry values are defined in
 * the source file, while those that are just a name are inline and leave the text, both integers
 * and the amount at their defaults. The sink pointer is tested on each report and nothing is
 * queued, so an event sent before SetSink is lost and not delivered later.
 */
#pragma once

#include "app/ZSingleton.h"
#include "services/AnalyticsSink.h"

#include <string>

// The analytics facade: one operation per event the game reports. It records nothing by
// itself; an attached sink receives every event with the values the callers passed.
class ZAnalytics : public engine::Cloneable<ZAnalytics, ZSingleton<ZAnalytics>> {
public:
    // The sink is not owned and must outlive its attachment; null detaches.
    void SetSink(AnalyticsSink* sink) { m_sink = sink; }

    // The mode travels as the text, the level as the first integer and the tries as the second.
    void SendLevelStart(const std::string& modeName, int levelNumber, int tries);
    void SendLevelFail(const std::string& modeName, int levelNumber, int currentScore);
    void SendLevelComplete(const std::string& modeName, int levelNumber, int tries);
    void SendEarnCoinsEvent(const std::string& itemId, float price);
    void SendSpendShopItemEvent(const std::string& itemId, float price);
    void SendCharComplete(const std::string& charType, int levelNumber);
    // Has no text to send, so the id goes out as the first integer with an empty text.
    void SendUseChar(int characterId);
    void SendCurrentCoins(int cash);

    // From here on the events differ in their name alone, so the name string is what a sink has to
    // tell them apart by; changing one changes what the sink receives.
    void SendShopComplete() { Send("SendShopComplete"); }
    void SendShareComplete() { Send("SendShareComplete"); }
    void SendEarnComplete() { Send("SendEarnComplete"); }
    void SendRateUsComplete() { Send("SendRateUsComplete"); }
    void SendMoreGamesComplete() { Send("SendMoreGamesComplete"); }
    void SendLikeUsComplete() { Send("SendLikeUsComplete"); }
    void SendFollowUsComplete() { Send("SendFollowUsComplete"); }
    void SendFollowTwitchComplete() { Send("SendFollowTwitchComplete"); }
    void SendSubscribeComplete() { Send("SendSubscribeComplete"); }
    void SendSkipComplete() { Send("SendSkipComplete"); }
    void SendShareButton() { Send("SendShareButton"); }
    void SendRateUsButton() { Send("SendRateUsButton"); }
    void SendMoreGamesButton() { Send("SendMoreGamesButton"); }
    void SendModesButton() { Send("SendModesButton"); }
    void SendDailyRewardReceived() { Send("SendDailyRewardReceived"); }
    void SendLeaderboardsComplete() { Send("SendLeaderboardsComplete"); }
    void SendLikeUsButton() { Send("SendLikeUsButton"); }
    void SendFollowUsButton() { Send("SendFollowUsButton"); }
    void SendLeaderboardsButton() { Send("SendLeaderboardsButton"); }
    void SendShopButton() { Send("SendShopButton"); }

private:
    // A default cannot be told from a passed zero: SendCurrentCoins(0) fills the fields just as a
    // name-only event does, apart from the name. `text` is a view of the caller's string, which
    // has to live until the call returns.
    void Send(std::string_view name, std::string_view text = {}, int first = 0, int second = 0,
              float amount = 0.f);

    AnalyticsSink* m_sink = nullptr;
};
