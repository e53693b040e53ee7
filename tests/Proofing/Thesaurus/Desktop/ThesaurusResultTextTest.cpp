#include "ThesaurusResultText.h"
#include "OVColor.h"
#include "OVFontDesc.h"
#include "OVFontMappingMgr.h"
#include "OVParagraphDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "ThesaurusTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr OVColor kResultBlack(0, 0, 0);
constexpr OVColor kResultBlue(0, 0, 40000);
constexpr OVColor kResultRed(40000, 0, 0);

} // namespace

// The result text written by the real text object, for meanings the fake
// thesaurus gives.
class ThesaurusResultTextTest : public ThesaurusWindowTest
{
protected:
    void SetUp() override
    {
        ThesaurusWindowTest::SetUp();
        mResult = std::make_shared<OVQuireText>(nullptr, nullptr);
    }
    void TearDown() override
    {
        mResult.reset();
        ThesaurusWindowTest::TearDown();
    }

    std::string Render(const std::string& word)
    {
        RenderThesaurusResult(word, mResult.get());
        return AllOf(*mResult);
    }
    // Where the piece first occurs; fails the test when it does not.
    int Find(const std::string& piece, int from = 0) const
    {
        const std::string all = AllOf(*mResult);
        const std::string::size_type at = all.find(piece, static_cast<std::size_t>(from));
        EXPECT_NE(at, std::string::npos) << piece;
        return at == std::string::npos ? 0 : static_cast<int>(at);
    }
    // The style of the piece's characters, which must be one run.
    OVFontDesc StyleOf(const std::string& piece, int from = 0) const
    {
        const int at = Find(piece, from);
        return mResult->GetFontDesc(OVRangeSpec(at, at + static_cast<int>(piece.size())));
    }
    void ExpectStyle(const std::string& piece, std::int32_t style, const OVColor& color,
                     int from = 0) const
    {
        const OVFontDesc desc = StyleOf(piece, from);
        EXPECT_EQ(desc.GetValidStyles(), OVFontDesc::kAllStyles) << piece << ": mixed styles";
        EXPECT_EQ(desc.GetStyle(), style) << piece;
        EXPECT_TRUE(desc.IsTextColorValid()) << piece << ": mixed colours";
        EXPECT_EQ(desc.GetTextColor(), color) << piece;
        // Times, or what the font mapping shows where it is not installed.
        EXPECT_EQ(desc.GetFont(), OVFontMappingMgr::Instance()->MapFontName("Times")) << piece;
        EXPECT_EQ(desc.GetSize(), 12) << piece;
    }
    // The paragraph holding the offset: left and first-line indents.
    std::pair<int, int> IndentsAt(int offset) const
    {
        const OVParagraphDesc desc = mResult->GetParagraphSpec(OVRangeSpec(offset, offset));
        return {desc.GetLeftIndent(), desc.GetFirstIndent()};
    }

    std::shared_ptr<OVQuireText> mResult;
};

TEST_F(ThesaurusResultTextTest, AMeaningShowsItsFieldsAndItsListsInTheirOrderAndStyles)
{
    mEngine->mMeanings["dog"] = {
        ThesaurusMeaningOf("noun", "dogs", "a pet",
                           {{{"cat", "Dog", "ant"}, {"puppy"}, {"kennel"}, {"canine"}, {"wolf"}}}),
    };
    const std::string shown = Render("dog");
    EXPECT_EQ(shown, "1) noun: (dogs) a pet\r"
                     "Synonyms: Dog, ant, cat\r"
                     "Antonyms: wolf\r"
                     "Related Words: kennel\r"
                     "Generic Terms: canine\r"
                     "Similar Terms: puppy\r"
                     "\r");
    ExpectStyle("1) ", kBoldStyle, kResultBlack);
    ExpectStyle("noun: ", kBoldStyle | kAllCapsStyle, kResultBlue);
    ExpectStyle("(dogs) ", 0, kResultBlack);
    ExpectStyle("a pet\r", kUnderlineStyle, kResultRed);
    ExpectStyle("Synonyms: ", kBoldStyle, kResultBlack);
    ExpectStyle("Dog, ant, cat", 0, kResultBlack);
    ExpectStyle("Similar Terms: ", kBoldStyle, kResultBlack);
    EXPECT_EQ(IndentsAt(0), std::make_pair(15, -15));
    EXPECT_EQ(IndentsAt(Find("Synonyms")), std::make_pair(40, -25));
    EXPECT_EQ(IndentsAt(Find("Similar")), std::make_pair(40, -25));

    // Rendering again starts afresh; an empty word leaves nothing.
    EXPECT_EQ(Render("dog"), shown);
    EXPECT_EQ(Render(""), "");
}

