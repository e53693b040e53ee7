/*
 * Checks what the handler does with objects embedded in a script text: which types it claims, how
 * it answers clicks, how large it says an object is, what it draws and what it frees. Tests either
 * call the handler directly on the locked record of an item, or send a message through the
 * engine's embed callback and look at the outcome. The later ones run whole rounds of making,
 * copying, pasting and removing, and compare the engine's count of bytes in use. The fixture's
 * listener and drawing log are shared within a test, so loops must clear them between cases.
 */
#include "OVEmbeddedOVTextMsgHandler.h"

#include "DualDialogueTestSupport.h"
#include "OVEditOmittedSceneAction.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVExpandDualDialogueAction.h"
#include "OVMouseAction.h"
#include "OVMouseEvent.h"
#include "OVMouseListener.h"
#include "OVScriptMouseActionRunner.h"
#include "OVScriptNoteEmbeddedRef.h"
#include "QuireDocuments.h"
#include "QuireEmbedCallback.h"
#include "QuireEngine.h"
#include "QuireImageSurface.h"
#include "QuireSelectionRecord.h"
#include "StFakeDialogFactory.h"
#include "StFakeGraphicsFactory.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Added to the document's attributes to make it count as printing. The marker test works from a
// saved copy of the attributes and puts that back at the end.
constexpr std::uint32_t kMsgHandlerPrintingAttribute = 0x200000;

// Keeps the last action it was handed.
class ActionListener : public OVMouseListener
{
public:
    // Takes ownership. A new action destroys the one before, so a raw pointer got from mAction
    // holds only until the next call or a reset.
    void SetAction(std::unique_ptr<OVMouseAction> action) override { mAction = std::move(action); }
    std::unique_ptr<OVMouseAction> mAction;
};

// Notes what the typing aids were asked to do.
class RecordingRunner : public OVScriptMouseActionRunner
{
public:
    // Only records the offset and the text. Nothing is expanded, so the caller's text still holds
    // its item afterwards.
    void ExpandDualDialogue(OVSPText& text, int offset, const OVMouseEvent&) override
    {
        mCalls.push_back("expand " + std::to_string(offset));
        mText = &text;
    }
    std::vector<std::string> mCalls;
    // Not owned, and null until the first call.
    OVSPText* mText = nullptr;
};

// Writes the base fields of a dual-dialogue block and then a left column
// whose frame claims far more than there is.
class UnreadableBlock : public OVEmbeddedRef
{
public:
    // Carries the type of a dual-dialogue block, so the item is treated as one although its data
    // cannot be read as one.
    UnreadableBlock() : OVEmbeddedRef(kDualDialogue, 0, 0) {}
    void Write(OVOStream& stream) override
    {
        // The base fields come first and are sound, so the item still gives back its type; reading
        // goes wrong only after them.
        OVEmbeddedRef::Write(stream);
        // Two longs of -1 and a length open a frame. The length claims 0x7FFFFFF0, that is
        // 2147483632 bytes, and not one follows.
        stream.WriteLong(-1);
        stream.WriteLong(-1);
        stream.WriteLong(0x7FFFFFF0);
    }
};

// The engine's running count for all its memory. A single reading says little; the tests compare
// two, taken before and after some work.
std::int64_t BytesInUse()
{
    return GetQuireGlobals()->memory_globals->bytes_in_use;
}

class OVEmbeddedOVTextMsgHandlerTest : public DualDialogueTest
{
protected:
    OVEmbeddedOVTextMsgHandlerTest() { mText.SetMouseListener(&mListener); }
    // Members of this class are destroyed before the base class's mText, so the text has to let go
    // of mListener here or it would be left with a pointer to a dead object.
    ~OVEmbeddedOVTextMsgHandlerTest() override { mText.SetMouseListener(nullptr); }

    // The object alone in an action paragraph, its item at 2: "A\r[]\rB\r".
    void InsertItem(OVEmbeddedRef& ref)
    {
        // "A" and its return take offsets 0 and 1, so the empty paragraph starts at 2. The item
        // then takes two characters, 2 and 3, its return is at 4 and "B" at 5. Text shows an item
        // as "[]".
        SetParagraphs(mScript, {{kAction, "A"}, {kAction, ""}, {kAction, "B"}});
        mText.SetSelectionRange(OVRangeSpec(2, 2), false);
        mText.InsertEmbeddedRef(ref, 2, false);
        ASSERT_EQ(Text(mText), "A\r[]\rB\r");
    }

