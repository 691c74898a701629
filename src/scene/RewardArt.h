#pragma once

namespace engine {
class Host;
}

// Sprites of the reward offers: the reward button, the menu's gift button and one icon per
// kind of offer, registered as resources ("Sprites/Reward...").
namespace scene {

namespace sprites {
inline constexpr const char* kRewardButton = "Sprites/RewardButton";
inline constexpr const char* kRewardGift = "Sprites/RewardGift";
inline constexpr const char* kRewardHeart = "Sprites/RewardHeart";
inline constexpr const char* kRewardFollow = "Sprites/RewardFollow";
inline constexpr const char* kRewardLive = "Sprites/RewardLive";
inline constexpr const char* kRewardGames = "Sprites/RewardGames";
inline constexpr const char* kRewardPodium = "Sprites/RewardPodium";
inline constexpr const char* kRewardModes = "Sprites/RewardModes";
inline constexpr const char* kRewardBag = "Sprites/RewardBag";
}  // namespace sprites

void RegisterRewardArt(engine::Host& host);

}  // namespace scene
