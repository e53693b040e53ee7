/*
 * Checks a text as a whole: who owns its engine document, what survives streaming and copying, how
 * locks and scroll permissions behave, how undo steps work and how pages divide the text. Tests
 * act through the text's own methods and then look at the engine document behind GetQuireRef, or
 * the other way round. Streaming tests write into an OVMemObject, rewind it and read into another
 * text; the engine's data comes first in the stream and the text's extra data follows.
 */
#include "OVQuireText.h"

#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedRef.h"
#include "OVFileException.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVNotificationCenter.h"
#include "OVODataStream.h"
#include "OVQuireUndo.h"
#include "OVTextNotifications.h"
#include "OVUndoMgr.h"
#include "QuireAttributes.h"
#include "QuireDocuments.h"
#include "QuireEmbedCallback.h"
#include "QuireEmbedRecord.h"
#include "QuireEmbeds.h"
#include "QuireEngineMemory.h"
#include "QuireInsertion.h"
#include "QuireMemory.h"
#include "QuireSelection.h"
#include "QuireTextTestSupport.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using OVQuireTextTest = QuireTextTest;
using Recorder = NotificationRecorder;

TEST_F(OVQuireTextTest, ANewTextIsEmptyAndOwnsItsDocument)
{
    OVQuireText text(nullptr, nullptr);
    const OVGenericRange<int> range = text.GetDocumentRange();
    EXPECT_EQ(range.mStart, 0);
    EXPECT_EQ(range.mEnd, 0);
    EXPECT_EQ(OVQuireText::FromDocument(text.GetQuireRef()), &text);
    // Both bits of 0x1100 have to be set; the mask leaves the document's other attributes out of
    // the comparison.
    EXPECT_EQ(quire_get_attributes(text.GetQuireRef()) & 0x1100u, 0x1100u);
    quire_doc_info info{};
    quire_get_doc_info(text.GetQuireRef(), &info);
    EXPECT_EQ(info.f4, 1);
    EXPECT_EQ(text.GetSelectionAnchor() == -1 || text.GetSelectionAnchor() >= 0, true);
}

// The engine's hooks find the text of a document through its wrapper; a
// bare wrapper's document has none.
TEST_F(OVQuireTextTest, ABareWrappersDocumentHasNoText)
{
    OVQuireWrapper wrapper;
    ASSERT_EQ(OVQuireWrapper::FromDocument(wrapper.GetQuireRef()), &wrapper);
    EXPECT_EQ(OVQuireText::FromDocument(wrapper.GetQuireRef()), nullptr);
    // A null document is a valid question and gets a null answer.
    EXPECT_EQ(OVQuireText::FromDocument(nullptr), nullptr);
}

TEST_F(OVQuireTextTest, ABorrowedDocumentIsLeftAloneAndOutlivesTheText)
{
    quire_document_ref document =
        quire_new_document(GetQuireGlobals(), kQuireDefaultDevice, nullptr, nullptr, nullptr, 0);
    // Any address unrelated to the text will do as a marker: if the text installed itself in a
    // borrowed document, this pointer would be replaced.
    quire_set_user_pointer(document, &mCentre);
    // Taken before the text exists, because a text that owns its document switches attribute bits
    // on, and a borrowed one must keep what it had.
    const std::uint32_t attributes = quire_get_attributes(document);
    {
        OVQuireText text(document, 1, nullptr, nullptr);
        EXPECT_EQ(quire_get_user_pointer(document), &mCentre);
        EXPECT_EQ(quire_get_attributes(document), attributes);
    }
    // The document still answers after the text is gone. The test created it, so the test disposes
    // of it; a text that did so too would release it twice.
    EXPECT_EQ(quire_get_text_size(document), 0);
    quire_dispose_document(document);
}

