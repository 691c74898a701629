#pragma once

// Kinds of reward offer. The numbers are stable: scene data and analytics items use them.
enum class REWARD_TYPES {
    SHOP = 0,
    SHARE = 1,
    RATEUS = 2,
    MOREGAMES = 3,
    WATCHVIDEO = 4,
    LIKEUS = 5,
    FOLLOWUS = 6,
    FOLLOW_TWITCH = 7,
    SUBSCRIBE = 8,
    LEADERBOARD = 9,
    CHANGEMODE = 10,
    DAILYREWARD = 11,
    FREECOINS = 12
};

// The enumerator's own name ("FREECOINS"), as the analytics items spell it.
const char* RewardTypeName(REWARD_TYPES type);
