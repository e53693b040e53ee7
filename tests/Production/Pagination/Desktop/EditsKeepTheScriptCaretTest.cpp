#include "GeneratedScreenplay.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMTextView.h"
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "PlatformDocumentTestSupport.h"
#include "QuireCaret.h"
#include "QuireDesktopDrawing.h"
#include "QuireDevices.h"
#include "QuireSelection.h"
#include "ScreenplayPaginationSupport.h"
#include "TextViewTestSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace edits_keep_the_script_caret {

// The caret the engine last drew in black, as it stood when drawn: the line
// piece it took and its distance into it.
struct DrawnCaret
{
    const quire_document* mDocument = nullptr;
    quire_selection_record mRecord{};
};
DrawnCaret gDrawn;

void RecordingCaretDrawing(quire_selection_record* record, quire_document* document,
                           std::int16_t verb)
{
    quire_draw_caret(record, document, verb);
    const bool black = verb == kQuireCaretShow || verb == kQuireCaretForceShow ||
                       verb == kQuireCaretActivate ||
                       (verb == kQuireCaretRedraw && (document->attributes & kQuireCaretShown));
    if (black) {
        gDrawn.mDocument = document;
        gDrawn.mRecord = *record;
    }
}

// A feature-length script in the real script window, typed into through
// the focused text view with real key events; after every key, once the
// view has drawn, the caret as the engine last drew it is compared with
// where the insertion point lies in the lines as they stand.
class EditsKeepTheScriptCaretTest : public DocumentWindowTest
{
protected:
    EditsKeepTheScriptCaretTest()
    {
        InstallScriptPageBreakHooks();
        quire_set_caret_drawing(RecordingCaretDrawing);
        gDrawn = {};
    }
    ~EditsKeepTheScriptCaretTest() override
    {
        quire_set_caret_drawing(quire_draw_caret);
        RemoveScriptPageBreakHooks();
    }

    void OpenScript(const ScreenplayParagraphs& paragraphs)
    {
        OMNSDocument& host = NewScript(true);
        mScript = Script(host).GetQuireDocument()->GetScript();
        mText = mScript->GetText();
        mText->SetPageView();
        SetParagraphs(*mScript, paragraphs);
        mText->GetPageCount(true);
        ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        mView = dynamic_cast<OMTextView&>(*Window(host).GetPane(1))
                    .GetTextController()
                    ->GetQuireTextView();
        mView->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([this] { return mView->hasFocus(); }));
    }

    // The caret as last drawn against where the insertion point lies in
    // the lines as they stand, once the view has drawn all it had to.
    ::testing::AssertionResult DrawnWhereTheInsertionPointLies()
    {
        QApplication::processEvents();
        StLockedDocument d(mText->GetQuireRef());
        if (gDrawn.mDocument != d.Get())
            return ::testing::AssertionFailure() << "no caret drawn";
        quire_selection_record fresh = quire_selection_records(d.Get())[0];
        quire_compute_selection_point(d.Get(), &fresh);
        const quire_selection_record& drawn = gDrawn.mRecord;
        if (drawn.offset == fresh.offset && drawn.piece_index == fresh.piece_index &&
            drawn.piece_start == fresh.piece_start && drawn.caret_distance == fresh.caret_distance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "drawn for " << drawn.offset << " on the piece " << drawn.piece_index << " from "
               << drawn.piece_start << ", " << drawn.caret_distance << " in; the insertion point "
               << fresh.offset << " lies on the piece " << fresh.piece_index << " from "
               << fresh.piece_start << ", " << fresh.caret_distance << " in";
    }

    OVScript* mScript = nullptr;
    OVSPText* mText = nullptr;
    OMQuireTextView* mView = nullptr;
};

// A long speech typed on a later page wraps line after line; after every
// key the caret stands on the insertion point's line, at its place. Then the
// lines before the caret are laid out again while it stays put, as a change
// of format there lays them out: the caret once kept the line piece it was
// found on before, and was drawn on another line until the next key.
TEST_F(EditsKeepTheScriptCaretTest, TheCaretFollowsASpeechTypedOnALaterPage)
{
    OpenScript(GeneratedScreenplay(24));
    ASSERT_GE(mText->GetPageCount(true), 6);
    // The end of the first speech of page 4.
    const std::int32_t page = ScreenplayPageStart(*mText, 3);
    std::int32_t at = -1;
    for (const std::int32_t start : ScreenplayParagraphStarts(*mText))
        if (start >= page && mText->GetElementTypeAt(start) == OVElement::kDialogueType) {
            at = mText->GetParagraphRange(start).mEnd - 1;
            break;
        }
    ASSERT_GE(at, 0);
    mView->GetDisplayPane().SetSelection(OVRangeSpec(at), false);
    mText->ScrollToSelection();
    QApplication::processEvents();

    const std::string speech =
        " And then we walked the whole length of the river, past the mill and the old bridge, "
        "and nobody said a word until the lights of the town came up over the hill.";
    for (std::size_t i = 0; i < speech.size(); ++i) {
        TypeKeys(mView, QString(QChar(speech[i])));
        SCOPED_TRACE("after key " + std::to_string(i + 1));
        EXPECT_TRUE(DrawnWhereTheInsertionPointLies());
    }
    const OVGenericRange<int> paragraph = mText->GetParagraphRange(at);
    EXPECT_EQ(mText->GetText(OVRangeSpec(paragraph.mEnd - 1 - static_cast<int>(speech.size()),
                                         paragraph.mEnd - 1),
                             false, false),
              speech);

    // The lines before the caret laid out again with the caret where it
    // stands: a larger word at the start of its line and of the line above.
    for (const int line : {0, 1}) {
        SCOPED_TRACE(line == 0 ? "a larger word on the caret's line" : "on the line above");
        const std::int32_t caret = mText->GetSelection().mStart;
        std::int32_t start = mText->GetLineRange(caret).mStart;
        if (line == 1)
            start = mText->GetLineRange(start - 1).mStart;
        OVFontDesc larger = mText->GetFontDesc(OVRangeSpec(start, start + 3));
        larger.SetSize(24);
        mText->SetFontDesc(larger, OVRangeSpec(start, start + 3), false, false);
        ASSERT_EQ(mText->GetSelection().mStart, caret);
        EXPECT_TRUE(DrawnWhereTheInsertionPointLies());
    }
}

} // namespace edits_keep_the_script_caret