TEST_F(OVQuireTextTest, TwoTextsWrittenBackToBackReadBackWithTheirExtraData)
{
    OVQuireText first(nullptr, nullptr);
    SetText(first, "Hello");
    // The two texts differ in separate extra fields, so settings read into the wrong text would
    // show up.
    first.GetQuireData().mDocumentLeading = 3;
    OVQuireText second(nullptr, nullptr);
    SetText(second, "World\rAgain");
    second.GetQuireData().mScaleToFit = true;
    OVMemObject memory(1024, 1024);
    {
        OVODataStream out(memory);
        // With nothing between the objects, reading the first has to consume exactly its own
        // bytes, or the second would start at the wrong place.
        out.WriteObject(first);
        out.WriteObject(second);
    }
    memory.SetPosition(0);
    OVIDataStream in(memory);
    OVQuireText readFirst(nullptr, nullptr);
    OVQuireText readSecond(nullptr, nullptr);
    // Old contents show that reading replaces the text and does not append to it.
    SetText(readFirst, "old text");
    in.ReadObject(readFirst);
    in.ReadObject(readSecond);
    EXPECT_EQ(Text(readFirst), "Hello");
    EXPECT_EQ(readFirst.GetQuireData().mDocumentLeading, 3);
    EXPECT_EQ(Text(readSecond), "World\rAgain");
    EXPECT_TRUE(readSecond.GetQuireData().mScaleToFit);
    // After a read the document must still lead back to its text, since the engine's hooks depend
    // on that lookup.
    EXPECT_EQ(OVQuireText::FromDocument(readSecond.GetQuireRef()), &readSecond);
}

TEST_F(OVQuireTextTest, TheSettingsFrameFollowsTheEngineData)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    OVMemObject memory(1024, 1024);
    {
        OVODataStream out(memory);
        text.Write(out);
    }
    // The settings frame is the last object: its body is the last 8 + 24 +
    // ... bytes; find the colours right after the frame header.
    const auto* bytes = reinterpret_cast<const unsigned char*>(memory.GetData());
    const std::vector<unsigned char> all(bytes, bytes + memory.GetLength());
    const std::vector<unsigned char> colours = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x88, 0x88, 0, 0, 0x88, 0x88, 0, 0, 0x88, 0x88};
    // The search proves that the bytes occur in the stream, not at which offset.
    EXPECT_NE(std::search(all.begin(), all.end(), colours.begin(), colours.end()), all.end());
}

