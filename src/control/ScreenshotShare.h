#pragma once

#include "engine/Routine.h"

#include <string>

// The screenshot being shared: the text it goes with, the file it is written to, and the check
// that waits for the file before the share sheet opens.
struct ScreenshotShare {
    std::string m_screenshotText;
    std::string m_screenshotPath;
    engine::RoutineHandle m_screenshotCheck;
};
