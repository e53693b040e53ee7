/*
 * Checks how the name lists and two separators in a script's OVSPTextData are stored in a
 * Scribefill element and read back. FillAll gives the fixture's script known values,
 * WrittenAndSaved writes them and parses the saved bytes again, and ReadFrom reads hand-written
 * XML into the same script. Lists takes a copy of the names and separators, so that two bundles
 * can be compared whole. A missing section leaves the data alone, while a section that is present
 * replaces it, even where it holds nothing.
 */
#include "OVXMLScribefillNode.h"

#include "OVCharacter.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVXML.h"
#include "ScriptTestSupport.h"
#include "XMLFileRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ScribefillNames = std::vector<std::string>;

// Works for the different item types because it needs nothing but GetName. Anything else an item
// holds, such as a character's actor, is lost here and so never compared.
template <class T> ScribefillNames NamesOf(const std::vector<T>& list)
{
    ScribefillNames names;
    for (const T& entry : list)
        names.push_back(entry.GetName());
    return names;
}

// Clears first, so calling it again replaces the list instead of growing it. Items are made from
// the name alone.
template <class T> void Fill(std::vector<T>& list, const ScribefillNames& names)
{
    list.clear();
    for (const std::string& name : names)
        list.emplace_back(name);
}

// Every list and separator of a bundle, for comparing two bundles whole.
struct Lists
{
    explicit Lists(const OVSPTextData& data)
        : mCharacters(NamesOf(data.mCharacters)), mExtensions(NamesOf(data.mCharacterExts)),
          mIntros(NamesOf(data.mSceneIntros)), mLocations(NamesOf(data.mSceneLocations)),
          mTimes(NamesOf(data.mSceneTimes)), mTransitions(NamesOf(data.mTransitions)),
          mIntroSeparator(data.mSceneIntroSeparator), mTimeSeparator(data.mTimeSeparator)
    {}
    // The defaulted comparison goes through the members one by one, so a list or separator added
    // to this struct is compared without further code.
    bool operator==(const Lists&) const = default;

    ScribefillNames mCharacters, mExtensions, mIntros, mLocations, mTimes, mTransitions;
    std::string mIntroSeparator, mTimeSeparator;
};

class OVXMLScribefillNodeTest : public ScriptTest
{
protected:
    // Gives write access even from a const fixture, which is why the const helpers below can fill
    // and read the script.
    OVSPTextData& Data() const { return mScript.GetText()->GetTextData(); }

    // Lists unlike anything a reader makes of nothing.
    void FillAll() const
    {
        OVSPTextData& data = Data();
        Fill(data.mCharacters, {"MARY", "JOHN"});
        // The actor is set only to show that it does not reach the file.
        data.mCharacters[0].SetActor("Woman 1");
        Fill(data.mCharacterExts, {"V.O.", "O.S."});
        Fill(data.mSceneIntros, {"INT", "EXT"});
        Fill(data.mSceneLocations, {"CAF\x83", "KITCHEN"});
        Fill(data.mSceneTimes, {"DAY"});
        Fill(data.mTransitions, {"CUT TO:"});
        data.mSceneIntroSeparator = ": ";
        data.mTimeSeparator = " -- ";
    }

    // Returns the document parsed from the saved bytes, not the one just built, so tests see what
    // a reader of the file would see. It also sets mSaved, so it has to run before a test looks at
    // that string.
    std::unique_ptr<OVXML> WrittenAndSaved() const
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLScribefillNode(xml.get(), mScript.GetText()).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        mSaved = SavedBytes(*xml);
        return Parsed(mSaved);
    }

    void Read(OVXML& xml) const
    {
        OVXMLScribefillNode(&xml, mScript.GetText()).Read();
        EXPECT_EQ(xml.GetNodeName(), "Orvane");
    }

    // The After element follows whatever is given. Finding it from the root shows that the read
    // left the cursor in a usable place, even when there was no section.
    void ReadFrom(const std::string& elements) const
    {
        const auto xml = RootWith(elements + "<After/>");
        ASSERT_TRUE(xml) << elements;
        Read(*xml);
        EXPECT_TRUE(xml->GoToChild("After"));
    }

    OVScript mScript;
    // Mutable because the const WrittenAndSaved stores the bytes here.
    mutable std::string mSaved;
};

TEST_F(OVXMLScribefillNodeTest, EveryListInTableOrderWithTheSeparatorsOnTheirLists)
{
    FillAll();
    const auto xml = WrittenAndSaved();
    ASSERT_TRUE(xml);
    ASSERT_TRUE(xml->GoToChild("Scribefill") && xml->GoToFirstChild());
    ScribefillNames children;
    do {
        // Only elements count; text nodes between them, such as line breaks, would otherwise end
        // up in the list of names.
        if (xml->GetNodeType() == OVXML::kElementNode)
            children.push_back(xml->GetNodeName());
    } while (xml->GoToNextSibling());
    EXPECT_EQ(children, (ScribefillNames{"Characters", "Extensions", "SceneIntros", "Locations",
                                         "TimesOfDay", "Transitions"}));
    // The whole attribute list is compared, so the separator must also be the only attribute.
    EXPECT_EQ(AttributesOf(mSaved, "SceneIntros"), ScribefillNames{"Separator=: "});
    EXPECT_EQ(AttributesOf(mSaved, "TimesOfDay"), ScribefillNames{"Separator= -- "});
    // The name is the item's text; the actor is not stored here.
    EXPECT_NE(mSaved.find("<Character>MARY</Character>"), std::string::npos) << mSaved;
    EXPECT_EQ(mSaved.find("Woman"), std::string::npos) << mSaved;
    // Mac OS Roman in memory, UTF-8 in the file.
    EXPECT_NE(mSaved.find("<Location>CAF\xC3\x89</Location>"), std::string::npos) << mSaved;
}

