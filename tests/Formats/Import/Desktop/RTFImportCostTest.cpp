#include "OVElement.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVRTDocument.h"
#include "OVRTFImportObject.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScriptNotifications.h"
#include "QuireDocument.h"
#include "QuireHookRecord.h"
#include "RTFAndConverterImport.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// What importing RTF into a text document costs each run does not grow with
// the file: the text has no view, and is laid out once when the import ends,
// not again after each run's font and paragraph formats. Measured through
// the document's own layout hook: the pieces of lines the engine built.
class RTFImportCostTest : public ScriptXMLTest
{
protected:
    static std::int32_t CountedPieceBytes(quire_document_ref document, quire_line_builder* builder,
                                          const std::uint8_t* bytes, quire_line_piece* piece,
                                          std::int32_t position, std::int32_t count)
    {
        ++sPieces;
        return sEngineBytes(document, builder, bytes, piece, position, count);
    }

    // Pieces laid out per run for a file of the given runs.
    static double PiecesPerRun(const std::string& (*run)(int, std::string&), int runs)
    {
        std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}";
        std::string scratch;
        for (int i = 0; i < runs; ++i)
            rtf += run(i, scratch);
        rtf += "}";
        OVRTDocument document(nullptr);
        {
            StLockedDocument d(document.GetRTText()->GetQuireRef());
            sEngineBytes = d->hooks.piece_bytes;
            d->hooks.piece_bytes = CountedPieceBytes;
        }
        sPieces = 0;
        EXPECT_TRUE(ImportRTFIntoText(document, rtf, "Runs.rtf"));
        EXPECT_GT(document.GetRTText()->GetTextLength(), runs);
        return static_cast<double>(sPieces) / runs;
    }

    static inline std::int64_t sPieces = 0;
    static inline decltype(quire_hook_record::piece_bytes) sEngineBytes = nullptr;
};

// Bold and plain runs in one long paragraph, and short paragraphs with
// their own indents, alignment and styles.
TEST_F(RTFImportCostTest, LayoutWorkPerRunStaysTheSameAsTheFileDoubles)
{
    const struct
    {
        const char* mName;
        const std::string& (*mRun)(int, std::string&);
    } cases[] = {
        {"runs in one paragraph",
         [](int i, std::string& s) -> const std::string& {
             return s = "{\\b bold" + std::to_string(i) + "} plain ";
         }},
        {"formatted paragraphs",
         [](int i, std::string& s) -> const std::string& {
             return s = "\\pard\\li" + std::to_string(i * 10 % 1440) + "\\qc\\f0 {\\b B" +
                        std::to_string(i) + "}{\\i I}\\par ";
         }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        const double shortFile = PiecesPerRun(testCase.mRun, 100);
        const double longFile = PiecesPerRun(testCase.mRun, 200);
        ASSERT_GT(shortFile, 0);
        // Laid out again after every run, a run costs the pieces of the
        // block it grows, twice as many in a file twice as long; laid out
        // once, a run is a piece or two whatever the length.
        EXPECT_LT(longFile, shortFile * 1.3) << "short: " << shortFile << ", long: " << longFile;
        EXPECT_LT(longFile, 4.0);
    }
}

// Read straight into a script, a paragraph takes its element once, not
// again over all its earlier runs after each new one: a paragraph of 400
// runs cost the square of its runs. The elements stay those of the styles.
TEST_F(RTFImportCostTest, AScriptParagraphTakesItsElementOnceWhateverItsRuns)
{
    std::string rtf = "{\\rtf1{\\stylesheet{\\s1 Slug;}{\\s3 DIALOG;}}\\s1 INT. HOUSE\\par \\s3 ";
    for (int i = 0; i < 200; ++i)
        rtf += "{\\b Go" + std::to_string(i) + "} on ";
    rtf += "\\par \\s1 EXT. ROAD}";
    std::unique_ptr<OVSPDocument> document = NewScript();
    OVSPText& text = *document->GetSPText();
    OVMemObject memory(0, 1024);
    memory.Write(rtf.data(), static_cast<std::int32_t>(rtf.size()));
    memory.SetPosition(0);
    OVIStream stream(memory);
    OVRTFImportObject importer(&text, &stream, "Runs.rtf");
    NotificationRecorder elements({kElementChangedNotification}, nullptr);
    importer.Import();
    ASSERT_EQ(stream.GetPosition(), stream.GetSize());
    // The heading, the speech and the last heading.
    EXPECT_EQ(elements.Count(kElementChangedNotification), 3u);
    const std::vector<OVGenericRange<int>> paragraphs = ParagraphRanges(text);
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(text.GetElementTypeAt(OVTextPosition(paragraphs[0].mStart)),
              OVElement::kSceneHeadingType);
    EXPECT_EQ(text.GetElementTypeAt(OVTextPosition(paragraphs[1].mStart)),
              OVElement::kDialogueType);
    EXPECT_EQ(text.GetElementTypeAt(OVTextPosition(paragraphs[1].mEnd - 2)),
              OVElement::kDialogueType);
    EXPECT_EQ(text.GetElementTypeAt(OVTextPosition(paragraphs[2].mStart)),
              OVElement::kSceneHeadingType);
}
