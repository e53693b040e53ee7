#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVUndoCmdHandler.h"
#include "PlainTextImportTestSupport.h"
#include "RTFAndConverterImport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Text imported into a script that already holds the writer's steps: the
// import is no step of its own, so either a full Undo and Redo give back
// the script where the history starts and where the import left it, or the
// import left no history to replay over what it wrote.
class EditsStayTrueImportUndo : public PlainTextImportTest
{
protected:
    void Type(OVSPText& text, const std::string& keys)
    {
        for (const char c : keys) {
            OVKeyEvent event(false, false, false, 0,
                             c == '\r' ? OVKey(OVKey::kEnterKey) : OVKey(std::string(1, c)));
            text.KeyDown(event);
        }
    }
};

TEST_F(EditsStayTrueImportUndo, AnImportIntoAScriptWithStepsThenAFullUndoAndRedo)
{
    struct Road
    {
        const char* mName;
        std::function<bool(OVSPDocument&)> mImport;
    };
    const std::vector<Road> roads{
        {"plain text",
         [](OVSPDocument& document) {
             return ImportPlainTextIntoScript(document, "EXT. FIELD - DAY\n\nANNA\nRun.\n",
                                              "Field.txt");
         }},
        {"RTF",
         [](OVSPDocument& document) {
             return ImportRTFIntoScript(
                 document,
                 "{\\rtf1\\ansi {\\fonttbl{\\f0 Courier;}}\\f0 EXT. FIELD - DAY\\par\\par "
                 "ANNA\\par Run.\\par}",
                 "Field.rtf");
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.mName);
        const std::unique_ptr<OVSPDocument> document = NewScript();
        OVSPText& text = *document->GetSPText();
        document->ClearUndo();
        const std::vector<ImportedParagraph> start = ImportedListing(text);
        Type(text, "INT. BARN - NIGHT\rWind in the rafters.");
        ASSERT_TRUE(document->CanUndo());
        ASSERT_TRUE(road.mImport(*document));
        const std::vector<ImportedParagraph> after = ImportedListing(text);
        ASSERT_NE(text.GetText(OVDocumentRangeSpec(), false, false).find("FIELD"),
                  std::string::npos);

        const bool history = document->CanUndo();
        const int steps = document->GetUndoCount();
        for (int each = 0; each < 2 * steps + 1; ++each)
            document->OVUndoCmdHandler::Undo();
        EXPECT_EQ(ImportedListing(text), history ? start : after);
        for (int each = 0; each < 2 * steps + 1; ++each)
            document->OVUndoCmdHandler::Redo();
        EXPECT_EQ(ImportedListing(text), after);
    }
}