TEST_F(OVXMLScribefillNodeTest, ListsAndSeparatorsComeBackFromTheFile)
{
    FillAll();
    const Lists before(Data());
    const auto xml = WrittenAndSaved();
    ASSERT_TRUE(xml);
    // A second script takes the read, so nothing can match merely because it was still there from
    // FillAll.
    OVScript other;
    OVXMLScribefillNode(xml.get(), other.GetText()).Read();
    const OVSPTextData& read = other.GetText()->GetTextData();
    EXPECT_TRUE(Lists(read) == before);
    EXPECT_EQ(read.mCharacters[0].GetActor(), "");
}

TEST_F(OVXMLScribefillNodeTest, EmptyListsGiveEmptyElementsAndReadBackEmpty)
{
    const auto xml = WrittenAndSaved();
    ASSERT_TRUE(xml);
    for (const char* list : {"<Characters/>", "<Extensions/>", "<Locations/>", "<Transitions/>"})
        EXPECT_NE(mSaved.find(list), std::string::npos) << list << mSaved;
    // SceneIntros and TimesOfDay are not bare elements even when their lists are empty, since a
    // new script already has separators.
    EXPECT_EQ(AttributesOf(mSaved, "SceneIntros"), ScribefillNames{"Separator=. "});
    EXPECT_EQ(AttributesOf(mSaved, "TimesOfDay"), ScribefillNames{"Separator= - "});
    // Filling the script first makes the read do the emptying; the result must equal a script that
    // was never touched.
    FillAll();
    Read(*xml);
    const OVScript fresh;
    EXPECT_TRUE(Lists(Data()) == Lists(fresh.GetText()->GetTextData()));
}

TEST_F(OVXMLScribefillNodeTest, ASeparatorEndsAtItsFirstNullByte)
{
    // The length is passed because a plain C string would end at the null byte. The six bytes are
    // a dot, a space, the null and old; only the first two may reach the file.
    Data().mSceneIntroSeparator = std::string(". \0old", 6);
    WrittenAndSaved();
    EXPECT_EQ(AttributesOf(mSaved, "SceneIntros"), ScribefillNames{"Separator=. "});
}

// Once the section exists, a list or separator it does not name becomes empty rather than keeping
// its value. Repeated names stay, so PARK comes back twice.
TEST_F(OVXMLScribefillNodeTest, ReadingReplacesEachListByWhatTheFileHolds)
{
    struct Case
    {
        const char* mElements;
        ScribefillNames mLocations;
        ScribefillNames mCharacters;
        std::string mIntroSeparator;
        std::string mTimeSeparator;
    };
    const std::vector<Case> cases{
        // No section: everything stays.
        {"", {"CAF\x83", "KITCHEN"}, {"MARY", "JOHN"}, ": ", " -- "},
        // An empty section empties every list and both separators.
        {"<Scribefill/>", {}, {}, "", ""},
        {"<Scribefill><Locations><Location>PARK</Location><Location>PARK</Location>"
         "</Locations><SceneIntros Separator=\"/\"/><TimesOfDay/></Scribefill>",
         {"PARK", "PARK"},
         {},
         "/",
         ""},
        // Empty items drop, blank ones stay, others are passed over; order
        // is kept.
        {"<Scribefill><Characters><Character>ZOE</Character><Character/>"
         "<Character>   </Character><Extension>V.O.</Extension><Character></Character>"
         "<Character>ADAM</Character></Characters></Scribefill>",
         {},
         {"ZOE", "   ", "ADAM"},
         "",
         ""},
        // A list anywhere else is not one of the section's.
        {"<Characters><Character>X</Character></Characters>"
         "<Scribefill><Other><Locations><Location>Y</Location></Locations></Other>"
         "<TimesOfDay Separator=\" at \"/></Scribefill>",
         {},
         {},
         "",
         " at "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mElements);
        // Refilled for each case, so that every case starts from the same names and separators.
        FillAll();
        ReadFrom(c.mElements);
        EXPECT_EQ(NamesOf(Data().mSceneLocations), c.mLocations);
        EXPECT_EQ(NamesOf(Data().mCharacters), c.mCharacters);
        EXPECT_EQ(Data().mSceneIntroSeparator, c.mIntroSeparator);
        EXPECT_EQ(Data().mTimeSeparator, c.mTimeSeparator);
    }
}

TEST_F(OVXMLScribefillNodeTest, ANewScriptWithoutTheSectionKeepsItsSeparators)
{
    // The same separators would become empty if an empty Scribefill element stood here.
    ReadFrom("<Other/>");
    EXPECT_EQ(Data().mSceneIntroSeparator, ". ");
    EXPECT_EQ(Data().mTimeSeparator, " - ");
    EXPECT_TRUE(Data().mCharacters.empty());
}

} // namespace
