/*
 * Builds converter files byte by byte and checks the script that importing them leaves behind. The
 * helpers nest: words go into records, and a text record puts its element code in front of its
 * text. Tests hand the bytes to the fixture, which imports them into a new script and returns its
 * paragraphs, and then compare that listing and the finished flag. One test drives the importer
 * step by step instead, to watch the stream position.
 */
#include "OVFileConverterImportObject.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVScribefillHandoff.h"
#include "PlainTextImportTestSupport.h"
#include "RTFAndConverterImport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Four bytes, highest first, whatever the byte order of the machine: 5 gives 00 00 00 05 and -8
// gives FF FF FF F8.
std::string ConverterWord(std::int32_t value)
{
    // Unsigned, so that shifting a negative value brings in zeros and not copies of the sign bit.
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
            static_cast<char>(u)};
}

std::string ConverterHeader()
{
    // Four bytes of code and four words make 20 bytes, the offset where the first record starts.
    return "OCF2" + ConverterWord(1) + ConverterWord(0) + ConverterWord(0) + ConverterWord(0);
}

std::string ConverterRecord(const std::string& tag, const std::string& body)
{
    // The length counts the body alone, without the eight bytes of tag and length before it.
    return tag + ConverterWord(static_cast<std::int32_t>(body.size())) + body;
}

std::string TextRecord(std::int32_t code, const std::string& text)
{
    // The code is part of the body, so the length is never below 4: "Hello\r" gives a length of 10
    // and a record of 18 bytes.
    return ConverterRecord("FTXT", ConverterWord(code) + text);
}

} // namespace

class ConverterImportTest : public PlainTextImportTest
{
protected:
    std::vector<ImportedParagraph> Converted(const std::string& bytes)
    {
        // The script stays in the fixture after the call, so a test can still ask about its text;
        // the next call replaces it and the flag together.
        mScript = NewScript();
        mFinished = ImportConverterIntoScript(*mScript, bytes, "Scenes.ocf");
        return ImportedListing(*mScript->GetSPText());
    }

    // The element of a new script's empty paragraph, which the paragraph
    // after the last written one keeps.
    static int FreshElement() { return ImportedListing(*NewScript()->GetSPText())[0].mElement; }

    std::unique_ptr<OVSPDocument> mScript;
};

TEST_F(ConverterImportTest, HeaderAloneIsAnEmptyScript)
{
    EXPECT_EQ(Converted(ConverterHeader()),
              (std::vector<ImportedParagraph>{{FreshElement(), "", ""}}));
    EXPECT_TRUE(mFinished);
}

// Every code to its element; 0 and codes outside 1 to 8 are General.
TEST_F(ConverterImportTest, CodesGiveElements)
{
    const std::vector<std::pair<std::int32_t, int>> codes = {
        {1, OVElement::kSceneHeadingType}, {2, OVElement::kActionType},
        {3, OVElement::kCharacterType},    {4, OVElement::kParentheticalType},
        {5, OVElement::kDialogueType},     {6, OVElement::kTransitionType},
        {7, OVElement::kCastListType},     {8, OVElement::kActType},
        {0, OVElement::kGeneralType},      {9, OVElement::kGeneralType},
        {-1, OVElement::kGeneralType}};
    for (const auto& [code, element] : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(OVFileConverterImportObject::ElementOfCode(code), element);
    }
    // The "PICT" record between the two texts must be passed over by its length and leave no
    // paragraph. The last text needs its explicit size of 5, since a plain literal would end at
    // the NUL; it has no closing mark, so no empty paragraph follows it.
    const std::vector<ImportedParagraph> listing =
        Converted(ConverterHeader() + TextRecord(5, "Hello\r") +
                  ConverterRecord("PICT", std::string(1000, '\x7F')) + TextRecord(3, "JOHN\r") +
                  TextRecord(9, std::string("ab\0cd", 5)));
    EXPECT_TRUE(mFinished);
    EXPECT_EQ(listing, (std::vector<ImportedParagraph>{{OVElement::kDialogueType, "Hello", ""},
                                                       {OVElement::kCharacterType, "JOHN", ""},
                                                       {OVElement::kGeneralType, "ab", ""}}));
    // Every paragraph written is learned.
    OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled();
    ASSERT_NE(scribefill, nullptr);
    EXPECT_TRUE(scribefill->IsKnownCharacter(*mScript->GetSPText(), "JOHN"));
}

// A paragraph cut at a NUL keeps its closing mark: the next record stays a
// paragraph of its own.
TEST_F(ConverterImportTest, TextCutAtNulKeepsItsMark)
{
    // The six bytes are "ab", the NUL, "cd" and the mark. What stands between the NUL and the mark
    // is lost.
    EXPECT_EQ(Converted(ConverterHeader() + TextRecord(2, std::string("ab\0cd\r", 6)) +
                        TextRecord(5, "Next")),
              (std::vector<ImportedParagraph>{{OVElement::kActionType, "ab", ""},
                                              {OVElement::kDialogueType, "Next", ""}}));
}

