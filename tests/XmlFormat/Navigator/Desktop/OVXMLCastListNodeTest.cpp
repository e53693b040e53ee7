/*
 * Puts a script's cast list settings, the sort order and the custom name order, through the XML
 * node in both directions. Saved() writes the settings of mScript below a fresh root and returns
 * the bytes; ReadFrom() parses bytes and hands them to any script, so a test can read into one
 * that holds other values. Both helpers also expect the node to leave the cursor back on the root.
 */
#include "OVXMLCastListNode.h"

#include "OVScript.h"
#include "OVXML.h"
#include "ScriptTestSupport.h"
#include "XMLFileRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using CastNames = std::vector<std::string>;

class OVXMLCastListNodeTest : public ScriptTest
{
protected:
    std::string Saved()
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLCastListNode(xml.get(), &mScript).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return SavedBytes(*xml);
    }

    void ReadFrom(OVScript& script, const std::string& bytes)
    {
        const auto xml = Parsed(bytes);
        // On a parse failure this returns from the helper only; the calling test still runs its
        // remaining checks.
        ASSERT_TRUE(xml) << bytes;
        OVXMLCastListNode(xml.get(), &script).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    OVScript mScript;
};

TEST_F(OVXMLCastListNodeTest, EachSortOrderIsWrittenByItsTextWithTheCustomOrderAlways)
{
    struct Case
    {
        int mSortOrder;
        const char* mText;
        int mReadBack;
    };
    // The value 7 is no known order: it is written with the text for 0 and so comes back as 0.
    const std::vector<Case> cases{
        {0, "Alphabetical", 0},
        {1, "Order of appearance in each scene", 1},
        {2, "Custom order", 2},
        {7, "Alphabetical", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mSortOrder);
        mScript.SetCastListSortOrder(c.mSortOrder);
        // The last name ends in a single byte above 0x7F, which has to survive the trip unchanged.
        mScript.SetCustomCastOrder({"ZOE", "ADAM", "CAF\x83"});
        const std::string saved = Saved();
        EXPECT_EQ(AttributesOf(saved, "CastList"), CastNames{std::string("SortOption=") + c.mText});
        OVScript read;
        // Starting from 2 means the rows that expect 0 or 1 pass only if the reader really sets
        // the order.
        read.SetCastListSortOrder(2);
        ReadFrom(read, saved);
        EXPECT_EQ(read.GetCastListSortOrder(), c.mReadBack);
        EXPECT_EQ(read.GetCustomCastOrder(), (CastNames{"ZOE", "ADAM", "CAF\x83"}));
    }
}

TEST_F(OVXMLCastListNodeTest, AnEmptyCustomOrderIsAnEmptyElement)
{
    mScript.SetCastListSortOrder(1);
    const std::string saved = Saved();
    EXPECT_NE(saved.find("<CustomOrder/>"), std::string::npos) << saved;
    OVScript read;
    read.SetCustomCastOrder({"OLD"});
    ReadFrom(read, saved);
    EXPECT_EQ(read.GetCastListSortOrder(), 1);
    EXPECT_TRUE(read.GetCustomCastOrder().empty());
}

TEST_F(OVXMLCastListNodeTest, ReadingTakesTheExactTextsAndTheNamesInOrder)
{
    struct Case
    {
        const char* mElement;
        int mSortOrder;
        CastNames mOrder;
    };
    // Matching is exact, so a lower-case first letter or a trailing space gives 0. Repeated names
    // are kept: B, A, B is read with both Bs, and Other is skipped.
    const std::vector<Case> cases{
        // No section: the settings stay.
        {"", 1, {"OLD"}},
        {"<CastList/>", 0, {}},
        {"<CastList SortOption=\"custom order\"><CustomOrder/></CastList>", 0, {}},
        {"<CastList SortOption=\"Custom order \"/>", 0, {}},
        {"<CastList SortOption=\"Custom order\"><CustomOrder><Character>B</Character>"
         "<Other>X</Other><Character>A</Character><Character>B</Character></CustomOrder>"
         "</CastList>",
         2,
         {"B", "A", "B"}},
        // Names stand only under "CustomOrder".
        {"<CastList SortOption=\"Order of appearance in each scene\"><Character>A</Character>"
         "</CastList>",
         1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mElement);
        mScript.SetCastListSortOrder(1);
        mScript.SetCustomCastOrder({"OLD"});
        ReadFrom(mScript, std::string("<Orvane>") + c.mElement + "</Orvane>");
        EXPECT_EQ(mScript.GetCastListSortOrder(), c.mSortOrder);
        EXPECT_EQ(mScript.GetCustomCastOrder(), c.mOrder);
    }
}

} // namespace