    // The engine's embed callback, as the engine calls it for the item.
    std::int32_t Send(std::int32_t offset, std::int32_t message, std::intptr_t parameter = 0)
    {
        // A parameter that is really a pointer travels as an integer. For the mouse messages it is
        // the address of a selection record, which must outlive the call.
        return QuireEmbedCallback(mText.GetQuireRef(), ItemAt(offset).GetHandle(),
                                  OVEmbeddedRef::kQuireEmbedType, message, 0, parameter, 0);
    }

    // The record of the item at the offset, locked for the scope.
    class StRecord
    {
    public:
        // The pointer is good only while the handle is locked, so it must not be kept past this
        // object's scope.
        explicit StRecord(quire_memory_ref handle)
            : mHandle(handle), mRecord(static_cast<quire_embed_record*>(quire_lock_memory(handle)))
        {}
        ~StRecord() { quire_unlock_memory(mHandle); }
        // A copy would unlock the same handle a second time.
        StRecord(const StRecord&) = delete;
        StRecord& operator=(const StRecord&) = delete;
        quire_embed_record* operator->() const { return mRecord; }
        quire_embed_record* Get() const { return mRecord; }

    private:
        quire_memory_ref mHandle;
        quire_embed_record* mRecord;
    };

    // Each call makes a new graphics, but they all write to mDrawn, so the calls pile up there
    // until a test clears it.
    OVGraphics FakeGraphics() { return OVGraphics(new OVFakeGraphicsImp(mDrawn)); }

    OVEmbeddedOVTextMsgHandler mHandler;
    ActionListener mListener;
    OVFakeGraphicsLog mDrawn;
};

// The types are written as numbers, so renumbering a constant fails here even if the handler still
// agrees with it. 0 is also the type ItemAt gives where there is no item.
TEST_F(OVEmbeddedOVTextMsgHandlerTest, ClaimsNoteAnchorsBlocksAndMarkers)
{
    for (const auto& [type, claimed] : std::vector<std::pair<int, bool>>{
             {0, false}, {1, true}, {2, false}, {3, true}, {4, true}, {5, false}}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(mHandler.HandlesType(type), claimed);
    }
}

TEST_F(OVEmbeddedOVTextMsgHandlerTest, AClickSelectsTheObjectAndADoubleClickLeavesItsAction)
{
    // Outlives its installation: the pointer is taken back with Install(nullptr) before this local
    // goes away.
    RecordingRunner runner;
    OVScriptMouseActionRunner::Install(&runner);
    // While this is in scope, message boxes are recorded in its factory, where the marker's
    // question is looked up below.
    StFakeDialogFactory dialogs;
    for (const int type : {OVEmbeddedRef::kDualDialogue, OVEmbeddedRef::kOmittedScene}) {
        SCOPED_TRACE(type);
        std::unique_ptr<OVEmbeddedRef> ref;
        if (type == OVEmbeddedRef::kDualDialogue)
            ref = std::make_unique<OVEmbeddedDualDialogue>(&mText);
        else
            ref = std::make_unique<OVEmbeddedOmittedScene>();
        InsertItem(*ref);
        // Either of the item's two characters.
        for (const std::int32_t hitAt : {2, 3}) {
            // Moves the selection away first, so that a selection of 2 to 4 can only come from the
            // message just sent.
            mText.SetSelectionRange(OVRangeSpec(0, 0), false);
            quire_selection_record hit{};
            hit.offset = hitAt;
            Send(2, kQuireEmbedMsgMouseDown, reinterpret_cast<std::intptr_t>(&hit));
            // The whole item is selected whichever half was hit: 2 and 3 both give the range 2 to
            // 4.
            EXPECT_EQ(mText.GetSelection(), OVGenericRange<int>(2, 4));
            EXPECT_EQ(mListener.mAction, nullptr);
        }

        quire_selection_record hit{};
        // Hits the second half on purpose. The action must still hold 2, the start of the item,
        // and not the offset of the hit.
        hit.offset = 3;
        Send(2, kQuireEmbedMsgMouseModified, reinterpret_cast<std::intptr_t>(&hit));
        ASSERT_NE(mListener.mAction, nullptr);
        if (type == OVEmbeddedRef::kDualDialogue) {
            const auto* action = dynamic_cast<OVExpandDualDialogueAction*>(mListener.mAction.get());
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->GetText(), &mText);
            EXPECT_EQ(action->GetOffset(), 2);
        } else {
            const auto* action = dynamic_cast<OVEditOmittedSceneAction*>(mListener.mAction.get());
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->GetText(), &mText);
            EXPECT_EQ(action->GetOffset(), 2);
        }
        // The message only leaves the action with the listener; nothing is expanded or asked until
        // it is run here.
        mListener.mAction->Run(OVMouseEvent());
        if (type == OVEmbeddedRef::kDualDialogue) {
            // The typing aids expand the block.
            EXPECT_EQ(runner.mCalls, std::vector<std::string>{"expand 2"});
            EXPECT_EQ(runner.mText, &mText);
        } else {
            // The marker asks about its scene; the runner is not needed.
            EXPECT_EQ(runner.mCalls.size(), 1u);
            // The one runner call counted above is left from the dual-dialogue turn, which came
            // first. The marker's turn adds a message box instead.
            ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
            EXPECT_EQ(dialogs.Factory().mMessageBoxes[0].mTitle, "Unomit");
        }
        // The next turn begins by expecting no action after a plain click, so the old one has to
        // go.
        mListener.mAction.reset();
    }
    OVScriptMouseActionRunner::Install(nullptr);

    // Without the typing aids a double click only leaves a harmless action.
    OVExpandDualDialogueAction(&mText, 2).Run(OVMouseEvent());
    EXPECT_EQ(Text(mText), "A\r[]\rB\r");
}