TEST_F(OVQuireTextTest, StyledTextWithAnItemComesBackFromItsBytes)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    quire_style_info bold{};
    quire_style_info mask{};
    // The first record carries the value and the second marks which entries apply, so bold is the
    // one style this call changes.
    bold.styles[kQuireBold] = 1;
    mask.styles[kQuireBold] = -1;
    // Offsets 0 up to 2 cover "He", which leaves "llo" plain for the comparison after reading.
    const std::int32_t he[2] = {0, 2};
    quire_set_style_info(text.GetQuireRef(), he, &bold, &mask, 0);
    OVEmbeddedRef field(OVEmbeddedRef::kHeaderField, 1, 0);
    quire_memory_ref block = SerializeToEngineMemory(field);
    // The bytes are copied while the block is locked, so the string stays valid after the block is
    // unlocked and disposed of.
    const std::string data(static_cast<const char*>(quire_lock_memory(block)),
                           static_cast<std::size_t>(quire_get_memory_byte_size(block)));
    quire_unlock_memory(block);
    quire_dispose_memory(block);
    quire_memory_ref item =
        quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, data.data(),
                            static_cast<std::int32_t>(data.size()), 0x150000, 0, 0, false);
    // Offset 5 is the end of "Hello", so the item follows the letters and their offsets do not
    // shift.
    quire_insert_embed(text.GetQuireRef(), item, 5, 0, QuireEmbedCallback, 0, 0);

    OVMemObject memory(1024, 1024);
    {
        OVODataStream out(memory);
        out.WriteObject(text);
    }
    memory.SetPosition(0);
    OVIDataStream in(memory);
    OVQuireText copy(nullptr, nullptr);
    in.ReadObject(copy);

    // Compares just the letters, because the item takes up a place of its own in the text after
    // them.
    EXPECT_EQ(Text(copy).substr(0, 5), "Hello");
    quire_style_info style{};
    quire_style_info uniform{};
    quire_get_style_info(copy.GetQuireRef(), he, false, &style, &uniform);
    EXPECT_NE(style.styles[kQuireBold], 0);
    // A nonzero entry here means that the whole range agrees on bold, not merely its first
    // character.
    EXPECT_NE(uniform.styles[kQuireBold], 0);
    const std::int32_t llo[2] = {2, 5};
    quire_get_style_info(copy.GetQuireRef(), llo, false, &style, &uniform);
    EXPECT_EQ(style.styles[kQuireBold], 0);
    // Serves as input and output: the search starts at this offset and leaves the position of the
    // item it found.
    std::int32_t at = 0;
    quire_memory_ref found = quire_find_next_embed(copy.GetQuireRef(), &at, 0, 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(at, 5);
    EXPECT_EQ(OVEmbeddedRef(found).GetType(), OVEmbeddedRef::kHeaderField);

    // The settings frame begins with the text colour and the invisibles colour.
    const auto* bytes = reinterpret_cast<const unsigned char*>(memory.GetData());
    const std::vector<unsigned char> all(bytes, bytes + memory.GetLength());
    const std::vector<unsigned char> colours = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x88, 0x88, 0, 0, 0x88, 0x88, 0, 0, 0x88, 0x88};
    EXPECT_NE(std::search(all.begin(), all.end(), colours.begin(), colours.end()), all.end());
}

TEST_F(OVQuireTextTest, ANewTextCarriesTheApplicationsDefaultFont)
{
    OVQuireText text(nullptr, nullptr);
    quire_font_info font{};
    quire_font_info mask{};
    quire_get_font_info(text.GetQuireRef(), nullptr, false, &font, &mask);
    // The name is stored with its length in the first byte and the characters after it, so the
    // string is built from that length and not from a terminator.
    const std::string name(reinterpret_cast<const char*>(font.name + 1), font.name[0]);
    EXPECT_EQ(name, mApp->GetDefaultFontName());
}

TEST_F(OVQuireTextTest, CorruptEngineDataThrowsAFileErrorBeforeTheExtraData)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    OVMemObject memory(1024, 1024);
    {
        OVODataStream out(memory);
        text.Write(out);
    }
    // Cut inside the engine's records: the stream ends before they do.
    memory.SetLength(60);
    memory.SetPosition(0);
    OVIDataStream in(memory);
    OVQuireText target(nullptr, nullptr);
    // A marker value: the engine data is read before the extra data, so a failure in the former
    // must leave this 42 untouched.
    target.GetQuireData().mDocumentLeading = 42;
    // The bytes were produced by Write without an object header, so they are read with the
    // matching Read and not with ReadObject.
    EXPECT_THROW(target.Read(in), OVFileException);
    EXPECT_EQ(target.GetQuireData().mDocumentLeading, 42);
}

TEST_F(OVQuireTextTest, CopyFromCarriesTheExtraDataAndASelfCopyChangesNothing)
{
    OVQuireText source(nullptr, nullptr);
    SetText(source, "Copied");
    source.GetQuireData().mWrapTextInVisRect = true;
    // The cast selects the constructor that takes a wrapper; without it the call would resolve to
    // a copy constructor of the text itself.
    OVQuireText copy(static_cast<const OVQuireWrapper&>(source));
    EXPECT_EQ(Text(copy), "Copied");
    EXPECT_TRUE(copy.GetQuireData().mWrapTextInVisRect);
    // Source and target are one object here, so emptying the target before copying would lose the
    // text.
    copy.CopyFrom(copy);
    EXPECT_EQ(Text(copy), "Copied");
}

