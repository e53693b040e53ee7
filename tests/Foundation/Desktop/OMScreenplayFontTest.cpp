/*
 * Checks where the screenplay font is looked for, that its four faces register, and that their
 * metrics fit the twelve-point grid of a script page. The folder comes from an environment
 * variable, which a scope object sets and restores, or else lies beside the program. The main
 * fixture points the variable at the built fonts and then registers them. Qt's font database
 * belongs to the whole process, so a test cannot count on starting without the family.
 */
#include "OMScreenplayFont.h"

#include "OMCorePlatform.h"
#include "OVFontMappingMgr.h"
#include "OVFontTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

const char kFontsVariable[] = "ORVANE_FONTS_DIR";
const QString kFamily = QStringLiteral("Courier Orvane");

// Sets or clears the fonts-folder variable, restoring it afterwards.
class StFontsFolderVariable
{
public:
    explicit StFontsFolderVariable(const char* value)
    {
        // The old value is copied at once, since setenv and unsetenv may invalidate the pointer
        // getenv returned.
        if (const char* previous = std::getenv(kFontsVariable))
            mPrevious = previous;
        if (value != nullptr)
            setenv(kFontsVariable, value, 1);
        else
            unsetenv(kFontsVariable);
    }
    ~StFontsFolderVariable()
    {
        // A variable that was not set is cleared again, not left as an empty string.
        if (mPrevious)
            setenv(kFontsVariable, mPrevious->c_str(), 1);
        else
            unsetenv(kFontsVariable);
    }
    // A copy would restore the variable a second time, at the end of its own scope.
    StFontsFolderVariable(const StFontsFolderVariable&) = delete;
    StFontsFolderVariable& operator=(const StFontsFolderVariable&) = delete;

private:
    std::optional<std::string> mPrevious;
};

// The fonts the build made, registered.
class OMScreenplayFontTest : public testing::Test
{
protected:
    // Members are initialised before the body runs, so Register already sees the built fonts'
    // folder.
    OMScreenplayFontTest() : mFolder(ORVANE_BUILT_FONTS_DIR) { OMScreenplayFont::Register(); }

    StFontsFolderVariable mFolder;
};