TEST_F(OVEmbeddedOVTextMsgHandlerTest, AMarkerIsTwelveSquareUnlessHiddenOrPrinting)
{
    OVEmbeddedOmittedScene marker;
    InsertItem(marker);
    OVScriptNoteMgr& notes = *mText.GetScriptNoteMgr();
    quire_document_ref document = mText.GetQuireRef();
    // Each case is built from these saved attributes, so the printing bit of one case does not
    // carry over to the next.
    const std::uint32_t attributes = quire_get_attributes(document);
    mText.SetTextColor(OVColor(1, 2, 3));
    mText.SetBackgroundColor(OVColor(4, 5, 6));

    struct Case
    {
        bool hidden;
        bool printing;
        OVGenericDimension<int> size;
        bool drawn;
    };
    // Hiding and printing differ. A hidden marker takes no room and is not drawn; while printing
    // it also measures 0 by 0, but a direct call to Draw still draws it.
    for (const Case& c : std::vector<Case>{{false, false, {12, 12}, true},
                                           {true, false, {0, 0}, false},
                                           {false, true, {0, 0}, true}}) {
        SCOPED_TRACE(std::to_string(c.hidden) + " " + std::to_string(c.printing));
        notes.SetOmittedScenesHidden(c.hidden);
        quire_set_attributes(document,
                             c.printing ? attributes | kMsgHandlerPrintingAttribute : attributes);
        StRecord record(ItemAt(2).GetHandle());
        EXPECT_EQ(mHandler.Measure(OVEmbeddedRef::kOmittedScene, &mText, record.Get(), nullptr),
                  c.size);
        // Without this, the seven calls of the first case would still be in the log when the
        // hidden case expects none.
        mDrawn.mCalls.clear();
        OVGraphics graphics = FakeGraphics();
        mHandler.Draw(OVEmbeddedRef::kOmittedScene, 2, &mText, record.Get(), graphics,
                      {10, 20, 12, 12});
        if (c.drawn) {
            // A box, then a triangle of six lines narrowing to the right.
            ASSERT_EQ(mDrawn.mCalls.size(), 7u);
            EXPECT_EQ(mDrawn.mCalls[0], "DrawRect 10 20 12 12");
            // The box starts at 10, 20. Line i stands at x = 13 + i and runs from 20 + i to 30 -
            // i: the first is 13 from 20 to 30, and the sixth, with i = 5, is the single point 18,
            // 25.
            EXPECT_EQ(mDrawn.mCalls[1], "DrawLine 13 20 13 30");
            EXPECT_EQ(mDrawn.mCalls[6], "DrawLine 18 25 18 25");
        } else {
            EXPECT_TRUE(mDrawn.mCalls.empty());
        }
    }
    notes.SetOmittedScenesHidden(false);
    quire_set_attributes(document, attributes);
}

