/*
 * Checks colour conversion between OVColor, whose components run from 0 to 65535, and QColor, read
 * here as fractions from 0 to 1. ToQColor is tested first, then the round trip through FromQColor,
 * whose small losses also decide what IsEqualToQColor accepts. The last test follows the selection
 * colour from the application's palette to OVColor, and depends on the platform being installed
 * before the reads and removed before the final one.
 */
#include "OMColorConversion.h"

#include "OMCorePlatform.h"

#include "ColorTestSupport.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Gives the application a palette whose highlight is known, and puts the
// previous palette back.
class StHighlightPalette
{
public:
    explicit StHighlightPalette(const QColor& highlight) : mPrevious(QGuiApplication::palette())
    {
        // Starting from a copy changes the highlight alone and leaves the other roles as they
        // were.
        QPalette palette = mPrevious;
        palette.setColor(QPalette::Highlight, highlight);
        QGuiApplication::setPalette(palette);
    }
    ~StHighlightPalette() { QGuiApplication::setPalette(mPrevious); }

private:
    QPalette mPrevious;
};

} // namespace

TEST(OMColorConversionTest, ToQtDividesEachComponent)
{
    const QColor green = ToQColor(OVColor(0, 65535, 0));
    EXPECT_EQ(green.spec(), QColor::Rgb);
    EXPECT_EQ(green.redF(), 0.0f);
    EXPECT_EQ(green.greenF(), 1.0f);
    EXPECT_EQ(green.blueF(), 0.0f);
    EXPECT_EQ(green.alphaF(), 1.0f);
    EXPECT_EQ(ToQColor(kColorPaleBlue), QColor(183, 223, 253));
}

TEST(OMColorConversionTest, HalfBlueIsAboutAHalf)
{
    const QColor purple = ToQColor(OVColor(65535, 0, 32768));
    EXPECT_EQ(purple.redF(), 1.0f);
    EXPECT_EQ(purple.greenF(), 0.0f);
    EXPECT_NEAR(purple.blueF(), 0.5, 0.001);
    EXPECT_EQ(purple.alphaF(), 1.0f);
}

TEST(OMColorConversionTest, EndsRoundTripExactly)
{
    for (int red : {0, 65535}) {
        for (int green : {0, 65535}) {
            for (int blue : {0, 65535}) {
                const OVColor color(red, green, blue);
                EXPECT_EQ(FromQColor(ToQColor(color)), color);
            }
        }
    }
}

// The fraction in between can land just under the integer, so 32768 may return as 32767, but never
// as 32769.
TEST(OMColorConversionTest, InBetweenMayComeBackOneLower)
{
    for (int value : {1, 257, 32767, 32768, 51400, 65534}) {
        const int back = FromQColor(ToQColor(OVColor(value, value, value))).GetRed();
        EXPECT_GE(back, value - 1) << value;
        EXPECT_LE(back, value) << value;
    }
}

// An HSV colour must be turned into RGB before its components are read: hue 60 at full saturation
// and value is red 65535, green 65535, blue 0.
TEST(OMColorConversionTest, FromQtTakesTheRgbComponentsOnly)
{
    struct Case
    {
        const char* name;
        QColor color;
        OVColor expected;
    };
    const Case cases[] = {
        {"opaque red", QColor(255, 0, 0), kColorRed},
        {"alpha is dropped", QColor(0, 0, 255, 10), kColorBlue},
        {"hsv white", QColor::fromHsv(0, 0, 255), kColorWhite},
        {"hsv yellow", QColor::fromHsv(60, 255, 255), kColorYellow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromQColor(c.color), c.expected) << c.name;
}

TEST(OMColorConversionTest, EqualityGoesThroughTheWayBack)
{
    EXPECT_TRUE(IsEqualToQColor(kColorOrange, ToQColor(kColorOrange)));
    EXPECT_TRUE(IsEqualToQColor(kColorRed, QColor(255, 0, 0, 128)));
    // One 8-bit step is 257 of the 65535 units, far more than the round trip can lose, so 254
    // stays different from 255.
    EXPECT_FALSE(IsEqualToQColor(kColorRed, QColor(254, 0, 0)));
}

TEST(OMColorConversionTest, OutOfRangeComponentsArePaintedAtTheEnds)
{
    // Both -1 components become 0 and 70000 becomes 65535. The spec is checked because Qt can keep
    // out-of-range fractions in an extended RGB form.
    const QColor none = ToQColor(OVColor(-1, -1, 70000));
    EXPECT_EQ(none.spec(), QColor::Rgb);
    EXPECT_EQ(none, QColor(0, 0, 255));
}

TEST(OMColorConversionTest, SelectionColorFollowsThePalette)
{
    OMCorePlatform::Install();
    {
        StHighlightPalette palette(QColor(255, 0, 0));
        EXPECT_EQ(GetPlatformSelectionColor(), kColorRed);
        EXPECT_EQ(OVColor::SelectionColor(), kColorRed);
    }
    {
        StHighlightPalette palette(QColor(0, 255, 255));
        OVColor::RefreshStandardColors();
        EXPECT_EQ(OVColor::SelectionColor(), kColorCyan);
    }
    OMCorePlatform::Remove();
    // Without the platform the built-in colour is back.
    StHighlightPalette palette(QColor(255, 0, 0));
    // The highlight is red at this point, so a colour still taken from the palette would equal
    // kColorRed.
    EXPECT_NE(OVColor::SelectionColor(), kColorRed);
}