// A paint device of 72 dots per inch, so that a point is a pixel whatever
// the screen's resolution: metrics read in pixels are the metrics in points.
QImage PointDevice()
{
    QImage image(1, 1, QImage::Format_RGB32);
    // An inch is 0.0254 metres, so 72 / 0.0254 = 2834.6, rounded to 2835 dots per metre.
    const int dotsPerMeter = qRound(72 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

} // namespace

TEST(OMScreenplayFontFolderTest, TheVariableOverridesTheFolderBesideTheProgram)
{
    {
        StFontsFolderVariable variable("/some/fonts");
        EXPECT_EQ(OMScreenplayFont::GetFontsFolder(), "/some/fonts");
    }
    // The first variable's scope has closed by now, so its restore cannot undo this clearing.
    StFontsFolderVariable variable(nullptr);
    // The test program is not installed: its folder has no share/orvane/fonts.
    const QString expected =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    EXPECT_EQ(OMScreenplayFont::GetFontsFolder(), expected.toStdString());
}

TEST(OMScreenplayFontFolderTest, AMissingFolderRegistersNothing)
{
    StFontsFolderVariable variable("/nonexistent/orvane/fonts");
    EXPECT_EQ(OMScreenplayFont::Register(), 0);
}

TEST_F(OMScreenplayFontTest, TheFamilyIsListedWithItsFourStylesAndRegisteredOnce)
{
    EXPECT_TRUE(QFontDatabase::families().contains(kFamily));
    const QStringList styles = QFontDatabase::styles(kFamily);
    // Each file is the face its name says: weight and slant come from the
    // font's own data.
    const struct
    {
        const char* name;
        bool bold;
        bool italic;
    } faces[] = {
        {"Regular", false, false},
        {"Bold", true, false},
        {"Italic", false, true},
        {"Bold Italic", true, true},
    };
    for (const auto& face : faces) {
        const QString style = QString::fromLatin1(face.name);
        EXPECT_TRUE(styles.contains(style)) << face.name;
        EXPECT_EQ(QFontDatabase::bold(kFamily, style), face.bold) << face.name;
        EXPECT_EQ(QFontDatabase::italic(kFamily, style), face.italic) << face.name;
    }
    // No style may be listed beyond those checked above.
    EXPECT_EQ(styles.size(), 4);
    // The fixture has registered the fonts already, so another call adds none.
    EXPECT_EQ(OMScreenplayFont::Register(), 0);
}

TEST_F(OMScreenplayFontTest, TwelvePointLinesAreTenAboveTwoBelowAndCharactersSevenPointTwoWide)
{
    const QImage device = PointDevice();
    // The rounded dots per metre must read back as 72, or the metrics below would not be in
    // points.
    ASSERT_EQ(device.logicalDpiX(), 72);
    ASSERT_EQ(device.logicalDpiY(), 72);
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            SCOPED_TRACE(testing::Message() << "bold " << bold << " italic " << italic);
            QFont font(kFamily);
            font.setPointSizeF(12);
            font.setBold(bold);
            font.setItalic(italic);
            // QFontInfo tells what Qt matched and not what was asked for, so a substituted font
            // shows up here before its metrics are measured.
            EXPECT_EQ(QFontInfo(font).family(), kFamily);
            EXPECT_EQ(QFontInfo(font).bold(), bold);
            EXPECT_EQ(QFontInfo(font).italic(), italic);

            const QFontMetricsF metrics(font, &device);
            // Rounded to whole points, 10 above and 2 below make the 12-point line, and the
            // leading must add nothing to it.
            EXPECT_EQ(std::lround(metrics.ascent()), 10);
            EXPECT_EQ(std::lround(metrics.descent()), 2);
            EXPECT_EQ(metrics.leading(), 0);
            // 10 characters to the inch. Qt keeps advances in 1/64 pixel (here
            // 1/64 point); the font's own advance, 1228/2048 em, is 7.195 points.
            const double tolerance = 1.0 / 64;
            // Wide and narrow letters, a space, punctuation and an accented letter must share one
            // advance, as the font is fixed-pitch.
            for (const QChar c : QStringLiteral("Mi W.1_\u00e9"))
                EXPECT_NEAR(metrics.horizontalAdvance(c), 7.2, tolerance) << int{c.unicode()};
            // The 16 characters come to 115.2 points, and the permitted error grows with their
            // number.
            EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("INT. HOUSE - DAY")), 16 * 7.2,
                        16 * tolerance);
            // A six-inch line holds sixty characters.
            EXPECT_LE(metrics.horizontalAdvance(QString(60, QLatin1Char('M'))), 6 * 72);
        }
    }
}

TEST(OMScreenplayFontPlatformTest, InstallRegistersTheFontSoThatItCountsAsInstalled)
{
    StFontsFolderVariable variable(ORVANE_BUILT_FONTS_DIR);
    OMCorePlatform::Install();
    // A table made before the fonts were registered may not list them, so the next Instance call
    // has to make a new one.
    OVFontTable::DeleteInstance();
    EXPECT_TRUE(OVFontTable::Instance()->HasFont(OVFontMappingMgr::kFallbackFontName));
    EXPECT_TRUE(QFontDatabase::families().contains(kFamily));
    OVFontMappingMgr manager;
    EXPECT_EQ(manager.MapFontName("Courier Orvane"), "Courier Orvane");
    // The substitution can be checked only on a machine without Courier New; elsewhere nothing is
    // asserted about that name.
    if (!OVFontTable::Instance()->HasFont("Courier New")) {
        EXPECT_EQ(manager.MapFontName("Courier New"), "Courier Orvane");
    }
    OMCorePlatform::Remove();
}