// The handler claims anchors, yet gives them no size and draws nothing, even when it is handed a
// rectangle of 13 by 11. What it does do for them is free their data, as the test of Dispose
// shows.
TEST_F(OVEmbeddedOVTextMsgHandlerTest, ANoteAnchorIsNeitherDrawnNorMeasuredHere)
{
    OVScriptNoteEmbeddedRef anchor(3, 0, &mText);
    InsertItem(anchor);
    StRecord record(ItemAt(2).GetHandle());
    EXPECT_EQ(mHandler.Measure(OVEmbeddedRef::kScriptNoteAnchor, &mText, record.Get(), nullptr),
              OVGenericDimension<int>(0, 0));
    OVGraphics graphics = FakeGraphics();
    mHandler.Draw(OVEmbeddedRef::kScriptNoteAnchor, 2, &mText, record.Get(), graphics,
                  {0, 0, 13, 11});
    EXPECT_TRUE(mDrawn.mCalls.empty());
}

TEST_F(OVEmbeddedOVTextMsgHandlerTest, ABlockMeasuresItsWidthAndTheHeightItsItemWasGiven)
{
    SetParagraphs(mScript, Speeches());
    ASSERT_EQ(mText.InsertDualDialogue(0), 0);
    StRecord record(ItemAt(0).GetHandle());
    ASSERT_GT(record->height, 0);
    // What the block was laid out to when it was made.
    OVEmbeddedDualDialogue made(&mText,
                                BlockAt(0)->GetLeftText()->CopyRange(OVRangeSpec(0, 20)).release(),
                                BlockAt(0)->GetRightText()->CopyRange(OVRangeSpec(0, 7)).release());
    // The height stored in the item is the one a separate block reports when built from copies of
    // the same two columns.
    EXPECT_EQ(record->height, made.GetHeight());

    // A height no layout gave. Getting 77 back shows that Measure takes the height from the record
    // and does not lay the block out again, while the width stays the block's 432.
    record->height = 77;
    EXPECT_EQ(mHandler.Measure(OVEmbeddedRef::kDualDialogue, &mText, record.Get(), nullptr),
              OVGenericDimension<int>(432, 77));
}

TEST_F(OVEmbeddedOVTextMsgHandlerTest, ABlockThatDoesNotReadDrawsNothingAndStaysInPlace)
{
    UnreadableBlock unreadable;
    InsertItem(unreadable);
    // The type comes from the base fields, so the item passes for a block up to the moment its
    // columns are read.
    ASSERT_EQ(ItemAt(2).GetType(), OVEmbeddedRef::kDualDialogue);
    {
        // The inner scope gives up the lock before the engine lays out and draws the same item
        // below.
        StRecord record(ItemAt(2).GetHandle());
        record->height = 30;
        // The width needs a block that reads, so it falls to 0; the height is the record's own, so
        // it stays 30.
        EXPECT_EQ(mHandler.Measure(OVEmbeddedRef::kDualDialogue, &mText, record.Get(), nullptr),
                  OVGenericDimension<int>(0, 30));
        OVGraphics graphics = FakeGraphics();
        mHandler.Draw(OVEmbeddedRef::kDualDialogue, 2, &mText, record.Get(), graphics,
                      {0, 0, 432, 30});
        EXPECT_TRUE(mDrawn.mCalls.empty());
    }

    // Laid out and drawn by the engine itself.
    QuireImageSurface* surface = nullptr;
    const OVPaintSurface handle = QuireImageSurface::Make({0, 0, 600, 400}, &surface);
    // The pixels are not looked at here. What counts is that layout and drawing get through with
    // such an item in the text.
    mText.SetPaintSurface(handle, 0);
    mText.LayOutTo(mText.GetTextLength());
    OVGraphics graphics = mText.GetGraphics();
    mText.Draw(graphics);
    mText.DetachPaintSurface();

    // Expanding passes over a block it cannot read: the item stays in the text, and no block
    // object is kept for it.
    mText.ExpandAllDualDialogues();
    EXPECT_EQ(Text(mText), "A\r[]\rB\r");
    EXPECT_TRUE(mText.GetTextData().mDualDialogues.empty());
}

