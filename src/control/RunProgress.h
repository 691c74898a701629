#pragma once

// How far the player is in the mode played: its level and the attempt's score, the tries of
// the current level and the tries the last success took, the achievement level and its count,
// and whether play waits at the menu for the first tap of an attempt.
struct RunProgress {
    int m_currentLevel = 0;
    int m_currentScore = 0;
    int m_currentAttempts = 0;
    float m_previousAttempts = 0.f;
    int m_currentAchievementLevel = 0;
    int m_currentAchievementLevelCount = 0;
    bool m_isAtMenu = false;
};
