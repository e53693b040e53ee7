#include "ExportTestSupport.h"
#include "OVExportObjectFactory.h"
#include "OVFakeDocument.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "OVSceneNumberMgr.h"
#include "OVTabDelimitedExportObject.h"
#include "OVTextPosition.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kTabExportType = "com.orvane.tabdelimited.txt";

// Sets TZ for the life of the object and puts the old value back.
class StTabTimeZone
{
public:
    explicit StTabTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            mOld = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~StTabTimeZone()
    {
        if (mOld)
            ::setenv("TZ", mOld->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> mOld;
};

} // namespace

class TabDelimitedExportTest : public ExportTest
{
};

// One record a speech and one more for each further Dialogue paragraph, in
// the seven columns; nothing from other elements; no line end after the
// last record. These scripts have no title, file or scene numbers, so the
// first three columns are empty.
TEST_F(TabDelimitedExportTest, RecordsOfTheSpeeches)
{
    constexpr int kC = OVElement::kCharacterType;
    constexpr int kP = OVElement::kParentheticalType;
    constexpr int kD = OVElement::kDialogueType;
    constexpr int kA = OVElement::kActionType;
    constexpr int kH = OVElement::kSceneHeadingType;
    const struct
    {
        const char* mName;
        Paragraphs mParagraphs;
        std::string mExpected;
    } cases[] = {
        {"one speech", {{kC, "BOB"}, {kD, "Hi."}}, "\t\t\tBOB\t\t\tHi."},
        {"parenthetical carried on",
         {{kC, "BOB"}, {kP, "(softly)"}, {kD, "Hi."}, {kD, "Bye."}},
         "\t\t\tBOB\t(softly)\t\tHi.\r\n\t\t\tBOB\t(softly)\t\tBye."},
        {"parenthetical inside the speech",
         {{kC, "BOB"}, {kD, "Hi."}, {kP, "(beat)"}, {kD, "Bye."}},
         "\t\t\tBOB\t\t\tHi.\r\n\t\t\tBOB\t(beat)\t\tBye."},
        {"cue followed by action",
         {{kC, "BOB"}, {kA, "He goes."}, {kC, "ANN"}, {kD, "Hi."}},
         "\t\t\tBOB\t\r\n\t\t\tANN\t\t\tHi."},
        {"two parentheticals at once",
         {{kC, "BOB"}, {kP, "(a)"}, {kP, "(b)"}, {kD, "Hi."}},
         "\t\t\tBOB\t(a)(b)\t\tHi."},
        {"cue at the very end",
         {{kC, "BOB"}, {kD, "Hi."}, {kC, "ANN"}},
         "\t\t\tBOB\t\t\tHi.\r\n\t\t\tANN\t"},
        {"continuation names the cue without its extension",
         {{kC, "BOB (V.O.)"}, {kD, "Hi."}, {kD, "Bye."}},
         "\t\t\tBOB (V.O.)\t\t\tHi.\r\n\t\t\tBOB\t\t\tBye."},
        {"a second speech",
         {{kC, "BOB"}, {kD, "Hi."}, {kH, "EXT. YARD - DAY"}, {kC, "ANN"}, {kD, "Yes."}},
         "\t\t\tBOB\t\t\tHi.\r\n\t\t\tANN\t\t\tYes."},
        {"no dialogue", {{kH, "INT. HALL - NIGHT"}, {kA, "Rain."}}, ""},
        {"empty text", {{kA, ""}}, ""},
        // Case applied (the Character element is drawn in capitals), line
        // breaks left out, trimmed, UTF-8, straight quotes.
        {"characters",
         {{kC, "  bob\t"}, {kD, "\xD2Wait,\xD3 caf\x8E\nnow. "}},
         "\t\t\tBOB\t\t\t\"Wait,\" caf\xC3\xA9now."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        const std::unique_ptr<OVSPDocument> script = ScriptOf(testCase.mParagraphs);
        EXPECT_EQ(Exported(*script, kTabExportType), testCase.mExpected);
    }
}

// Input that would break the table: a speech before any cue starts its own
// record with no speaker instead of writing columns onto nothing and gluing
// the next record to them; a TAB inside a paragraph is a blank, so that the
// columns after it stay where they are; braces and backslashes are text.
TEST_F(TabDelimitedExportTest, BadInputKeepsEveryRecordWhole)
{
    constexpr int kC = OVElement::kCharacterType;
    constexpr int kP = OVElement::kParentheticalType;
    constexpr int kD = OVElement::kDialogueType;
    const struct
    {
        const char* mName;
        Paragraphs mParagraphs;
        std::string mExpected;
    } cases[] = {
        {"dialogue before any cue",
         {{kD, "Hi."}, {kC, "BOB"}, {kD, "Yo."}},
         "\t\t\t\t\t\tHi.\r\n\t\t\tBOB\t\t\tYo."},
        {"two dialogues before any cue",
         {{kD, "Hi."}, {kD, "Bye."}},
         "\t\t\t\t\t\tHi.\r\n\t\t\t\t\t\tBye."},
        {"parenthetical before any cue",
         {{kP, "(aside)"}, {kD, "Hi."}, {kC, "BOB"}, {kD, "Yo."}},
         "\t\t\t\t(aside)\t\tHi.\r\n\t\t\tBOB\t\t\tYo."},
        {"tabs inside",
         {{kC, "BOB"}, {kP, "(a\tb)"}, {kD, "\tSay\t{x}\\ now.\t"}},
         "\t\t\tBOB\t(a b)\t\tSay {x}\\ now."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        const std::unique_ptr<OVSPDocument> script = ScriptOf(testCase.mParagraphs);
        const std::string bytes = Exported(*script, kTabExportType);
        EXPECT_EQ(bytes, testCase.mExpected);
        for (const std::string& line : Lines(bytes))
            EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 6) << line;
    }
}

// The scene number of the heading at or before the speech, and the
// paragraph's own number once some paragraph has one.
TEST_F(TabDelimitedExportTest, SceneAndParagraphNumbers)
{
    const std::unique_ptr<OVSPDocument> script =
        ScriptOf({{OVElement::kCharacterType, "ANN"},
                  {OVElement::kDialogueType, "Before."},
                  {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                  {OVElement::kCharacterType, "BOB"},
                  {OVElement::kDialogueType, "Hi."},
                  {OVElement::kDialogueType, "Bye."}});
    OVSPText& text = *script->GetSPText();
    OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
    numbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "12A",
                            OVTextPosition(ParagraphStart(text, 2)));
    EXPECT_EQ(Exported(*script, kTabExportType),
              "\t\t\tANN\t\t\tBefore.\r\n\t\t12A\tBOB\t\t\tHi.\r\n\t\t12A\tBOB\t\t\tBye.");
    numbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "7",
                            OVTextPosition(ParagraphStart(text, 5)));
    EXPECT_EQ(Exported(*script, kTabExportType),
              "\t\t\tANN\t\t\tBefore.\r\n\t\t12A\tBOB\t\t\tHi.\r\n\t\t12A\tBOB\t\t7\tBye.");
}

// The title in full and the file's modification date in Greenwich time,
// whatever the local zone; no date for a document never saved.
TEST_F(TabDelimitedExportTest, TitleAndFileDate)
{
    const std::filesystem::path file = std::filesystem::path(mFolder.GetPath()) / "Pilot.ovx";
    std::ofstream(file) << "x";
    // 2 January 2025 23:30 UTC: already the 3rd in Tokyo.
    const struct timespec times[2] = {{1735860600, 0}, {1735860600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    StTabTimeZone tokyo("Asia/Tokyo");

    const struct
    {
        const char* mName;
        std::string mPath;
        std::string mExpected;
    } cases[] = {
        {"saved", file.string(), "Pilot.ovx\t01-02-2025\t\tBOB\t\t\tHi."},
        {"never saved", "", "Pilot.ovx\t\t\tBOB\t\t\tHi."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        OVFakeDocumentLog log;
        OVFakePlatformDocument platform(log);
        platform.mTitle = "Pilot.ovx";
        platform.mPath = testCase.mPath;
        const std::unique_ptr<OVSPDocument> script =
            ScriptOf({{OVElement::kCharacterType, "BOB"}, {OVElement::kDialogueType, "Hi."}});
        script->SetPlatformDocument(&platform);
        EXPECT_EQ(Exported(*script, kTabExportType), testCase.mExpected);
    }
}

// Nothing but a script has dialogue: a text document writes an empty file.
TEST_F(TabDelimitedExportTest, TextDocumentWritesNothing)
{
    OVRTDocument document(nullptr);
    SetText(*document.GetRTText(), "BOB\rHi.");
    OVMemObject memory(16, 16);
    const std::unique_ptr<OVCoreExportObject> exporter =
        OVCoreExportObjectFactory::Instance()->CreateExportObject(kTabExportType, &document, "T",
                                                                  memory);
    ASSERT_NE(exporter, nullptr);
    const char* data = nullptr;
    EXPECT_EQ(exporter->ExportToBuffer(data), 0);
}