// For the three claimed types Dispose frees the data and sets the field to 0. The header field is
// not claimed, so its data stays for the engine to free with the item.
TEST_F(OVEmbeddedOVTextMsgHandlerTest, DisposingAnAnchorABlockOrAMarkerFreesItsDataOnce)
{
    SetParagraphs(mScript, Speeches());
    // Shared pointers because a braced list copies its elements, which unique pointers do not
    // allow. The columns are 0 to 20 and 21 to 28, leaving out the return at 20.
    const std::vector<std::pair<int, std::shared_ptr<OVEmbeddedRef>>> objects{
        {OVEmbeddedRef::kScriptNoteAnchor, std::make_shared<OVScriptNoteEmbeddedRef>(1, 0, &mText)},
        {OVEmbeddedRef::kDualDialogue, std::make_shared<OVEmbeddedDualDialogue>(
                                           &mText, mText.CopyRange(OVRangeSpec(0, 20)).release(),
                                           mText.CopyRange(OVRangeSpec(21, 28)).release())},
        {OVEmbeddedRef::kOmittedScene, std::make_shared<OVEmbeddedOmittedScene>()},
        {OVEmbeddedRef::kHeaderField,
         std::make_shared<OVEmbeddedRef>(OVEmbeddedRef::kHeaderField, 1, 0)},
    };
    for (const auto& [type, object] : objects) {
        SCOPED_TRACE(type);
        quire_memory_ref block = SerializeToEngineMemory(*object);
        const std::int32_t size = quire_get_memory_byte_size(block);
        // The size is passed along because the data is binary: a string built from the pointer
        // alone would end at the first zero byte.
        const std::string data(static_cast<const char*>(quire_lock_memory(block)),
                               static_cast<std::size_t>(size));
        quire_unlock_memory(block);
        quire_dispose_memory(block);
        // Read after the helper block is gone, so the difference from here on is the item alone.
        const std::int64_t before = BytesInUse();
        quire_memory_ref item =
            quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, data.data(),
                                size, 0, 0x150000, 0, false);
        const std::int64_t withItem = BytesInUse();
        {
            StRecord record(item);
            mHandler.Dispose(type, &mText, record.Get());
            if (type == OVEmbeddedRef::kHeaderField) {
                EXPECT_NE(record->data, 0) << "left to the engine";
            } else {
                EXPECT_EQ(record->data, 0);
                // The zero alone would not prove that anything was freed; the lower count does.
                EXPECT_LT(BytesInUse(), withItem);
            }
        }
        // The engine frees what is left, and never the block again.
        quire_dispose_embed_ref(item);
        // Exact on purpose: a higher count would mean that something was left behind, a lower one
        // that too much was freed.
        EXPECT_EQ(BytesInUse(), before);
    }
}

TEST_F(OVEmbeddedOVTextMsgHandlerTest, MakingCopyingPastingUndoingAndExpandingBlocksLeaksNothing)
{
    SetParagraphs(mScript, Speeches());
    const std::string speeches = Text(mText);
    const auto cycle = [this, &speeches] {
        ASSERT_EQ(mText.InsertDualDialogue(1), 0);
        {
            // The pasted copy carries the same item as the block.
            const std::unique_ptr<OVQuireText> copy = mText.CopyRange(OVRangeSpec(0, 2));
            // Makes the paste one undo step. The group closes at the end of this scope, before
            // Undo is called, so a single Undo takes the whole paste back.
            StUndoGroup paste(&mText, OVQuireText::kUndoInsertText);
            // "[]" and its return fill 0 to 2, so 3 is the start of "They leave." and the copy
            // lands in front of it.
            mText.InsertQuireText(copy.get(), OVRangeSpec(3, 3));
        }
        ASSERT_EQ(Text(mText), "[]\r[]They leave.\r");
        mUndo.Undo();
        ASSERT_EQ(Text(mText), "[]\rThey leave.\r");
        ASSERT_EQ(mText.ExpandDualDialogue(*BlockAt(0), 0), 0);
        ASSERT_EQ(Text(mText), speeches);
        // The history can hold on to texts and items of this round, which would count as bytes in
        // use.
        mUndo.Clear();
    };
    cycle();
    // Read after one full round, so that memory set up once and then kept is in both readings.
    // Over 100 rounds even a small loss adds up.
    const std::int64_t before = BytesInUse();
    for (int i = 0; i < 100; ++i)
        cycle();
    EXPECT_EQ(BytesInUse(), before);
}

