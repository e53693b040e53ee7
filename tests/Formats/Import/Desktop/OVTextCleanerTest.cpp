/*
 * Checks plain text import at two levels. The table test sends bytes through
 * ImportPlainTextIntoText into a new document and compares the text read back, while the step test
 * drives OVTextCleaner by hand over a memory stream to see its progress between steps.
 */
#include "OVTextCleaner.h"
#include "OVDocumentRangeSpec.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "PlainTextImport.h"
#include "QuireDocumentNotifications.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TextCleanerTest : public ScriptXMLTest
{
protected:
    // The text of a new text document the bytes were imported into.
    std::string Cleaned(const std::string& bytes)
    {
        OVRTDocument document(nullptr);
        mFinished = ImportPlainTextIntoText(document, bytes, "Notes.txt");
        return document.GetRTText()->GetText(OVDocumentRangeSpec(), false, false);
    }

    bool mFinished = false;
};

// Line ends become paragraph marks, control characters go, every byte of
// Mac OS Roman stays.
TEST_F(TextCleanerTest, LineEndsBecomeMarksAndControlsGo)
{
    // 1023 letters and the CR fill 1024 bytes, so the LF added in the table opens the next block
    // and must still join that CR as one mark.
    const std::string blockEnd = std::string(1023, 'x') + "\r";
    const struct
    {
        const char* mName;
        // A std::string with an explicit length can carry the NUL case, which a plain literal
        // would cut short at "a".
        std::string mInput;
        std::string mExpected;
    } cases[] = {
        {"CR LF", "a\r\nb", "a\rb"},
        {"LF", "a\nb", "a\rb"},
        {"CR", "a\rb", "a\rb"},
        {"LF LF", "a\n\nb", "a\r\rb"},
        {"CR CR", "a\r\rb", "a\r\rb"},
        {"tab and bell",
         "a\tb\x07"
         "c",
         "a\tbc"},
        {"NUL and DEL",
         std::string("a\0b\x7F"
                     "c",
                     5),
         "abc"},
        {"CR LF across two blocks", blockEnd + "\nb", blockEnd + "b"},
        {"LF after a dropped byte", "a\r\x07\nb", "a\r\rb"},
        {"bytes from 0x80", "Zo\x91 \xA5 \xFF", "Zo\x91 \xA5 \xFF"},
        {"UTF-8", "Zo\xC3\xAB", "Zo\x91"},
        {"empty", "", ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        EXPECT_EQ(Cleaned(testCase.mInput), testCase.mExpected);
        // Read after Cleaned, which sets the flag anew for each case.
        EXPECT_TRUE(mFinished);
    }
}

// Ten blocks a step; the progress is the stream position and ends at the
// input size.
TEST_F(TextCleanerTest, StepsReportTheStreamPosition)
{
    const std::string bytes(25000, 'y');
    OVRTDocument document(nullptr);
    OVMemObject memory(0, 1024);
    memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    memory.SetPosition(0);
    OVIStream stream(memory);
    OVTextCleaner cleaner(document.GetRTText(), &stream, "Notes.txt");
    EXPECT_EQ(cleaner.GetWorkCount(), 25000);
    std::vector<int> positions;
    int done = 0;
    while (cleaner.Step(&done))
        positions.push_back(done);
    // The last Step returns false yet still moves the position, from 20480 by the remaining 4520
    // bytes, so the loop body misses it.
    positions.push_back(done);
    EXPECT_EQ(positions, (std::vector<int>{10240, 20480, 25000}));
    EXPECT_EQ(document.GetRTText()->GetTextLength(), 25000);
}

} // namespace