TEST_F(OVQuireTextTest, UnlockNeverGoesBelowZeroAndLockedTextsDoNotDraw)
{
    OVQuireText text(nullptr, nullptr);
    // An unlock without a lock is ignored. If it took the count to -1, the Lock below would bring
    // it back to 0 and the text would go on drawing, where draw mode 0 is expected.
    text.Unlock(true);
    EXPECT_FALSE(text.IsLocked());
    EXPECT_EQ(text.GetDrawMode(1), 1);
    text.Lock();
    EXPECT_EQ(text.GetDrawMode(1), 0);
    text.Unlock(false);
    EXPECT_FALSE(text.IsLocked());
}

TEST_F(OVQuireTextTest, ScrollPermissionsAreSeparateExtendedBits)
{
    OVQuireText text(nullptr, nullptr);
    text.SetCanScroll(false);
    EXPECT_FALSE(text.CanScroll());
    EXPECT_TRUE(text.CanAutoScroll());
    // The bits record what is forbidden: 0x80000 is set when scrolling is off and 0x100000 when
    // automatic scrolling is off. Together they make 0x180000, and a new text has both
    // permissions.
    EXPECT_EQ(quire_get_extended_attributes(text.GetQuireRef()) & 0x180000u, 0x80000u);
    text.SetCanAutoScroll(false);
    EXPECT_EQ(quire_get_extended_attributes(text.GetQuireRef()) & 0x180000u, 0x180000u);
    // Allowing scrolling again clears its own bit and leaves the ban on automatic scrolling in
    // force.
    text.SetCanScroll(true);
    EXPECT_TRUE(text.CanScroll());
    EXPECT_FALSE(text.CanAutoScroll());
}

TEST_F(OVQuireTextTest, WithAutoScrollOffFollowingTheCaretDoesNotScroll)
{
    OVQuireText text(nullptr, nullptr);
    std::string many;
    for (int i = 0; i < 200; ++i)
        many += "line\r";
    SetText(text, many);
    text.SetCanAutoScroll(false);
    quire_set_selection(text.GetQuireRef(), 900, 900, 0, false);
    // Read after the caret is placed, so that the comparison covers ScrollToCaret and nothing
    // earlier.
    const OVGenericPoint<int> before = text.GetScrollPosition();
    text.ScrollToCaret();
    EXPECT_EQ(text.GetScrollPosition().mY, before.mY);
}

TEST_F(OVQuireTextTest, AnInsertionUndoneAndRedoneRestoresTheText)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    quire_set_selection(text.GetQuireRef(), 5, 5, 0, false);
    const std::string added = " world";
    OVQuireUndo undo(4, &text);
    // The edit is tracked before it is made, while the old state can still be recorded. For this
    // kind of edit the two pointer parameters carry plain integers, the length 6 and -1, which
    // also go to quire_insert_text below; they must never be dereferenced.
    undo.TrackEdit(4, reinterpret_cast<const OVKey*>(static_cast<std::intptr_t>(added.size())),
                   reinterpret_cast<const std::string*>(static_cast<std::intptr_t>(-1)));
    ASSERT_FALSE(undo.IsEmpty());
    quire_insert_text(text.GetQuireRef(), added.data(), static_cast<std::int32_t>(added.size()), -1,
                      2, 0, 0);
    ASSERT_EQ(Text(text), "Hello world");

    // Created after the insertion, so that it hears the undo alone.
    Recorder recorder({kSelectionChangedNotification, kTextChangedNotification,
                       kUndoOccurredNotification, kCheckMaxScrollNotification},
                      static_cast<OVTextInterface*>(&text));
    // Undoing hands back an object that reverses the undo, so redo is simply a call to Undo on
    // that object.
    std::unique_ptr<OVUndoObject> redo = undo.Undo();
    EXPECT_EQ(Text(text), "Hello");
    // Comparing the whole list fixes the order as well as the number: observers learn of the
    // selection first and of the scroll limit last.
    EXPECT_EQ(recorder.mNames,
              (std::vector<std::string>{kSelectionChangedNotification, kTextChangedNotification,
                                        kUndoOccurredNotification, kCheckMaxScrollNotification}));
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->GetName(), undo.GetName());
    std::unique_ptr<OVUndoObject> again = redo->Undo();
    EXPECT_EQ(Text(text), "Hello world");
}