TEST_F(ThesaurusResultTextTest, EmptyFieldsAndListsKeepTheLayoutAsWritten)
{
    struct Case
    {
        const char* mName;
        std::deque<OVThesaurusMeaning> mMeanings;
        std::string mShown;
    };
    const std::vector<Case> cases = {
        {"no part of speech: the definition right after the number",
         {ThesaurusMeaningOf("", "", "a pet", {{{"cur"}, {}, {}, {}, {}}})},
         "1) a pet\rSynonyms: cur\r\r"},
        {"no definition: the lists go on on the number's line",
         {ThesaurusMeaningOf("noun", "", "", {{{"cur", "mutt"}, {}, {}, {}, {}}})},
         "1) noun: Synonyms: cur, mutt\r\r"},
        {"no lists: the definition's paragraph and one empty one",
         {ThesaurusMeaningOf("noun", "", "a pet", {}),
          ThesaurusMeaningOf("verb", "", "to follow", {})},
         "1) noun: a pet\r\r2) verb: to follow\r\r"},
    };
    for (const Case& c : cases) {
        mEngine->mMeanings["dog"] = c.mMeanings;
        EXPECT_EQ(Render("dog"), c.mShown) << c.mName;
    }
    // After a definition with five empty lists the next number keeps the
    // definition's red.
    ExpectStyle("2) ", kBoldStyle, kResultRed);
}

TEST_F(ThesaurusResultTextTest, AListAfterTheDefinitionWithoutFirstOrFifthKeepsItsRedLabel)
{
    mEngine->mMeanings["dog"] = {
        ThesaurusMeaningOf("noun", "", "a pet", {{{}, {}, {"kennel", "leash"}, {}, {}}}),
    };
    EXPECT_EQ(Render("dog"), "1) noun: a pet\rRelated Words: kennel, leash\r\r");
    ExpectStyle("Related Words: ", kBoldStyle, kResultRed);
    ExpectStyle("kennel, leash", 0, kResultBlack);
}

TEST_F(ThesaurusResultTextTest, AWordWithoutMeaningShowsTheNoticeAndTheCloseWords)
{
    mEngine->mCloseWords["hapy"] = {"happy", "harpy"};
    EXPECT_EQ(Render("hapy"), "No meanings found\rDid you mean: happy, harpy");
    ExpectStyle("No meanings found\r", kUnderlineStyle, kResultBlack);
    ExpectStyle("Did you mean: happy, harpy", 0, kResultBlack);
    EXPECT_EQ(IndentsAt(0), std::make_pair(40, -25));

    EXPECT_EQ(Render("zzz"), "No meanings found\rDid you mean: No similar words found.");

    // Without a thesaurus at all every word shows the same.
    OVSpellCheckEngineImp::DeleteInstance();
    mEngine = nullptr;
    EXPECT_EQ(Render("dog"), "No meanings found\rDid you mean: No similar words found.");
}

TEST_F(ThesaurusResultTextTest, TheItemUnderTheCaretRunsBetweenTheDelimiters)
{
    mEngine->mMeanings["dog"] = {
        ThesaurusMeaningOf("noun", "", "a pet", {{{"ant", "big cat"}, {}, {}, {}, {}}}),
    };
    const std::string shown = Render("dog");
    ASSERT_EQ(shown, "1) noun: a pet\rSynonyms: ant, big cat\r\r");
    struct Case
    {
        int mCaret;
        const char* mItem;
    };
    const Case cases[] = {
        {0, "1) NOUN"},                       // the number and the part of speech, in capitals
        {10, "a pet"},                        // the definition, after the colon's blank
        {17, "Synonyms"},                     // a label
        {27, "ant"},                          // a word of the list
        {33, "big cat"},                      // a word of two, after the comma's blank
        {23, ""},                             // on the colon itself
        {static_cast<int>(shown.size()), ""}, // after the last return
    };
    for (const Case& c : cases) {
        mResult->SetSelection(OVRangeSpec(c.mCaret, c.mCaret), false);
        EXPECT_EQ(ThesaurusItemAtSelection(*mResult), c.mItem) << c.mCaret;
    }
    // A caret after the last character picks the item that ends the text.
    OVQuireText tail(nullptr, nullptr);
    tail.ReplaceText("Synonyms: ant, cat", OVRangeSpec(0, 0), false, false);
    tail.SetSelection(OVRangeSpec(18, 18), false);
    EXPECT_EQ(ThesaurusItemAtSelection(tail), "cat");
}
