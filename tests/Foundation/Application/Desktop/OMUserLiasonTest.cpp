/*
 * Checks that each Beep call raises exactly one alert whatever number it is given, and that the
 * platform provides this liaison from Install until Remove.
 */
#include "OMUserLiason.h"
#include "OMCorePlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(OMUserLiasonTest, BeepIgnoresItsArgument)
{
    int alerts = 0;
    OMUserLiason liaison([&alerts] { ++alerts; });
    for (int sound : {0, 1, -5, 1000}) {
        liaison.Beep(sound);
    }
    // Four sounds, the negative one included, give four alerts.
    EXPECT_EQ(alerts, 4);
}

TEST(OMUserLiasonTest, PlatformInstallsIt)
{
    OMCorePlatform::Install();
    ASSERT_NE(dynamic_cast<OMUserLiason*>(OVUserLiason::Instance()), nullptr);
    OVUserLiason::Instance()->Beep(0); // the system alert; nothing to see offscreen
    OMCorePlatform::Remove();
    EXPECT_EQ(OVUserLiason::Instance(), nullptr);
}

} // namespace