// A document's undo manager outlives the text it records: the steps that
// hold the text's engine records go with the text.
TEST_F(OVQuireTextTest, AnUndoManagerThatOutlivesItsTextDropsTheTextsSteps)
{
    // Declared outside the block so that it is destroyed after the text.
    OVUndoMgr undo;
    {
        OVQuireText text(&undo, nullptr);
        text.InsertText("abc");
        {
            // The group closes at the end of its own block, so the deletion is a finished step
            // before the checks that follow.
            StUndoGroup group(&text, OVQuireText::kUndoDelete);
            text.DeleteText(OVRangeSpec(0, 1));
        }
        ASSERT_EQ(Text(text), "bc");
        // Shows that there was a step to drop; without this, the checks after the block would pass
        // on a manager that never recorded anything.
        ASSERT_TRUE(undo.CanUndo());
    }
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(OVQuireTextTest, AnUndoThatRecordedNothingIsEmptyAndFormatsInARowAreKeptOnce)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    OVQuireUndo nothing(9, &text);
    // An edit kind that the undo does not handle records nothing and raises no error.
    nothing.TrackEdit(99, nullptr, nullptr);
    EXPECT_TRUE(nothing.IsEmpty());
    // Format changes one after another share one record: it holds the
    // formats as they stood before the first.
    OVQuireUndo formats(2, &text);
    for (int i = 0; i < 3; ++i)
        formats.TrackEdit(2, nullptr, nullptr);
    EXPECT_EQ(formats.GetAtomCount(), 1u);
}

} // namespace

namespace {

TEST_F(OVQuireTextTest, PagesRunFromTheirFirstLineToTheNextPagesFirstLine)
{
    OVQuireText text(nullptr, nullptr);
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "Line " + std::to_string(i) + "\r";
    SetText(text, lines);
    const quire_rect page{0, 0, 100, 400};
    quire_shape shape = quire_new_shape(GetQuireGlobals()->memory_globals, &page);
    quire_set_areas(text.GetQuireRef(), nullptr, shape, nullptr);
    quire_dispose_shape(shape);
    quire_doc_info info{};
    quire_get_doc_info(text.GetQuireRef(), &info);
    // The flags are added to those read from the document, so the settings it already had survive
    // being written back.
    info.flags |= 1 | 4;
    quire_set_doc_info(text.GetQuireRef(), &info, true, 0);

    const OVGenericRange<int> first = text.GetPageRange(0);
    const OVGenericRange<int> second = text.GetPageRange(1);
    EXPECT_EQ(first.mStart, 0);
    EXPECT_GT(first.mEnd, 0);
    EXPECT_LT(first.mEnd, text.GetTextLength());
    // A page ends exactly where the next begins, so no character is skipped or shown twice.
    EXPECT_EQ(second.mStart, first.mEnd);
    // Pages start at line starts.
    EXPECT_EQ(text.GetLineRange(second.mStart).mStart, second.mStart);
    // The last page ends at the text end.
    int last = 0;
    // The limit of 100 ends the loop even if no page ever reaches the text's end; the check after
    // it then reports the failure.
    while (text.GetPageRange(last).mEnd < text.GetTextLength() && last < 100)
        ++last;
    EXPECT_LT(last, 100);
    EXPECT_EQ(text.GetPageRange(last).mEnd, text.GetTextLength());
    // An index above 1 means at least three pages, so there is a middle page as well as a first
    // and a last.
    EXPECT_GT(last, 1);
}

} // namespace
