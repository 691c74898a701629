/*
 * Checks when the engine falls back to software rendering, as a table of settings and machines.
 * PreferSoftware judges a driver by the name its OpenGL renderer reports, while SkipAccelerated
 * decides from the setting and whether a graphics device exists. In both, a setting other than
 * auto overrides what the machine suggests.
 */
#include "engine/platform/RendererChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using engine::platform::PreferSoftware;
using engine::platform::RendererSetting;

struct ChoiceCase {
    const char* name;
    const char* setting;
    const char* driver;
    // Empty for a driver that is not OpenGL and so has no renderer name.
    std::optional<std::string_view> glRenderer;
    bool software;
};

class RendererChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(RendererChoiceTest, SoftwareGlGivesWayToSdlSoftware) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(PreferSoftware(RendererSetting{c.setting}, c.driver, c.glRenderer), c.software);
}

// RealGpu also mentions Mesa, so that word alone must not count as software. The last two rows
// repeat llvmpipe with an explicit setting, which keeps the slow renderer.
INSTANTIATE_TEST_SUITE_P(
    Machines, RendererChoiceTest,
    ::testing::Values(
        ChoiceCase{"Llvmpipe", "auto", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        ChoiceCase{"Softpipe", "auto", "opengles2", "softpipe", true},
        ChoiceCase{"MesaSoftwareRasterizer", "auto", "opengl", "Software Rasterizer", true},
        ChoiceCase{"SwiftShader", "auto", "opengles2", "Google SwiftShader", true},
        ChoiceCase{"RealGpu", "auto", "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        ChoiceCase{"NotGl", "auto", "vulkan", std::nullopt, false},
        ChoiceCase{"AcceleratedAskedFor", "accelerated", "opengl", "llvmpipe", false},
        ChoiceCase{"DriverAskedFor", "opengl", "opengl", "llvmpipe", false}),
    [](const auto& info) { return info.param.name; });

TEST(RendererChoiceTest, WithoutAGraphicsDeviceAutoGoesStraightToSoftware) {
    EXPECT_TRUE(engine::platform::SkipAccelerated(RendererSetting{"auto"}, false));
    EXPECT_FALSE(engine::platform::SkipAccelerated(RendererSetting{"auto"}, true));
    EXPECT_TRUE(engine::platform::SkipAccelerated(RendererSetting{"software"}, true));
    // An explicit choice is still tried without a device; just auto gives up early.
    EXPECT_FALSE(engine::platform::SkipAccelerated(RendererSetting{"accelerated"}, false));
    EXPECT_FALSE(engine::platform::SkipAccelerated(RendererSetting{"opengl"}, false));
}

}  // namespace
