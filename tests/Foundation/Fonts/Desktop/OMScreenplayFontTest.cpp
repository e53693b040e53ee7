#include "OMScreenplayFont.h"

#include "OMCorePlatform.h"
#include "OVFontMapObject.h"
#include "OVFontMappingMgr.h"
#include "OVFontTable.h"
#include "OVMemoryPrefsDataStore.h"
#include "OVStoredFontMap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

const char kFontsVariable[] = "ORVANE_FONTS_DIR";
const QString kScreenplayFontFamily = QStringLiteral("Courier Orvane");

} // namespace

// Sets or clears the fonts-folder variable, restoring it afterwards.
class StScreenplayFontsFolderVariable
{
public:
    explicit StScreenplayFontsFolderVariable(const char* value)
    {
        if (const char* previous = std::getenv(kFontsVariable))
            mPrevious = previous;
        if (value != nullptr)
            setenv(kFontsVariable, value, 1);
        else
            unsetenv(kFontsVariable);
    }
    ~StScreenplayFontsFolderVariable()
    {
        if (mPrevious)
            setenv(kFontsVariable, mPrevious->c_str(), 1);
        else
            unsetenv(kFontsVariable);
    }
    StScreenplayFontsFolderVariable(const StScreenplayFontsFolderVariable&) = delete;
    StScreenplayFontsFolderVariable& operator=(const StScreenplayFontsFolderVariable&) = delete;

private:
    std::optional<std::string> mPrevious;
};

// The fonts the build made, registered.
class OMScreenplayFontTest : public testing::Test
{
protected:
    OMScreenplayFontTest() : mFolder(ORVANE_BUILT_FONTS_DIR) { OMScreenplayFont::Register(); }

    StScreenplayFontsFolderVariable mFolder;
};

namespace {

// A paint device of 72 dots per inch, so that a point is a pixel whatever
// the screen's resolution: metrics read in pixels are the metrics in points.
QImage PointDevice()
{
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(72 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

} // namespace

TEST(OMScreenplayFontFolderTest, TheVariableOverridesTheFolderBesideTheProgram)
{
    {
        StScreenplayFontsFolderVariable variable("/some/fonts");
        EXPECT_EQ(OMScreenplayFont::GetFontsFolder(), "/some/fonts");
    }
    StScreenplayFontsFolderVariable variable(nullptr);
    // The test program is not installed: its folder has no share/orvane/fonts.
    const QString expected =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    EXPECT_EQ(OMScreenplayFont::GetFontsFolder(), expected.toStdString());
}

TEST(OMScreenplayFontFolderTest, AMissingFolderRegistersNothing)
{
    StScreenplayFontsFolderVariable variable("/nonexistent/orvane/fonts");
    EXPECT_EQ(OMScreenplayFont::Register(), 0);
}

TEST_F(OMScreenplayFontTest, TheFamilyIsListedWithItsFourStylesAndRegisteredOnce)
{
    EXPECT_TRUE(QFontDatabase::families().contains(kScreenplayFontFamily));
    const QStringList styles = QFontDatabase::styles(kScreenplayFontFamily);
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
        EXPECT_EQ(QFontDatabase::bold(kScreenplayFontFamily, style), face.bold) << face.name;
        EXPECT_EQ(QFontDatabase::italic(kScreenplayFontFamily, style), face.italic) << face.name;
    }
    EXPECT_EQ(styles.size(), 4);
    EXPECT_EQ(OMScreenplayFont::Register(), 0);
}

TEST_F(OMScreenplayFontTest, TwelvePointLinesAreTenAboveTwoBelowAndCharactersSevenPointTwoWide)
{
    const QImage device = PointDevice();
    ASSERT_EQ(device.logicalDpiX(), 72);
    ASSERT_EQ(device.logicalDpiY(), 72);
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            SCOPED_TRACE(testing::Message() << "bold " << bold << " italic " << italic);
            QFont font(kScreenplayFontFamily);
            font.setPointSizeF(12);
            font.setBold(bold);
            font.setItalic(italic);
            EXPECT_EQ(QFontInfo(font).family(), kScreenplayFontFamily);
            EXPECT_EQ(QFontInfo(font).bold(), bold);
            EXPECT_EQ(QFontInfo(font).italic(), italic);

            const QFontMetricsF metrics(font, &device);
            EXPECT_EQ(std::lround(metrics.ascent()), 10);
            EXPECT_EQ(std::lround(metrics.descent()), 2);
            EXPECT_EQ(metrics.leading(), 0);
            // 10 characters to the inch. At 12 points Qt keeps advances in
            // 64ths of a point, 7.1875 for 7.2; the graphics measure at a
            // large size instead (OMGraphicsImpTest).
            const double tolerance = 1.0 / 64;
            for (const QChar c : QStringLiteral("Mi W.1_\u00e9"))
                EXPECT_NEAR(metrics.horizontalAdvance(c), 7.2, tolerance) << int{c.unicode()};
            EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("INT. HOUSE - DAY")), 16 * 7.2,
                        16 * tolerance);
            // A six-inch line holds sixty characters.
            EXPECT_LE(metrics.horizontalAdvance(QString(60, QLatin1Char('M'))), 6 * 72);

            // In the font's own units every character is 0.6 em exactly: at
            // 1000 pixels Qt's 64ths are fine enough to show it.
            QFont reference = font;
            reference.setPixelSize(1000);
            const QRawFont raw = QRawFont::fromFont(reference);
            EXPECT_EQ(raw.familyName(), kScreenplayFontFamily);
            EXPECT_EQ(raw.unitsPerEm(), 1000);
            // The truncation mark is the font's own, not a fallback's.
            EXPECT_TRUE(raw.supportsCharacter(QChar(0x2026)));
            const QFontMetricsF exact(reference, &device);
            for (const QChar c : QStringLiteral("Mi W.1_\u00e9\u2026"))
                EXPECT_EQ(exact.horizontalAdvance(c), 600) << int{c.unicode()};
            EXPECT_EQ(exact.horizontalAdvance(QString(60, QLatin1Char('M'))), 36000);
            EXPECT_EQ(exact.ascent(), 800);
            EXPECT_EQ(exact.descent(), 200);
            EXPECT_EQ(exact.leading(), 0);
        }
    }
}

