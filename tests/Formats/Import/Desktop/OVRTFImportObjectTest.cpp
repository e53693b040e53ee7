#include "OVRTFImportObject.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVFontTable.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"
#include "QuireDevices.h"
#include "QuireDocument.h"
#include "RTFAndConverterImport.h"
#include "ScriptXMLTestSupport.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class RTFImportTest : public ScriptXMLTest
{
protected:
    // The text of a new text document the RTF was imported into.
    OVRTText& ImportedText(const std::string& rtf)
    {
        mDocument = std::make_unique<OVRTDocument>(nullptr);
        mFinished = ImportRTFIntoText(*mDocument, rtf, "Letter.rtf");
        return *mDocument->GetRTText();
    }
    static std::string AllOf(const OVQuireText& text)
    {
        return text.GetText(OVDocumentRangeSpec(), false, false);
    }
    static OVFontDesc FontAt(const OVQuireText& text, int offset)
    {
        return text.GetFontDesc(OVRangeSpec(offset, offset + 1));
    }
    // An installed family that is not the screenplay font.
    static std::string InstalledFamily()
    {
        const OVFontTable* fonts = OVFontTable::Instance();
        for (int i = 0; fonts && fonts->GetAt(i); ++i) {
            const std::string name = fonts->GetAt(i)->mName;
            if (name.find("Courier") == std::string::npos && !name.empty() &&
                name.find_first_of(";{}\\") == std::string::npos)
                return name;
        }
        return std::string();
    }

    std::unique_ptr<OVRTDocument> mDocument;
    bool mFinished = false;
};

// Two paragraphs at 12 points in the table's family when it is installed,
// else (and for "Courier") in the screenplay font; a final line end changes
// nothing.
TEST_F(RTFImportTest, FontTableFamiliesAndSizes)
{
    const std::string installed = InstalledFamily();
    ASSERT_FALSE(installed.empty());
    const struct
    {
        std::string mFamily;
        std::string mExpected;
    } cases[] = {
        {installed, installed},
        {"Nowhere Grotesk Nine", "Courier Orvane"},
        {"Courier", "Courier Orvane"},
    };
    for (const auto& testCase : cases) {
        for (const char* ending : {"", "\n", "\r\n"}) {
            SCOPED_TRACE(testCase.mFamily + " ending " +
                         std::to_string(std::string(ending).size()));
            const OVRTText& text =
                ImportedText("{\\rtf1\\ansi {\\fonttbl\\f0\\fswiss " + testCase.mFamily +
                             ";}\\f0\\fs24 Hello\\par World}" + ending);
            EXPECT_TRUE(mFinished);
            EXPECT_EQ(AllOf(text), "Hello\rWorld");
            for (const int offset : {0, 6}) {
                EXPECT_EQ(FontAt(text, offset).GetFont(), testCase.mExpected);
                EXPECT_EQ(FontAt(text, offset).GetSize(), 12);
            }
        }
    }
}

// Groups restore the style, sizes are whole points, alignment and indents
// land on the run's paragraph.
TEST_F(RTFImportTest, StylesAlignmentAndIndents)
{
    OVRTText& styled = ImportedText("{\\rtf1 {\\b bold} plain \\fs25 odd}");
    EXPECT_EQ(AllOf(styled), "bold plain odd");
    EXPECT_EQ(FontAt(styled, 0).GetStyle() & kBoldStyle, kBoldStyle);
    EXPECT_EQ(FontAt(styled, 6).GetStyle() & kBoldStyle, 0);
    EXPECT_EQ(FontAt(styled, 12).GetSize(), 12);

    const OVParagraphDesc fresh =
        OVRTDocument(nullptr).GetRTText()->GetParagraphSpec(OVRangeSpec(0));
    OVRTText& text = ImportedText(
        "{\\rtf1 \\qc Centre\\par \\pard\\ql\\li720\\ri720 Inset\\par \\pard Plain\\par}");
    EXPECT_EQ(AllOf(text), "Centre\rInset\rPlain\r");
    // "\\pard" takes the indents away: the paragraph after has a new text's.
    const OVParagraphDesc plain = text.GetParagraphSpec(OVRangeSpec(14));
    EXPECT_EQ(plain.GetLeftIndent(), fresh.GetLeftIndent());
    EXPECT_EQ(plain.GetRightIndent(), fresh.GetRightIndent());
    EXPECT_EQ(text.GetParagraphSpec(OVRangeSpec(0)).GetAlignment(), 1);
    const OVParagraphDesc inset = text.GetParagraphSpec(OVRangeSpec(8));
    EXPECT_EQ(inset.GetAlignment(), 0);
    EXPECT_EQ(inset.GetLeftIndent(), 36);
    EXPECT_EQ(inset.GetRightIndent(), text.GetWrapRect().mWidth - 36);
}

