#pragma once

// State of the game controller.
enum class GAME_STATE { START = 0, IDLE = 1, SHOP = 2, AIMING = 3, SHOOT = 4, RESULTS = 5 };
