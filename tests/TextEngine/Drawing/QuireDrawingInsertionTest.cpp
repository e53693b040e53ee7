/*
 * Checks what quire_insert_text draws, depending on the draw mode passed as its last argument. The
 * fixture puts recording procedures into mGlobals, creates a document from them and gives it a
 * page area and a vis area. Inserting text then runs the drawing, and the procedures append what
 * they receive to one static log, which the tests compare with the expected calls. That log
 * outlives each fixture, so it has to be cleared before an insertion whose calls are counted.
 */
#include "QuireDevices.h"
#include "QuireDrawRecord.h"
#include "QuireDrawing.h"
#include "QuireEngineTestSupport.h"
#include "QuireInsertion.h"
#include "QuireMeasureTestSupport.h"

#include <string>
#include <vector>

namespace {

struct Drawn
{
    std::vector<std::int16_t> modes;   // of every draw_text call
    std::vector<std::int16_t> devices; // hook 28 verbs
    std::int32_t repacked_blocks = 0;
};

// The hooks are plain functions that get no pointer to the fixture, so they reach the log through
// this function-local static.
Drawn& InsertionDrawLog()
{
    static Drawn log;
    return log;
}

void RecordInsertionText(quire_document_ref, quire_style_walker*, const std::uint8_t*, std::int32_t,
                         std::int32_t, quire_draw_record*, std::int32_t, std::int16_t mode)
{
    InsertionDrawLog().modes.push_back(mode);
}

// Notes the verb, then hands it on to the default procedure so that the device is still opened and
// closed as usual.
void RecordInsertionDevice(quire_document_ref document, std::int16_t verb, quire_device* device)
{
    InsertionDrawLog().devices.push_back(verb);
    quire_default_device_proc(document, verb, device);
}

bool KeepLine(quire_document_ref, quire_line_builder*)
{
    return true;
}

void LeaveLine(quire_document_ref, quire_line_builder*, quire_line_piece*, std::int32_t,
               quire_rect*, par_info*)
{}

// Insertion now that drawing stands: the draw mode decides what is drawn.
class QuireDrawingInsertionTest : public QuireEngineFixture
{
protected:
    QuireDrawingInsertionTest()
    {
        QuireUseTestMeasuring(&mGlobals);
        // The procedures have to be in mGlobals before a document is created from it. The
        // large-insertion test creates further documents and relies on the same settings.
        mGlobals.default_hooks.place_line = KeepLine;
        mGlobals.default_hooks.adjust_line = LeaveLine;
        mGlobals.default_hooks.device_proc = RecordInsertionDevice;
        mGlobals.default_style.procs.draw_text = RecordInsertionText;
        mDocument = quire_new_default_document(&mGlobals);
        StLockedDocument d(mDocument);
        const quire_rect page{0, 0, 100000, 432};
        const quire_rect vis{0, 0, 100000, 432};
        quire_set_shape_rect(d->page_area, &page);
        quire_set_shape_rect(d->vis_area, &vis);
        // Cleared last, so that calls made during set-up do not count.
        InsertionDrawLog() = {};
    }
    ~QuireDrawingInsertionTest() override { quire_dispose_document(mDocument); }

    quire_document_ref mDocument = nullptr;
};

TEST_F(QuireDrawingInsertionTest, ModeZeroDrawsNothing)
{
    const std::string bytes = "abc\rdef";
    EXPECT_EQ(quire_insert_text(mDocument, bytes.data(), 7, 0, kQuireDataInsert, 0, 0), 0);
    EXPECT_TRUE(InsertionDrawLog().modes.empty());
    EXPECT_TRUE(InsertionDrawLog().devices.empty());
}

TEST_F(QuireDrawingInsertionTest, ChangedTextIsRedrawnAsModeFive)
{
    const std::string bytes = "abc\rdef";
    EXPECT_EQ(quire_insert_text(mDocument, bytes.data(), 7, 0, kQuireDataInsert, 0, 1), 1);
    // Line-erasing mode 5 draws the pieces with mode 3; the caret comes off
    // the screen in a bracket of its own before the drawing's.
    EXPECT_EQ(InsertionDrawLog().modes, (std::vector<std::int16_t>{3, 3}));
    EXPECT_EQ(InsertionDrawLog().devices, (std::vector<std::int16_t>{0, 1, 0, 1}));
}

TEST_F(QuireDrawingInsertionTest, LargeInsertionsGoInPiecesAndRedrawEverything)
{
    struct Case
    {
        // 10240 bytes stay in one text block; one byte more makes a second.
        std::int32_t length;
        std::int32_t blocks;
    };
    for (const Case c : {Case{10240, 1}, Case{10241, 2}}) {
        // The destructor disposes of the document that mDocument holds at the end, so the one
        // being replaced has to go here.
        quire_dispose_document(mDocument);
        mDocument = quire_new_default_document(&mGlobals);
        {
            StLockedDocument d(mDocument);
            const quire_rect page{0, 0, 1000000, 432};
            quire_set_shape_rect(d->page_area, &page);
            quire_set_shape_rect(d->vis_area, &page);
        }
        // Without this the second case would find the verbs of the first ahead of its own.
        InsertionDrawLog() = {};
        const std::string bytes(static_cast<std::size_t>(c.length), 'a');
        EXPECT_EQ(quire_insert_text(mDocument, bytes.data(), c.length, 0, kQuireDataInsert, 0, 1),
                  1);
        // The caret's bracket, then one drawing, every line of it erased and
        // drawn (mode 3 to the drawing procedure).
        EXPECT_EQ(InsertionDrawLog().devices, (std::vector<std::int16_t>{0, 1, 0, 1})) << c.length;
        // With an empty list the loop below would pass without having compared a mode.
        ASSERT_FALSE(InsertionDrawLog().modes.empty()) << c.length;
        for (const std::int16_t mode : InsertionDrawLog().modes)
            EXPECT_EQ(mode, 3);
        StLockedDocument d(mDocument);
        EXPECT_EQ(d->text_size, c.length);
        EXPECT_EQ(quire_get_memory_count(d->text_blocks), c.blocks) << c.length;
    }
}

} // namespace