// "\\sb" gives a paragraph its space before, in lines as high as the size in
// use (the nearest, halves up, a damaged amount held to 100); "\\pard" takes
// it away again.
TEST_F(RTFImportTest, SpaceBeforeParagraphs)
{
    const std::int32_t fresh =
        OVRTDocument(nullptr).GetRTText()->GetParagraphSpec(OVRangeSpec(0)).GetSpaceBefore();
    OVRTText& text = ImportedText("{\\rtf1 One\\par \\sb480 Two\\par \\pard\\sb120 Three\\par "
                                  "\\pard\\fs48\\sb480 Four\\par \\pard\\sb100 Five\\par "
                                  "\\pard Six\\par \\sb99999999 Seven\\par}");
    ASSERT_EQ(AllOf(text), "One\rTwo\rThree\rFour\rFive\rSix\rSeven\r");
    const struct
    {
        const char* mParagraph;
        std::int32_t mLines;
    } cases[] = {{"One", fresh}, {"Two", 2},     {"Three", 1},  {"Four", 1},
                 {"Five", 0},    {"Six", fresh}, {"Seven", 100}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mParagraph);
        const auto at = static_cast<std::int32_t>(AllOf(text).find(testCase.mParagraph));
        EXPECT_EQ(text.GetParagraphSpec(OVRangeSpec(at)).GetSpaceBefore(), testCase.mLines);
    }
}

