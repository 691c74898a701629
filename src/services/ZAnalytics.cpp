/*
 * Flattens typed event calls into one record of a name, a text, two integers and an amount. The
 * operations pass their values to Send by position, and Send gives the record to the attached sink
 * or drops it when there is none.
 */
#include "services/ZAnalytics.h"

void ZAnalytics::SendLevelStart(const std::string& modeName, int levelNumber, int tries) {
    Send("SendLevelStart", modeName, levelNumber, tries);
}

void ZAnalytics::SendLevelFail(const std::string& modeName, int levelNumber, int currentScore) {
    // The second integer is the score here, while level start and complete put the tries there, so
    // a sink must read it by event name.
    Send("SendLevelFail", modeName, levelNumber, currentScore);
}

void ZAnalytics::SendLevelComplete(const std::string& modeName, int levelNumber, int tries) {
    Send("SendLevelComplete", modeName, levelNumber, tries);
}

void ZAnalytics::SendEarnCoinsEvent(const std::string& itemId, float price) {
    // The two zeros fill the integer slots so that the price lands in `amount`.
    Send("SendEarnCoinsEvent", itemId, 0, 0, price);
}

void ZAnalytics::SendSpendShopItemEvent(const std::string& itemId, float price) {
    Send("SendSpendShopItemEvent", itemId, 0, 0, price);
}

void ZAnalytics::SendCharComplete(const std::string& charType, int levelNumber) {
    Send("SendCharComplete", charType, levelNumber);
}

void ZAnalytics::SendUseChar(int characterId) {
    Send("SendUseChar", {}, characterId);
}

void ZAnalytics::SendCurrentCoins(int cash) {
    Send("SendCurrentCoins", {}, cash);
}

void ZAnalytics::Send(std::string_view name, std::string_view text, int first, int second,
                      float amount) {
    if (m_sink) {
        m_sink->Record({name, text, first, second, amount});
    }
}