// Without the code the file is lines whose leading tabs and blanks tell the
// element; white-space lines go.
TEST_F(ConverterImportTest, OlderFormLines)
{
    // Three tabs give a character, two a parenthetical, one dialogue, and the long run of blanks a
    // transition. The first two lines both start at the margin, so their text has to tell heading
    // from action.
    const std::string lines = "INT. HOUSE\r"
                              "He waits.\r"
                              "\t\t\tJOHN\r"
                              "  \t \r"
                              "\t\t(beat)\r"
                              "\tHello.\r"
                              "            CUT TO:";
    EXPECT_EQ(Converted(lines),
              (std::vector<ImportedParagraph>{{OVElement::kSceneHeadingType, "INT. HOUSE", ""},
                                              {OVElement::kActionType, "He waits.", ""},
                                              {OVElement::kCharacterType, "JOHN", ""},
                                              {OVElement::kParentheticalType, "(beat)", ""},
                                              {OVElement::kDialogueType, "Hello.", ""},
                                              {OVElement::kTransitionType, "CUT TO:", ""}}));
    EXPECT_TRUE(mFinished);
}

// Each step reports the stream position; a finished import ends at the size.
TEST_F(ConverterImportTest, StepsReportTheStreamPosition)
{
    const std::string bytes = ConverterHeader() + TextRecord(2, "One\r") + TextRecord(2, "Two");
    std::unique_ptr<OVSPDocument> script = NewScript();
    OVMemObject memory(0, 1024);
    memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // Back to the first byte, so that the stream reads what was just written.
    memory.SetPosition(0);
    OVIStream stream(memory);
    OVFileConverterImportObject importer(script->GetSPText(), &stream, "Scenes.ocf");
    EXPECT_EQ(importer.GetWorkCount(), static_cast<int>(bytes.size()));
    std::vector<int> positions;
    int done = 0;
    while (importer.Step(&done))
        positions.push_back(done);
    // The call that returns false has also done work, so its position is added after the loop.
    positions.push_back(done);
    // The first step takes the 20-byte header and the first record, 12 bytes before its text and 4
    // of text, ending at 36. The second takes the last record and already returns false.
    EXPECT_EQ(positions, (std::vector<int>{20 + 16, static_cast<int>(bytes.size())}));
    EXPECT_TRUE(importer.IsCurrentForm());
}

// Malformed records read nothing outside the file: a negative length keeps
// what was read and opens; a short "FTXT" is skipped; a length past the end
// or a cut header ends the import short, so nothing opens.
TEST_F(ConverterImportTest, MalformedRecords)
{
    const std::string hello = TextRecord(5, "Hello\r");
    // The mark that ends "Hello" opens one more paragraph, which stays empty with this element.
    const int fresh = FreshElement();
    // A length of -8 spans exactly the tag and length just read, so moving by it would lead back
    // to the same record. The cut body keeps 14 of its 20 bytes, two of them text, and even those
    // two must not reach the script.
    const struct
    {
        const char* mName;
        std::string mBytes;
        // Whether the import must report that it finished; the listing is compared in both cases,
        // since text read before the damage stays in the script.
        bool mKept;
        std::vector<ImportedParagraph> mListing;
    } cases[] = {
        {"negative length",
         ConverterHeader() + hello + "FTXT" + ConverterWord(-8) + "junk",
         true,
         {{OVElement::kDialogueType, "Hello", ""}, {fresh, "", ""}}},
        {"FTXT below 4",
         ConverterHeader() + ConverterRecord("FTXT", "ab") + hello,
         true,
         {{OVElement::kDialogueType, "Hello", ""}, {fresh, "", ""}}},
        {"length 0x7FFFFFFF",
         ConverterHeader() + hello + "FTXT" + ConverterWord(0x7FFFFFFF),
         false,
         {{OVElement::kDialogueType, "Hello", ""}, {fresh, "", ""}}},
        {"body cut by the end",
         ConverterHeader() + hello + TextRecord(2, "Cut here").substr(0, 14),
         false,
         {{OVElement::kDialogueType, "Hello", ""}, {fresh, "", ""}}},
        {"tag cut by the end", ConverterHeader() + "FT", false, {{fresh, "", ""}}},
        {"header cut", ConverterHeader().substr(0, 10), false, {{fresh, "", ""}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        EXPECT_EQ(Converted(testCase.mBytes), testCase.mListing);
        EXPECT_EQ(mFinished, testCase.mKept);
    }
}