// What the text output writes for the characters, symbols and destinations.
TEST_F(RTFImportTest, CharactersSymbolsAndDestinations)
{
    const struct
    {
        const char* mName;
        std::string mInput;
        std::string mExpected;
    } cases[] = {
        {"paragraph marks collapse", "{\\rtf1 a\\par\\par\\par b}", "a\rb"},
        {"ansi e acute", "{\\rtf1\\ansi \\'e9}", "\x8E"},
        {"mac e acute", "{\\rtf1\\mac \\'e9}", "\xE9"},
        {"ansi quotes, dashes, ellipsis, euro", "{\\rtf1\\ansi \\'93a\\'94\\'96\\'97\\'85\\'80}",
         "\xD2"
         "a\xD3\xD0\xD1\xC9\xDB"},
        {"ansi Latin-1 below 0xC0", "{\\rtf1\\ansi \\'a9\\'b0\\'bf\\'a0}", "\xA9\xA1\xC0\xCA"},
        {"ansi characters Mac OS Roman lacks", "{\\rtf1\\ansi \\'81\\'d7\\'a6\\'fe}", "????"},
        {"ansi divide sign", "{\\rtf1\\ansi \\'f7}", "\xD6"},
        {"dashes and bullet", "{\\rtf1\\ansi \\emdash\\endash\\bullet}", "\xD1\xD0\xA5"},
        {"quotes skip the ansi table", "{\\rtf1\\ansi \\lquote\\rquote\\ldblquote\\rdblquote}",
         "\xD4\xD5\xD2\xD3"},
        {"line, tab, page break", "{\\rtf1 a\\line b\\tab c\\pagebb d}", "a\nb\tc\fd"},
        {"escaped braces", "{\\rtf1 \\{x\\}\\\\}", "{x}\\"},
        {"skipped destinations",
         "{\\rtf1 {\\*\\generator Writer;}{\\info{\\title T}}{\\pict 0a0b{\\x}}"
         "{\\colortbl;\\red0;}{\\header H}{\\footer F}{\\field F}{\\object O}x}",
         "x"},
        {"list text kept", "{\\rtf1 {\\pntext 1.}Item}", "1.Item"},
        {"caps in capitals", "{\\rtf1 {\\caps Int. house}\\par plain}", "INT. HOUSE\rplain"},
        {"caps off", "{\\rtf1 {\\caps\\caps0 Int.}}", "Int."},
        {"text after the last brace", "{\\rtf1 {x} tail", "x tail"},
        {"bad hex adds nothing", "{\\rtf1 a\\'zzb}", "ab"},
        {"one hex digit adds nothing", "{\\rtf1 a\\'e}", "a"},
        {"unknown words ignored", "{\\rtf1 \\Foo\\unknownword12 x}", "x"},
        {"0xFF dropped",
         "{\\rtf1 a\xFF"
         "b}",
         "ab"},
        {"line ends skipped", "{\\rtf1 a\r\nb\nc}", "abc"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        EXPECT_EQ(PlainTextOfRTF(testCase.mInput, "Case.rtf"), testCase.mExpected);
    }
}

// Bytes above 0x7F read through the file's character set into Mac OS Roman:
// ANSI when the file names none, as RTF has it; \mac as they stand; the PC
// code pages through their own tables. Escaped and plain bytes alike.
TEST_F(RTFImportTest, HighBytesReadThroughTheFilesCharacterSet)
{
    const struct
    {
        const char* mName;
        std::string mInput;
        std::string mExpected;
    } cases[] = {
        {"no character set: e acute", "{\\rtf1 \\'e9}", "\x8E"},
        {"no character set: quotes and ellipsis", "{\\rtf1 \\'93a\\'94\\'85}",
         "\xD2"
         "a\xD3\xC9"},
        {"no character set: a plain byte",
         "{\\rtf1 caf\xE9"
         "}",
         "caf\x8E"},
        {"no character set: lacking in Mac OS Roman", "{\\rtf1 \\'d7}", "?"},
        {"mac as it stands", "{\\rtf1\\mac \\'8e\\'a7}", "\x8E\xA7"},
        {"code page 437", "{\\rtf1\\pc \\'82\\'a4\\'e1}", "\x8E\x96\xA7"},
        {"code page 437 box drawing and theta", "{\\rtf1\\pc \\'b3\\'e9}", "??"},
        {"code page 850", "{\\rtf1\\pca \\'82\\'9b\\'b5\\'e9}", "\x8E\xBF\xE7\xF2"},
        {"the last word named counts", "{\\rtf1\\mac\\ansi \\'e9}", "\x8E"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        EXPECT_EQ(PlainTextOfRTF(testCase.mInput, "Case.rtf"), testCase.mExpected);
    }
}

// Style-sheet names to elements; a style named as its element's display
// name matches in any case, as the short names do.
TEST_F(RTFImportTest, StyleNamesMapToElements)
{
    const std::string heading = "Scene Heading";
    const struct
    {
        std::string mName;
        int mElement;
    } cases[] = {
        {"Normal", OVElement::kActionType},
        {"ACTION", OVElement::kActionType},
        {"DIALOG", OVElement::kDialogueType},
        {"Dialogue", OVElement::kDialogueType},
        {"Paren", OVElement::kParentheticalType},
        {"Parenthetical", OVElement::kParentheticalType},
        {"Trans", OVElement::kTransitionType},
        {"Transition", OVElement::kTransitionType},
        {"Slug", OVElement::kSceneHeadingType},
        {"SCENE", OVElement::kSceneHeadingType},
        {heading, OVElement::kSceneHeadingType},
        {"SCENE HEADING", OVElement::kSceneHeadingType},
        {"scene heading", OVElement::kSceneHeadingType},
        {"DIALOGUE", OVElement::kDialogueType},
        {"dialogue", OVElement::kDialogueType},
        {"PARENTHETICAL", OVElement::kParentheticalType},
        {"TRANSITION", OVElement::kTransitionType},
        {"CHARACTER", OVElement::kCharacterType},
        {"Scene Headings", OVElement::kGeneralType},
        {"Character", OVElement::kCharacterType},
        {"Heading 1", OVElement::kGeneralType},
        {"", 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        EXPECT_EQ(OVRTFImportObject::ElementOfStyleName(testCase.mName), testCase.mElement);
    }
}

// Direct output into a script: each paragraph takes its style's element;
// a style below 0 or without a number leaves the element as it was.
TEST_F(RTFImportTest, StylesGiveScriptElements)
{
    std::unique_ptr<OVSPDocument> document = NewScript();
    OVSPText& text = *document->GetSPText();
    const std::string rtf =
        "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1 Slug;}{\\s2 Character;}{\\s3 DIALOG;}}"
        "\\s1 INT. HOUSE\\par \\s0 He waits.\\par \\s2 JOHN\\par \\s3 Hello.\\par \\s-5 Still "
        "dialogue.\\par \\s More.}";
    OVMemObject memory(0, 1024);
    memory.Write(rtf.data(), static_cast<std::int32_t>(rtf.size()));
    memory.SetPosition(0);
    OVIStream stream(memory);
    OVRTFImportObject importer(&text, &stream, "Script.rtf");
    importer.Import();
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
    EXPECT_EQ(AllOf(text), "INT. HOUSE\rHe waits.\rJOHN\rHello.\rStill dialogue.\rMore.");
    const std::vector<std::pair<int, int>> expected = {
        {0, OVElement::kSceneHeadingType}, {11, OVElement::kActionType},
        {21, OVElement::kCharacterType},   {26, OVElement::kDialogueType},
        {33, OVElement::kDialogueType},    {49, OVElement::kDialogueType}};
    for (const auto& [offset, element] : expected)
        EXPECT_EQ(text.GetElementTypeAt(OVTextPosition(offset)), element) << offset;
}

// At most 100 characters a step, no run over 2500 characters, the work
// count one past the input size and the progress ending at the size.
TEST_F(RTFImportTest, StepsAndRuns)
{
    const std::string rtf = "{\\rtf1 " + std::string(6000, 'w') + "}";
    OVMemObject memory(0, 1024);
    memory.Write(rtf.data(), static_cast<std::int32_t>(rtf.size()));
    memory.SetPosition(0);
    OVIStream stream(memory);
    OVMemObject output(0, 1024);
    OVRTFImportObject importer(nullptr, &stream, &output, "Long.rtf");
    EXPECT_EQ(importer.GetWorkCount(), static_cast<int>(rtf.size()) + 1);
    int done = 0;
    int previous = 0;
    int largestStep = 0;
    bool more = true;
    while (more) {
        more = importer.Step(&done);
        largestStep = std::max(largestStep, done - previous);
        previous = done;
    }
    EXPECT_LE(largestStep, OVRTFImportObject::kMaxCharactersPerStep + 7);
    EXPECT_EQ(done, static_cast<int>(rtf.size()));
    EXPECT_EQ(importer.GetLongestRunWritten(), OVRTFImportObject::kMaxRunLength);
    EXPECT_EQ(output.GetLength(), 6000);
}

// A file that does not begin with a group (after line ends), or holds
// nothing after it, shows the message and opens nothing.
TEST_F(RTFImportTest, NotRTFIsRefused)
{
    for (const std::string input : {"", "\r\n\r\n", "{", "\r\n{", "Hello {\\rtf1 x}", "x"}) {
        SCOPED_TRACE(input);
        StFakeDialogFactory dialogs;
        OVRTDocument text(nullptr);
        EXPECT_FALSE(ImportRTFIntoText(text, input, "Not.rtf"));
        OVSPDocument script(nullptr);
        EXPECT_FALSE(ImportRTFIntoScript(script, input, "Not.rtf"));
        EXPECT_EQ(dialogs.Factory().mMessages,
                  std::vector<std::string>(2, GetResourceString(kOrvaneNotRTFFileStr)));
    }
}

// The refusal of a file that is not RTF comes once the import's progress
// window is gone: a box shown under a running import would have the window,
// whose showing timer runs in the box's loop, come up over it. The box
// names the file.
TEST_F(RTFImportTest, TheRefusalComesOnceTheProgressWindowIsGone)
{
    StFakeDialogFactory dialogs;
    std::vector<int> windowsGoneAtTheBox;
    dialogs.Factory().mWhileMessageBoxShown = [&dialogs, &windowsGoneAtTheBox] {
        windowsGoneAtTheBox.push_back(dialogs.mLog.mDestroyed);
    };
    OVRTDocument text(nullptr);
    EXPECT_FALSE(ImportRTFIntoText(text, "Dear keeper,", "Letter.rtf"));
    ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_EQ(windowsGoneAtTheBox, std::vector<int>{1});
    EXPECT_NE(dialogs.Factory().mMessageBoxes[0].mInformative.find("Letter.rtf"),
              std::string::npos);
}

// Damaged files end quietly with what was read; nothing is written outside
// the style table.
TEST_F(RTFImportTest, DamagedInputEndsQuietly)
{
    const struct
    {
        const char* mName;
        std::string mInput;
        std::string mExpected;
    } cases[] = {
        {"unbalanced closing braces", "{\\rtf1 a}}}b}", "ab"},
        {"cut inside a group", "{\\rtf1 {\\b bold", "bold"},
        {"cut in a control word", "{\\rtf1 a\\fs2", "a"},
        {"cut after a backslash", "{\\rtf1 a\\", "a"},
        {"cut in the font table", "{\\rtf1{\\fonttbl{\\f0 Ari", ""},
        {"cut in the style sheet", "{\\rtf1{\\stylesheet{\\s-5 Normal;}{\\s Slug", ""},
        {"cut in a skipped group", "{\\rtf1 a{\\pict 0102", "a"},
        {"opened 100000 times", std::string(100000, '{') + "x", "x"},
        {"negative style", "{\\rtf1{\\stylesheet{\\s-5 Normal;}{\\s Slug;}}\\s-5 a\\s b}", "ab"},
        {"huge style", "{\\rtf1{\\stylesheet{\\s99999 Slug;}}\\s99999 a}", "a"},
        {"negative size", "{\\rtf1 \\fs-2 a}", "a"},
        {"unknown font", "{\\rtf1 \\f42 a}", "a"},
        {"huge number", "{\\rtf1 \\fs999999999999999999 a}", "a"},
        {"binary junk",
         std::string("{\\\x01\x02\0\x80\x81{\\'\xFE\xFD}\\\xC3\xA9 z}", 20) + "\\par", "\x01\x02"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        const std::string plain = PlainTextOfRTF(testCase.mInput, "Damaged.rtf");
        if (std::string(testCase.mName) != "binary junk") {
            EXPECT_EQ(plain, testCase.mExpected);
        }
        OVRTDocument text(nullptr);
        ImportRTFIntoText(text, testCase.mInput, "Damaged.rtf");
        std::unique_ptr<OVSPDocument> script = NewScript();
        ImportRTFIntoScript(*script, testCase.mInput, "Damaged.rtf");
    }
}

// A two-page letter as another word processor saves it: font, colour and
// info tables leave no text; the heading is centred, bold and large; the
// inset paragraphs are italic with both indents; the signature is right.
TEST_F(RTFImportTest, LetterFromAnotherWordProcessor)
{
    std::ifstream file(ORVANE_IMPORT_FIXTURES_DIR "/two-pages.rtf", std::ios::binary);
    const std::string rtf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(rtf.empty());
    OVRTText& text = ImportedText(rtf);
    EXPECT_TRUE(mFinished);
    const std::string all = AllOf(text);
    EXPECT_EQ(all.find("A. Writer"), std::string::npos);
    EXPECT_EQ(all.find("Compose"), std::string::npos);
    EXPECT_EQ(all.find("red255"), std::string::npos);
    EXPECT_EQ(all.rfind("Harbour Light\rDear Margit,\r", 0), 0u);
    const OVFontTable* fonts = OVFontTable::Instance();
    const auto family = [fonts](const std::string& name) {
        return fonts && fonts->HasFont(name) ? name : std::string("Courier Orvane");
    };
    EXPECT_EQ(FontAt(text, 0).GetFont(), family("Arial"));
    EXPECT_EQ(FontAt(text, 0).GetSize(), 16);
    EXPECT_EQ(FontAt(text, 0).GetStyle() & kBoldStyle, kBoldStyle);
    EXPECT_EQ(text.GetParagraphSpec(OVRangeSpec(0)).GetAlignment(), 1);
    EXPECT_EQ(FontAt(text, 14).GetFont(), family("Times New Roman"));
    // The second paragraph after the greeting is inset and italic.
    std::size_t inset = all.find('\r', all.find('\r', 14) + 1) + 1;
    EXPECT_EQ(FontAt(text, static_cast<int>(inset)).GetStyle() & kItalicStyle, kItalicStyle);
    const OVParagraphDesc insetFormat = text.GetParagraphSpec(OVRangeSpec(static_cast<int>(inset)));
    EXPECT_EQ(insetFormat.GetLeftIndent(), 36);
    EXPECT_EQ(insetFormat.GetRightIndent(), text.GetWrapRect().mWidth - 36);
    EXPECT_EQ(text.GetParagraphSpec(OVRangeSpec(static_cast<int>(inset) - 2)).GetAlignment(), 3);
    const int signature = static_cast<int>(all.rfind("Tobias"));
    EXPECT_EQ(text.GetParagraphSpec(OVRangeSpec(signature)).GetAlignment(), 2);
    EXPECT_EQ(FontAt(text, signature).GetStyle() & kBoldStyle, kBoldStyle);
}

// The text is written without drawing and drawn once at the end, as its
// last written run left it before: the caret shown at the end of the text,
// no change left undrawn, the lines built for the saved image.
TEST_F(RTFImportTest, ImportedTextIsDrawnAtItsEnd)
{
    std::ifstream file(ORVANE_IMPORT_FIXTURES_DIR "/two-pages.rtf", std::ios::binary);
    const std::string rtf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    OVRTText& text = ImportedText(rtf);
    ASSERT_TRUE(mFinished);
    EXPECT_FALSE(text.IsLocked());
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(text.GetTextLength(), text.GetTextLength()));
    StLockedDocument d(text.GetQuireRef());
    EXPECT_NE(d->attributes & kQuireCaretShown, 0u);
    EXPECT_EQ(d->attributes & kQuireRunsChanged, 0u);
}

// Each mark of a text is in the format its paragraph's text ends in, as a
// Return typed at the end of the text makes it. A "\\par" before a control
// word or a group's end was written as a run of its own with no format, so
// it kept a new text's font and lost the capitals (or size) of the text it
// ended; the next key typed after it came in that format.
TEST_F(RTFImportTest, EachMarkTakesTheFormatItsParagraphEndsIn)
{
    std::ifstream in(ORVANE_IMPORT_FIXTURES_DIR "/ten-scenes.rtf", std::ios::binary);
    const std::string screenplay((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    ASSERT_FALSE(screenplay.empty());
    const struct
    {
        const char* mName;
        std::string mRTF;
        int mMarks;
    } cases[] = {
        {"capitals through the paragraph", "{\\rtf1 \\caps Int. House\\par \\pard He waits.\\par}",
         2},
        {"capitals in a group closed before the mark",
         "{\\rtf1 \\pard\\plain {\\caps Ext. Pier}\\par \\pard\\plain Gulls.\\par}", 2},
        {"a heading style in capitals",
         "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1 Slug;}}{\\s1\\caps int. barn\\par}{\\s0 "
         "Hay.\\par}}",
         2},
        {"a mark that leads the next paragraph's text", "{\\rtf1 {\\caps Jonah}\\par Hello.}", 1},
        {"bold and a larger size", "{\\rtf1 {\\b\\fs32 Title}\\par \\pard Body\\par}", 2},
        {"a screenplay from another program", screenplay, 162},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        const OVRTText& text = ImportedText(testCase.mRTF);
        EXPECT_TRUE(mFinished);
        const std::string all = AllOf(text);
        EXPECT_EQ(std::count(all.begin(), all.end(), '\r'), testCase.mMarks);
        for (std::size_t at = 1; at < all.size(); ++at) {
            if (all[at] != '\r')
                continue;
            const int mark = static_cast<int>(at);
            SCOPED_TRACE("the mark at " + std::to_string(mark));
            EXPECT_EQ(Font(FontAt(text, mark)), Font(FontAt(text, mark - 1)));
        }
    }
}
