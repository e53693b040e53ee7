/*
 * Moves objects and whole documents into engine memory blocks and back, and asks about single
 * characters of a text. An object's block must be as long as the same object written to a stream.
 * A document is saved to a block and read into another text, where 0 means success and a shortened
 * block must give an error. The character queries must answer for offsets outside the text as
 * well.
 */
#include "QuireEngineMemory.h"

#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVQuireData.h"
#include "OVQuireWrapper.h"
#include "OVTestApp.h"
#include "QuireCharQueries.h"
#include "QuireEngine.h"
#include "QuireInsertion.h"
#include "QuireMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class QuireEngineMemoryTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartQuireEngine(); }

    std::unique_ptr<OVTestApp> mApp = std::make_unique<OVTestApp>();
};

TEST_F(QuireEngineMemoryTest, AnObjectGoesIntoABlockOfItsExactBytesAndComesBackEqual)
{
    OVQuireData source;
    source.mTextColor = OVColor(10, 20, 30);
    source.mDocumentLeading = 4;
    source.mSpellCheckData.GetIgnoreWords().insert("teh");
    quire_memory_ref block = SerializeToEngineMemory(source);
    // The same object is written a second time to learn its length, which the block must match
    // without spare bytes at its end.
    OVMemObject written(256, 256);
    {
        OVODataStream stream(written);
        stream.WriteObject(source);
    }
    EXPECT_EQ(quire_get_memory_byte_size(block), written.GetLength());
    OVQuireData target;
    DeserializeFromEngineMemory(target, block);
    // Freed before the checks, so the target must hold its own copies of the values.
    quire_dispose_memory(block);
    EXPECT_EQ(target.mTextColor, OVColor(10, 20, 30));
    EXPECT_EQ(target.mDocumentLeading, 4);
    EXPECT_EQ(target.mSpellCheckData.GetIgnoreWords(), std::set<std::string>{"teh"});
}

TEST_F(QuireEngineMemoryTest, WordBreaksAreReturnsBlanksAndPunctuationInsideTheText)
{
    OVQuireWrapper text;
    // The blank is at 2, the return at 4 and the comma at 6; the length is 7.
    const std::string bytes = "ab c\rd,";
    quire_insert_text(text.GetQuireRef(), bytes.data(), static_cast<std::int32_t>(bytes.size()), 0,
                      2, 0, 0);
    struct Case
    {
        std::int32_t offset;
        bool wordBreak;
        bool blank;
        bool punctuation;
    };
    // The return breaks words but is neither blank nor punctuation. Offsets -1 and 7 lie just
    // outside the text and answer false to all three questions.
    const Case cases[] = {{-1, false, false, false}, {0, false, false, false},
                          {2, true, true, false},    {4, true, false, false},
                          {6, true, false, true},    {7, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsWordBreakAt(text, c.offset), c.wordBreak) << c.offset;
        EXPECT_EQ(IsBlankAt(text, c.offset), c.blank) << c.offset;
        EXPECT_EQ(IsPunctuationAt(text, c.offset), c.punctuation) << c.offset;
    }
    EXPECT_EQ(GetQuireCharAt(text.GetQuireRef(), 3), 'c');
}

TEST_F(QuireEngineMemoryTest, ADocumentSavedIntoABlockReadsBackFromIt)
{
    OVQuireWrapper source;
    const std::string bytes = "One\rTwo";
    quire_insert_text(source.GetQuireRef(), bytes.data(), static_cast<std::int32_t>(bytes.size()),
                      0, 2, 0, 0);
    quire_memory_ref block = quire_new_memory(GetQuireGlobals()->memory_globals, 1, 0, 0, true);
    ASSERT_EQ(SaveQuireDocumentToMemory(source.GetQuireRef(), block), 0);
    OVQuireWrapper target;
    EXPECT_EQ(ReadQuireDocumentFromMemory(target.GetQuireRef(), block), 0);
    // Three letters, the return and three more make 7, so "Two" starts at 4.
    EXPECT_EQ(target.GetTextLength(), 7);
    EXPECT_EQ(target.GetCharAt(4), 'T');
    // Cut short, the records fail to read.
    quire_set_memory_count(block, 30);
    // A fresh text, so that nothing from the good read can hide the failure.
    OVQuireWrapper cut;
    EXPECT_NE(ReadQuireDocumentFromMemory(cut.GetQuireRef(), block), 0);
    quire_dispose_memory(block);
}

} // namespace
