/*
 * Checks how the program's own font and paragraph settings become Qt objects. A font spec becomes
 * a QFont by mapping the family name, scaling the size and carrying over bold and italic; an
 * alignment code becomes a Qt alignment, alone or inside a QTextOption. The family name goes
 * through one process-wide mapping table, which the fixture replaces with a table of one known
 * entry. The alignment tests run without that fixture.
 */
#include "OMTextStyleConversion.h"

#include "OVFontMappingMgr.h"
#include "OVFontSpec.h"
#include "OVParagraphSpec.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

OVFontSpec Spec(const std::string& family, int size, int style)
{
    return OVFontSpec(family, size, style, OVColor::Black(), OVColor::White(), 0, 0);
}

// Maps one family to another, as the font-mapping table does.
class OVOneMapping : public OVFontMappingMgr
{
public:
    std::string MapFontName(const std::string& familyName) override
    {
        return familyName == "Old Courier" ? "Courier Orvane" : familyName;
    }
};

// The conversions over a mapping table of one known substitution; the
// default table comes back afterwards.
class OMTextStyleConversionTest : public ::testing::Test
{
protected:
    OMTextStyleConversionTest() { OVFontMappingMgr::SetInstance(new OVOneMapping); }
    // Installs a new default table instead of relying on the current one, so it also works after
    // the test that deletes the instance.
    ~OMTextStyleConversionTest() override { OVFontMappingMgr::SetInstance(new OVFontMappingMgr); }
};

TEST_F(OMTextStyleConversionTest, SizeIsScaledAndCutToWholePoints)
{
    struct Case
    {
        int mSize;
        double mScale;
        int mPoints;
    };
    // The scaled size is cut, not rounded: 10 x 1.15 is 11.5 and gives 11, and 13 x 0.5 is 6.5 and
    // gives 6. Rounding up would give 12 and 7.
    for (const Case& c : {Case{12, 1.5, 18}, Case{12, 1.25, 15}, Case{12, 1.0, 12},
                          Case{10, 1.15, 11}, Case{13, 0.5, 6}}) {
        SCOPED_TRACE(testing::Message() << c.mSize << " x " << c.mScale);
        const QFont font =
            QFontFromFontSpec(Spec("Courier", c.mSize, kBoldStyle | kItalicStyle), c.mScale);
        EXPECT_EQ(font.pointSize(), c.mPoints);
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(font.italic());
    }
}

TEST_F(OMTextStyleConversionTest, OnlyBoldAndItalicBecomeFontProperties)
{
    const QFont plain = QFontFromFontSpec(Spec("Plain Family", 12, 0), 1.0);
    EXPECT_FALSE(plain.bold());
    EXPECT_FALSE(plain.italic());
    EXPECT_EQ(plain.family(), QStringLiteral("Plain Family"));

    const QFont bold = QFontFromFontSpec(Spec("Courier", 12, kBoldStyle | kUnderlineStyle), 1.0);
    EXPECT_TRUE(bold.bold());
    EXPECT_FALSE(bold.italic());
    // The spec asks for underline, but the bit is dropped, so a caller cannot rely on the font to
    // draw the line.
    EXPECT_FALSE(bold.underline());

    const QFont italic = QFontFromFontSpec(Spec("Courier", 12, kItalicStyle), 1.0);
    EXPECT_FALSE(italic.bold());
    EXPECT_TRUE(italic.italic());
}

TEST_F(OMTextStyleConversionTest, FamilyGoesThroughTheMappingTable)
{
    const QFont mapped = QFontFromFontSpec(Spec("Old Courier", 12, 0), 1.0);
    EXPECT_EQ(mapped.family(), QStringLiteral("Courier Orvane"));

    // Without a table the family is taken as it is, Mac OS Roman read.
    OVFontMappingMgr::DeleteInstance();
    // 8E is an accented e in Mac OS Roman; the name has to be converted even when no table is
    // there to map it.
    EXPECT_EQ(QFontFromFontSpec(Spec("Caf\x8E", 12, 0), 1.0).family(),
              QString::fromUtf8("Caf\u00E9"));
}

TEST_F(OMTextStyleConversionTest, DefaultGuiFontIsTheApplicationsFont)
{
    EXPECT_EQ(QFontFromFontSpec(kDefaultGuiFont, 1.0), QGuiApplication::font());
    // The scale is ignored for this spec: the application's font comes back unchanged even at 2.0.
    EXPECT_EQ(QFontFromFontSpec(kDefaultGuiFont, 2.0), QGuiApplication::font());
}

TEST_F(OMTextStyleConversionTest, SizesBelowOnePointKeepTheDefault)
{
    const int defaultSize = QFont(QStringLiteral("Plain Family")).pointSize();
    // Qt answers -1 when a font is sized in pixels, and comparing with that would prove little.
    EXPECT_GT(defaultSize, 0);
    EXPECT_EQ(QFontFromFontSpec(Spec("Plain Family", 0, 0), 1.0).pointSize(), defaultSize);
    EXPECT_EQ(QFontFromFontSpec(Spec("Plain Family", -3, 0), 1.0).pointSize(), defaultSize);
    // 1 x 0.5 is cut to 0, so the limit applies to the scaled size and not to the size in the
    // spec. Qt's setPointSize does not accept zero or less.
    EXPECT_EQ(QFontFromFontSpec(Spec("Plain Family", 1, 0), 0.5).pointSize(), defaultSize);
}

TEST(OMAlignmentConversionTest, AlignmentCodes)
{
    struct Case
    {
        int mCode;
        Qt::Alignment mAlignment;
    };
    // Codes that match no constant, here -1 and 42, fall back to left instead of failing.
    for (const Case& c :
         {Case{kAlignLeft, Qt::AlignLeft}, Case{kAlignCenter, Qt::AlignHCenter},
          Case{kAlignRight, Qt::AlignRight}, Case{kAlignFull, Qt::AlignJustify},
          Case{kAlignForceLeft, Qt::AlignLeft}, Case{kAlignForceRight, Qt::AlignLeft},
          Case{-1, Qt::AlignLeft}, Case{42, Qt::AlignLeft}}) {
        SCOPED_TRACE(c.mCode);
        EXPECT_EQ(AlignmentToQtAlignment(c.mCode), c.mAlignment);
    }
}

TEST(OMAlignmentConversionTest, TextOptionCarriesTheParagraphsAlignment)
{
    OVParagraphSpec spec;
    spec.SetAlignment(kAlignRight);
    const QTextOption option = QTextOptionFromParagraphSpec(spec);
    EXPECT_EQ(option.alignment(), Qt::AlignRight);
    // Compared with a fresh QTextOption to show that only the alignment is set and wrapping keeps
    // Qt's default.
    EXPECT_EQ(option.wrapMode(), QTextOption().wrapMode());
    spec.SetAlignment(kAlignCenter);
    // Each call builds a new option from the spec as it is now; the option made earlier does not
    // follow the change.
    EXPECT_EQ(QTextOptionFromParagraphSpec(spec).alignment(), Qt::AlignHCenter);
}

} // namespace
