/*
 * Checks how a window's frame and mode are saved in a "WindowState" element and handed back to the
 * window. The tests put a state into the platform object, write or read through the node, and
 * compare the text or the resulting state. Writing accepts a document without a window, and
 * reading passes a state on only if its width and height are both positive.
 */
#include "OVXMLWindowStateNode.h"

#include "LayoutTestSupport.h"
#include "OVWindowState.h"
#include "OVXML.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

class OVXMLWindowStateNodeTest : public LayoutDocumentTest
{
protected:
    // Takes the document as a parameter because one test writes a document other than the
    // fixture's, one that has no window.
    static std::string Written(OVQuireDocument& document)
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLWindowStateNode(xml.get(), &document).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    void ReadFrom(const std::string& elements)
    {
        const std::unique_ptr<OVXML> xml = Parsed("<Orvane>" + elements + "</Orvane>");
        ASSERT_TRUE(xml);
        OVXMLWindowStateNode(xml.get(), mPair.mDocument).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    // The state is both the source for writing and the target of reading, so tests overwrite it
    // between the two.
    OVWindowState& State() const { return mPair.mPlatform->mWindowState; }

    // A state no reading gives, so that one that is dropped shows.
    static OVWindowState Earlier() { return OVWindowState(2, {1, 2, 3, 4}, false); }

    ScriptDocumentPair mPair{mLog};
};

TEST_F(OVXMLWindowStateNodeTest, TheWindowsFrameAndModeAreWritten)
{
    // Modes 1 and 2 have their own words; the other numbers tried, 0, 3 and 9, are written as
    // "Normal". The frame's four numbers are left, top, width and height.
    const std::vector<std::pair<std::int32_t, std::string>> modes{
        {0, "Normal"}, {1, "Maximized"}, {2, "Minimized"}, {3, "Normal"}, {9, "Normal"},
    };
    for (const auto& [mode, word] : modes) {
        State() = OVWindowState(mode, {10, 20, 800, 600}, true);
        const std::string written = Written(*mPair.mDocument);
        EXPECT_NE(written.find("<WindowState Left=\"10\" Top=\"20\" Width=\"800\" Height=\"600\" "
                               "Mode=\"" +
                               word + "\"/>"),
                  std::string::npos)
            << written;
    }
}

TEST_F(OVXMLWindowStateNodeTest, ADocumentWithoutAWindowWritesAnEmptyNormalState)
{
    OVSPDocument document(nullptr);
    const std::string written = Written(document);
    EXPECT_NE(written.find(
                  "<WindowState Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" Mode=\"Normal\"/>"),
              std::string::npos)
        << written;
}

TEST_F(OVXMLWindowStateNodeTest, AStateWithAnAreaIsHandedToTheWindowAndShown)
{
    struct Case
    {
        std::string mElement;
        OVWindowState mState;
    };
    // A negative or non-numeric Left or Top becomes 0 without spoiling the rest, so "-20" and "x"
    // give {0, 0, 800, 600}. Mode words match by exact case: "maximized" gives mode 0.
    const std::vector<Case> cases{
        {"<WindowState Left=\"10\" Top=\"20\" Width=\"800\" Height=\"600\" Mode=\"Maximized\"/>",
         OVWindowState(1, {10, 20, 800, 600}, true)},
        {"<WindowState Left=\"-20\" Top=\"x\" Width=\"800\" Height=\"600\" Mode=\"Minimized\"/>",
         OVWindowState(2, {0, 0, 800, 600}, true)},
        {"<WindowState Width=\"640\" Height=\"480\" Mode=\"maximized\"/>",
         OVWindowState(0, {0, 0, 640, 480}, true)},
        {"<WindowState Left=\"5\" Top=\"6\" Width=\"640\" Height=\"480\" Mode=\"Unset\"/>",
         OVWindowState(0, {5, 6, 640, 480}, true)},
    };
    for (const Case& c : cases) {
        // The earlier state has its last flag false, so the true in each expected state must come
        // from reading.
        State() = Earlier();
        ReadFrom(c.mElement);
        EXPECT_EQ(State(), c.mState) << c.mElement;
    }
}

TEST_F(OVXMLWindowStateNodeTest, AStateWithoutAnAreaIsDropped)
{
    // Zero, negative, non-numeric and missing sizes are all refused, as is an element of another
    // name, even if Left and Top are good.
    const std::vector<std::string> cases{
        "<WindowState Left=\"10\" Top=\"20\" Width=\"0\" Height=\"600\" Mode=\"Normal\"/>",
        "<WindowState Left=\"10\" Top=\"20\" Width=\"800\" Height=\"-600\"/>",
        "<WindowState Left=\"10\" Top=\"20\" Width=\"wide\" Height=\"600\"/>",
        "<WindowState/>",
        "<Other Left=\"10\" Top=\"20\" Width=\"800\" Height=\"600\"/>",
        "",
    };
    for (const std::string& element : cases) {
        State() = Earlier();
        ReadFrom(element);
        EXPECT_EQ(State(), Earlier()) << element;
    }
}

TEST_F(OVXMLWindowStateNodeTest, AWrittenStateReadsBack)
{
    State() = OVWindowState(1, {30, 40, 1024, 700}, false);
    const std::unique_ptr<OVXML> xml = Parsed(Written(*mPair.mDocument));
    ASSERT_TRUE(xml);
    State() = Earlier();
    OVXMLWindowStateNode(xml.get(), mPair.mDocument).Read();
    // The false flag set before writing comes back true, because the element has no attribute for
    // it and reading sets it.
    EXPECT_EQ(State(), OVWindowState(1, {30, 40, 1024, 700}, true));
}

} // namespace
