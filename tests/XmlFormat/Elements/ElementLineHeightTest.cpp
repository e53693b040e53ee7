/*
 * Checks the line height that turns an element's space before from lines into points and back,
 * above all when no graphics can measure the font. StCaseGraphics installs a fake graphics factory
 * that measures, offers no offscreen or reports zero heights, and removes it when its scope ends.
 * The second test takes the settings writer and reader through the case without an offscreen.
 */
#include "ElementLineHeight.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVXML.h"
#include "OVXMLElementNodeReader.h"
#include "OVXMLElementSettingsWriter.h"
#include "StFakeGraphicsFactory.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Graphics that measure every font with no height at all.
class ZeroMetricsImp : public OVFakeGraphicsImp
{
public:
    using OVFakeGraphicsImp::OVFakeGraphicsImp;
    OVFontMetrics GetFontMetrics(const OVFontSpec&) override { return OVFontMetrics{0, 0, 0}; }
};

class ZeroMetricsFactory : public OVFakeGraphicsFactory
{
public:
    OVGraphicsImp* CreateGraphicsImp() override { return new ZeroMetricsImp(mLog); }
};

OVFontSpec FontOfSize(int size)
{
    return OVFontSpec("Courier Orvane", size, 0, kColorBlack, kColorBlack, 0, 0);
}

enum class Graphics
{
    kMeasures,
    kNoOffscreen,
    kNoHeight,
};

// Installs the graphics of the case for its lifetime.
class StCaseGraphics
{
public:
    explicit StCaseGraphics(Graphics graphics)
    {
        OVFakeGraphicsFactory* factory =
            graphics == Graphics::kNoHeight ? new ZeroMetricsFactory : new OVFakeGraphicsFactory;
        // Set before the factory is installed, so no caller sees it in another state.
        factory->mOffscreenWorks = graphics != Graphics::kNoOffscreen;
        OVGraphicsFactory::SetInstance(factory);
    }
    ~StCaseGraphics() { OVGraphicsFactory::DeleteInstance(); }
    // A copy would delete the shared instance a second time when it goes out of scope.
    StCaseGraphics(const StCaseGraphics&) = delete;
    StCaseGraphics& operator=(const StCaseGraphics&) = delete;
};

TEST(ElementLineHeightTest, TheFontSizeStandsInWhenNothingMeasuresAHeight)
{
    struct Case
    {
        Graphics graphics;
        int size;
        int expected;
    };
    // A measured height wins over the size, 12 against 14. Without one the size is used, but never
    // less than 1, so points can be divided by the result even for size 0.
    const std::vector<Case> cases{
        // The fake measures ascent 10 and descent 2 whatever the font.
        {Graphics::kMeasures, 14, 12},
        {Graphics::kNoOffscreen, 14, 14},
        {Graphics::kNoHeight, 14, 14},
        {Graphics::kNoHeight, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.graphics));
        SCOPED_TRACE(c.size);
        // Made inside the loop, so the graphics of one case are gone before the next installs its
        // own.
        const StCaseGraphics graphics(c.graphics);
        EXPECT_EQ(GetElementLineHeight(FontOfSize(c.size)), c.expected);
    }
}

// Without graphics an element's space before still goes out and comes back
// in its font's lines.
TEST(ElementLineHeightTest, SpaceBeforeWithoutGraphicsIsCountedInFontSizes)
{
    const StCaseGraphics graphics(Graphics::kNoOffscreen);
    OVElementList list;
    OVElement montage;
    montage.SetName("Montage");
    montage.GetFontSpec().SetSize(14);
    montage.GetParagraphSpec().SetSpaceBefore(2);
    list.GetElements().push_back(montage);

    auto xml = NewXML();
    xml->CreateDocument("Orvane");
    OVXMLElementSettingsWriter(&list, xml.get()).Write();
    const std::string written = Serialized(*xml);
    // Two lines of a 14 point font: 2 * 14 = 28.
    EXPECT_NE(written.find("SpaceBefore=\"28\""), std::string::npos) << written;

    // A value other than the one written, so the result has to come from this text: 42 / 14 = 3
    // lines.
    const std::unique_ptr<OVXML> read =
        Parsed("<Orvane><ElementSettings Type=\"Montage\"><FontSpec Size=\"14\"/>"
               "<ParagraphSpec SpaceBefore=\"42\"/></ElementSettings></Orvane>");
    ASSERT_TRUE(read);
    OVXMLElementNodeReader(read.get(), &list).ReadElements();
    // Montage was already in the list, so it is changed in place and not added again.
    ASSERT_EQ(list.GetElements().size(), 1U);
    EXPECT_EQ(list.GetElements()[0].GetParagraphSpec().GetSpaceBefore(), 3);
}

} // namespace