TEST_F(OMScreenplayFontTest, TheLicenceLiesBesideTheFonts)
{
    QFile licence(QStringLiteral(ORVANE_BUILT_FONTS_DIR "/OFL.txt"));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(licence.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("SIL Open Font License")));
    // The modified font names itself and the name it may not use.
    EXPECT_TRUE(text.contains(QStringLiteral("Courier Orvane is a Modified Version of")));
    EXPECT_TRUE(text.contains(QStringLiteral("Reserved Font Name")));
}

TEST(OMScreenplayFontPlatformTest, InstallRegistersTheFontSoThatItCountsAsInstalled)
{
    StScreenplayFontsFolderVariable variable(ORVANE_BUILT_FONTS_DIR);
    OMCorePlatform::Install();
    OVFontTable::DeleteInstance();
    EXPECT_TRUE(OVFontTable::Instance()->HasFont(OVFontMappingMgr::kFallbackFontName));
    EXPECT_TRUE(QFontDatabase::families().contains(kScreenplayFontFamily));
    OVFontMappingMgr manager;
    EXPECT_EQ(manager.MapFontName("Courier Orvane"), "Courier Orvane");
    if (!OVFontTable::Instance()->HasFont("Courier New")) {
        EXPECT_EQ(manager.MapFontName("Courier New"), "Courier Orvane");
    }

    // A family that no machine has, mapped to another that no machine has:
    // the entry goes and the screenplay font answers.
    const std::string absent = "Orvane Absent Family 7f3a";
    ASSERT_FALSE(OVFontTable::Instance()->HasFont(absent));
    ASSERT_FALSE(OVFontTable::Instance()->HasFont("Orvane Absent Substitute 7f3a"));
    {
        OVStoredFontMap table(
            {{absent, "Orvane Absent Substitute 7f3a"}, {"Other", "Courier Orvane"}});
        OVMemoryPrefsDataStore store;
        store.Save(table, "FmaP");
        ASSERT_TRUE(store.Load(manager, "FmaP"));
    }
    ASSERT_EQ(manager.GetMap().size(), 2u);
    EXPECT_EQ(manager.MapFontName(absent), "Courier Orvane");
    EXPECT_EQ(manager.GetMap(), (std::vector<OVFontMapObject>{{"Other", "Courier Orvane"}}));
    OMCorePlatform::Remove();
}