// Unlike a block's item, which a pasted copy shares, an item with kQuireEmbedCopyOnPaste gets a
// new handle and its own data at each paste. Both then have to be freed separately.
TEST_F(OVEmbeddedOVTextMsgHandlerTest, APasteThatCopiesItsItemCopiesTheItemsData)
{
    const auto cycle = [this] {
        SetParagraphs(mScript, {{kAction, "A"}, {kAction, ""}, {kAction, "B"}});
        OVEmbeddedOmittedScene marker;
        quire_memory_ref block = SerializeToEngineMemory(marker);
        const std::int32_t size = quire_get_memory_byte_size(block);
        const std::string data(static_cast<const char*>(quire_lock_memory(block)),
                               static_cast<std::size_t>(size));
        quire_unlock_memory(block);
        quire_dispose_memory(block);
        // A program item that every paste copies.
        quire_memory_ref item =
            quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, data.data(),
                                size, kQuireEmbedCopyOnPaste, 0x150000, 0, false);
        quire_set_selection(mText.GetQuireRef(), 2, 2, 0, false);
        quire_insert_embed(mText.GetQuireRef(), item, 2, 0, QuireEmbedCallback, 0, 0);
        ASSERT_EQ(Text(mText), "A\r[]\rB\r");

        {
            const std::unique_ptr<OVQuireText> copy = mText.CopyRange(OVRangeSpec(2, 4));
            // The text is "A", return, item, return, so 5 is just before "B".
            mText.InsertQuireText(copy.get(), OVRangeSpec(5, 5));
        }
        ASSERT_EQ(Text(mText), "A\r[]\r[]B\r");
        const quire_memory_ref original = ItemAt(2).GetHandle();
        const quire_memory_ref pasted = ItemAt(5).GetHandle();
        ASSERT_NE(pasted, original);
        {
            StRecord a(original);
            StRecord b(pasted);
            EXPECT_NE(a->data, 0);
            EXPECT_NE(b->data, 0);
            // With one data block between them, disposing the second item would free memory that
            // is already gone.
            EXPECT_NE(a->data, b->data);
        }
        // Each item frees its own block.
        mText.RemoveText(OVRangeSpec(2, 7));
        // Drops what the undo history still holds of the removed range, 2 to 7, which covers both
        // items and the return between them.
        mUndo.Clear();
        EXPECT_EQ(Text(mText), "A\rB\r");
        EXPECT_EQ(ItemAt(2).GetType(), 0);
    };
    // Measured after a first round, so that what the layout keeps is the
    // same on both sides: a block left behind would show as growth.
    cycle();
    const std::int64_t before = BytesInUse();
    for (int i = 0; i < 3; ++i)
        cycle();
    // Only growth means a leak, so a lower count passes too.
    EXPECT_LE(BytesInUse(), before);
}

TEST_F(OVEmbeddedOVTextMsgHandlerTest, TheEngineDrawsABlockThroughTheHandler)
{
    // Ten groups of four, too long for one line of a column, so that each speech wraps to two.
    const std::string words = "XXXX XXXX XXXX XXXX XXXX XXXX XXXX XXXX XXXX XXXX";
    SetParagraphs(mScript, {{kCharacter, "BOB"},
                            {kDialogue, words},
                            {kCharacter, "ANN"},
                            {kDialogue, words},
                            {kAction, ""}});
    ASSERT_EQ(mText.InsertDualDialogue(0), 0);
    // An empty selection past the item, which takes 0 and 1, so no highlight falls into the pixels
    // counted below.
    mText.SetSelectionRange(OVRangeSpec(3, 3), false);
    QuireImageSurface* surface = nullptr;
    const OVPaintSurface handle = QuireImageSurface::Make({0, 0, 900, 700}, &surface);
    mText.SetPaintSurface(handle, 0);
    // Wider than the block's 432, so the wrap does not limit it, and narrower than the surface's
    // 900.
    mText.SetWrapRect({0, 0, 700, 100000});
    OVGraphics graphics = mText.GetGraphics();
    mText.Draw(graphics);

    // Where the engine placed the item: the block's width, its height.
    const OVGenericRect<int> item = mText.GetRangeBounds(OVRangeSpec(0, 2), true, true);
    ASSERT_EQ(item.mWidth, 432);
    const int x = item.mX;
    const int y = item.mY;
    const int h = item.mHeight;
    // Three lines of 12 make 36.
    ASSERT_EQ(h, 36) << "the cue and two lines of dialogue";
    EXPECT_GT(surface->DarkPixels({x, y, 10, h}), 0);
    // Both columns must leave ink and the strip between them none: x + 208 to x + 224 is blank,
    // and the right column shows within ten pixels from x + 226.
    EXPECT_EQ(surface->DarkPixels({x + 208, y, 17, h}), 0) << "the gutter";
    EXPECT_GT(surface->DarkPixels({x + 226, y, 10, h}), 0);
    mText.DetachPaintSurface();
}

} // namespace
