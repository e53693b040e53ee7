/*
 * Carries the character navigator's sort column, sort direction and column list through the XML
 * node and back. Saved() writes the settings of mScript, ReadFrom() applies bytes to a given
 * script, and Columns() flattens the list into texts for comparison. SetHeld() loads known
 * settings before a read, so that a test can tell what the reader changed from what it left alone.
 * A column is identified by its title and type together, not by title alone.
 */
#include "OVXMLCharacterNavigatorPreferencesNode.h"

#include "OVColumnPref.h"
#include "OVScript.h"
#include "OVXML.h"
#include "ScriptTestSupport.h"
#include "XMLFileRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using PreferenceTexts = std::vector<std::string>;

// The columns as "title/width/type".
PreferenceTexts Columns(const OVScript& script)
{
    PreferenceTexts columns;
    // A column without a type ends in a bare slash, as in Name/140/.
    for (const OVColumnPref& column : script.GetCharacterNavColumns())
        columns.push_back(column.mName + "/" + std::to_string(column.mWidth) + "/" +
                          column.mTypeName);
    return columns;
}

class OVXMLCharacterNavigatorPreferencesNodeTest : public ScriptTest
{
protected:
    // Settings unlike anything a reader makes of nothing.
    void SetHeld()
    {
        mScript.SetCharacterNavSortColumn("Pages");
        mScript.SetCharacterNavSortAscending(false);
        mScript.SetCharacterNavColumns({{"Name", 120, ""}, {"Old", 9, "CharacterColumnType"}});
    }

    std::string Saved()
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLCharacterNavigatorPreferencesNode(xml.get(), &mScript).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return SavedBytes(*xml);
    }

    void ReadFrom(OVScript& script, const std::string& bytes)
    {
        const auto xml = Parsed(bytes);
        ASSERT_TRUE(xml) << bytes;
        OVXMLCharacterNavigatorPreferencesNode(xml.get(), &script).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    OVScript mScript;
};

TEST_F(OVXMLCharacterNavigatorPreferencesNodeTest, SortThenColumnsWithTypesOnlyWhereTheyHaveOne)
{
    mScript.SetCharacterNavSortColumn("Scenes");
    mScript.SetCharacterNavSortAscending(true);
    // Two columns share the title MARY and differ in type; both have to survive the round trip.
    mScript.SetCharacterNavColumns({{"Name", 140, ""},
                                    {"MARY", 60, "CharacterColumnType"},
                                    {"MARY", 200, "CharacterArcColumnType"}});
    const std::string saved = Saved();
    EXPECT_EQ(AttributesOf(saved, "CharacterNavigatorPreferences"),
              (PreferenceTexts{"SortColumn=Scenes", "IsSortAscending=Yes"}));
    // The first column has no type, so its element carries Width and no UserType at all.
    EXPECT_EQ(AttributesOf(saved, "Column"), PreferenceTexts{"Width=140"});
    EXPECT_NE(saved.find("<Column Width=\"60\" UserType=\"CharacterColumnType\">MARY</Column>"),
              std::string::npos)
        << saved;

    OVScript read;
    // Set to false so that the true expected below can only come from the file.
    read.SetCharacterNavSortAscending(false);
    ReadFrom(read, saved);
    EXPECT_EQ(read.GetCharacterNavSortColumn(), "Scenes");
    EXPECT_TRUE(read.GetCharacterNavSortAscending());
    EXPECT_EQ(Columns(read), (PreferenceTexts{"Name/140/", "MARY/60/CharacterColumnType",
                                              "MARY/200/CharacterArcColumnType"}));
}

TEST_F(OVXMLCharacterNavigatorPreferencesNodeTest, AnEmptyScriptWritesAnEmptySortColumnAndNoColumn)
{
    mScript.SetCharacterNavSortColumn("");
    mScript.SetCharacterNavSortAscending(false);
    mScript.SetCharacterNavColumns({});
    const std::string saved = Saved();
    EXPECT_EQ(AttributesOf(saved, "CharacterNavigatorPreferences"),
              (PreferenceTexts{"SortColumn=", "IsSortAscending=No"}));
    // The open bracket matters: the text SortColumn= is in the output and would match a search for
    // Column alone.
    EXPECT_EQ(saved.find("<Column"), std::string::npos) << saved;
}

TEST_F(OVXMLCharacterNavigatorPreferencesNodeTest, ReadingTakesOnlyWhatIsValid)
{
    struct Case
    {
        const char* mElement;
        const char* mSortColumn;
        bool mAscending;
        PreferenceTexts mColumns;
    };
    // A missing SortColumn keeps Pages, but an empty one clears it. Of the three sort direction
    // values only Yes turns the flag on; yes and 1 leave it false. In the long case the MARY
    // column of width 50 repeats the title and type of the one with 40 and is dropped, Mary counts
    // as another title, and both a missing width and the text wide give -1.
    const std::vector<Case> cases{
        // Nothing to read: everything stays.
        {"", "Pages", false, {"Name/120/", "Old/9/CharacterColumnType"}},
        // No "Column": the list empties; nothing else changes.
        {"<CharacterNavigatorPreferences/>", "Pages", false, {}},
        {"<CharacterNavigatorPreferences SortColumn=\"\" IsSortAscending=\"Yes\"/>", "", true, {}},
        {"<CharacterNavigatorPreferences IsSortAscending=\"yes\"/>", "Pages", false, {}},
        {"<CharacterNavigatorPreferences IsSortAscending=\"1\"/>", "Pages", false, {}},
        // Untitled and repeated (title, type) columns drop; no width is -1.
        {"<CharacterNavigatorPreferences>"
         "<Column Width=\"30\">MARY</Column>"
         "<Column Width=\"40\" UserType=\"CharacterColumnType\">MARY</Column>"
         "<Column Width=\"50\" UserType=\"CharacterColumnType\">MARY</Column>"
         "<Column Width=\"60\" UserType=\"CharacterArcColumnType\">MARY</Column>"
         "<Column Width=\"70\"/><Column Width=\"wide\">Mary</Column><Other>X</Other>"
         "<Column>Pages</Column></CharacterNavigatorPreferences>",
         "Pages",
         false,
         {"MARY/30/", "MARY/40/CharacterColumnType", "MARY/60/CharacterArcColumnType", "Mary/-1/",
          "Pages/-1/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mElement);
        // Refilled for each case, because all of them read into the same script.
        SetHeld();
        ReadFrom(mScript, std::string("<Orvane>") + c.mElement + "</Orvane>");
        EXPECT_EQ(mScript.GetCharacterNavSortColumn(), c.mSortColumn);
        EXPECT_EQ(mScript.GetCharacterNavSortAscending(), c.mAscending);
        EXPECT_EQ(Columns(mScript), c.mColumns);
    }
}

} // namespace
