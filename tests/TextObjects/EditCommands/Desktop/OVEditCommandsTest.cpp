/*
 * Runs the Copy, Cut, Clear, Paste and Select All commands on one text that is joined to an undo
 * manager and the system clipboard. A test sets a selection, executes a command and then compares
 * the text, the clipboard and the undo steps. A copy leaves a styled scrap and plain text side by
 * side; a paste tries the scrap first and falls back to the plain text. The clipboard is shared by
 * the whole process, so the fixture empties it before and after each test.
 */
#include "QuireTextTestSupport.h"

#include "OMClipboard.h"
#include "OMUserLiason.h"
#include "OVClearCommand.h"
#include "OVClipboard.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVCopyCommand.h"
#include "OVCutCommand.h"
#include "OVMemObject.h"
#include "OVPasteCommand.h"
#include "OVQuireScrapText.h"
#include "OVQuireUndo.h"
#include "OVSelectAllCommand.h"
#include "OVStringText.h"
#include "OVTextNotifications.h"
#include "OVTextScrapType.h"
#include "OVUndoMgr.h"
#include "QuireAttributes.h"
#include "QuireScrapType.h"
#include "QuireSelection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Keeps the enabled state a command sets.
class EnabledItem : public OVCommandUIObjectImp
{
public:
    explicit EnabledItem(int& enabled) : mEnabled(enabled) {}
    void SetText(const std::string&) override {}
    std::string GetText() const override { return {}; }
    void SetEnabled(bool enabled) override { mEnabled = enabled ? 1 : 0; }
    void SetChecked(bool) override {}
    void SetMarked(bool) override {}
    int GetTag() const override { return 0; }

private:
    // Refers to the caller's variable, which must outlive the item; this is how the state gets out
    // of an item that is handed over to the OVCommandUIObject.
    int& mEnabled;
};

// 1 enabled, 0 disabled, -1 left alone.
int EnabledState(OVCommandImp& command)
{
    int enabled = -1;
    OVCommandUIObject item(new EnabledItem(enabled));
    // A command answers true here even when it disables the item, so the result is read from the
    // variable and not from the return value.
    EXPECT_TRUE(command.UpdateUI(item));
    return enabled;
}

// Offsets in the tests count in the starting text of 25 characters: "two" is 4 to 7, the return is
// at 14 and "Four" starts at 15.
class OVEditCommandsTest : public QuireTextTest
{
protected:
    void SetUp() override
    {
        System().clear();
        SetText(mText, "One two three.\rFour five.");
    }
    void TearDown() override
    {
        // Drops the undo steps while the text still exists; mText is destroyed before mUndo.
        mUndo.Clear();
        System().clear();
    }

    static QClipboard& System() { return *QGuiApplication::clipboard(); }

    static std::string Bytes(const OVFourCharCode& type)
    {
        // The type must be on the clipboard, because the data is used at once. The length is
        // passed along so that zero bytes do not end the string early.
        const std::unique_ptr<OVMemObject> data = OVClipboard::GetData(type);
        return std::string(data->GetData(), static_cast<std::size_t>(data->GetLength()));
    }

    void Select(int start, int end)
    {
        quire_set_selection(mText.GetQuireRef(), start, end, 0, false);
    }

    // Gives -1 when the top step is null or is not an OVQuireUndo, so a comparison with a real
    // kind fails instead of crashing.
    int UndoKind() const
    {
        const auto* top = dynamic_cast<const OVQuireUndo*>(mUndo.GetUndoTop());
        return top ? top->GetKind() : -1;
    }

    // Declared before mText, which takes its address on construction and must be destroyed first.
    OVUndoMgr mUndo;
    OVQuireText mText{&mUndo, nullptr};
};

// ---- Copy ----

TEST_F(OVEditCommandsTest, CopyPutsTheScrapAndThePlainTextWithCaseAppliedAndNoItems)
{
    // All caps is a style: the stored letters stay "two", and only the plain text on the clipboard
    // becomes "TWO".
    SetStyleEntry(mText, 4, 7, kQuireAllCaps);
    InsertHeaderFieldItem(mText, 8);
    ASSERT_EQ(Text(mText), "One two []three.\rFour five.");
    // The item takes two characters, 8 and 9, so 16 ends just after the full stop and leaves the
    // return out.
    Select(0, 16);

    OVCopyCommand copy(&mText);
    EXPECT_TRUE(copy.Execute());

    EXPECT_EQ(Text(mText), "One two []three.\rFour five.");
    EXPECT_EQ(System().text(), QStringLiteral("One TWO three."));
    const QMimeData* data = System().mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("application/x-orvane-PAG5")));

    // The scrap reads back with its styles.
    std::unique_ptr<OVMemObject> bytes = OVClipboard::GetData(kQuireScrapType);
    OVQuireScrapText scrap;
    OVIStream stream(*bytes);
    stream.ReadObject(scrap);
    const auto& copied = dynamic_cast<const OVQuireText&>(*scrap.GetText());
    EXPECT_EQ(Text(copied), "One two []three.");
    EXPECT_TRUE(HasStyleEntry(copied, 4, 7, kQuireAllCaps));
    EXPECT_TRUE(scrap.StartsAtParagraphStart());
}

TEST_F(OVEditCommandsTest, CutAndCopyOfAnInsertionPointDoNothing)
{
    // Earlier content shows whether a command touched the clipboard: an empty selection must not
    // even clear it.
    OVClipboard::PutText("before");
    Select(4, 4);
    OVCutCommand cut(&mText);
    OVCopyCommand copy(&mText);
    EXPECT_EQ(EnabledState(cut), 0);
    EXPECT_EQ(EnabledState(copy), 0);
    // Execute is called although the item is disabled, so the command itself has to cope with an
    // empty selection.
    EXPECT_TRUE(cut.Execute());
    EXPECT_TRUE(copy.Execute());
    EXPECT_EQ(Bytes(kTextScrapType), "before");
    EXPECT_FALSE(OVClipboard::HasData(kQuireScrapType));
    EXPECT_EQ(Text(mText), "One two three.\rFour five.");
    EXPECT_EQ(mUndo.GetUndoCount(), 0);

    Select(4, 7);
    EXPECT_EQ(EnabledState(cut), 1);
    EXPECT_EQ(EnabledState(copy), 1);
}

TEST_F(OVEditCommandsTest, CopyOfAnotherTextLeavesTheClipboardAlone)
{
    OVClipboard::PutText("before");
    OVStringText other("abc");
    // The helper accepts other kinds of text too. For an OVStringText it writes nothing and keeps
    // what was there.
    OVTextCommand::CopyToClipboard(other, OVRangeSpec(0, 1));
    EXPECT_EQ(Bytes(kTextScrapType), "before");
}

// ---- Cut and Clear ----

TEST_F(OVEditCommandsTest, CutTakesTheWordWithItsBlankAsOneUndoStep)
{
    Select(4, 7);
    OVCutCommand cut(&mText);
    EXPECT_TRUE(cut.Execute());
    // The blank beside the word goes too, otherwise two blanks would stay between "One" and
    // "three". The clipboard still gets just the three letters.
    EXPECT_EQ(Text(mText), "One three.\rFour five.");
    EXPECT_EQ(Bytes(kTextScrapType), "two");
    EXPECT_TRUE(OVClipboard::HasData(kQuireScrapType));
    ASSERT_EQ(mUndo.GetUndoCount(), 1);
    EXPECT_EQ(UndoKind(), OVTextCommand::kUndoCut);

    // Undo brings back the word and its blank in one step but does not roll back the clipboard.
    mUndo.Undo();
    EXPECT_EQ(Text(mText), "One two three.\rFour five.");
    EXPECT_EQ(Bytes(kTextScrapType), "two");
}

TEST_F(OVEditCommandsTest, ClearDeletesTheSelectionAsOneUndoStepAndLeavesTheClipboard)
{
    OVClipboard::PutText("kept");
    Select(4, 7);
    OVClearCommand clear(&mText);
    EXPECT_EQ(EnabledState(clear), 1);
    EXPECT_TRUE(clear.Execute());
    EXPECT_EQ(Text(mText), "One three.\rFour five.");
    EXPECT_EQ(Bytes(kTextScrapType), "kept");
    ASSERT_EQ(mUndo.GetUndoCount(), 1);
    EXPECT_EQ(UndoKind(), OVTextCommand::kUndoClear);
    mUndo.Undo();
    EXPECT_EQ(Text(mText), "One two three.\rFour five.");

    Select(3, 3);
    EXPECT_EQ(EnabledState(clear), 0);
}

// ---- Paste ----

TEST_F(OVEditCommandsTest, PasteIsEnabledByEitherType)
{
    OVPasteCommand paste(&mText);
    EXPECT_EQ(EnabledState(paste), 0);
    OVClipboard::PutText("plain");
    EXPECT_EQ(EnabledState(paste), 1);
    // Removes the plain text, so that the next check depends on the scrap type alone.
    OVClipboard::Clear();
    OVMemObject bytes(16, 16);
    // Four zero bytes are enough here, as the paste is not executed. The length is explicit
    // because the data starts with a zero.
    bytes.Write("\x00\x00\x00\x00", 4);
    OVClipboard::PutData(kQuireScrapType, bytes);
    EXPECT_EQ(EnabledState(paste), 1);
}

TEST_F(OVEditCommandsTest, PastePrefersTheScrapAndIsOneUndoStep)
{
    SetStyleEntry(mText, 4, 7, kQuireBold);
    Select(4, 7);
    OVCopyCommand(&mText).Execute();
    // Adds plain text beside the scrap without displacing it, which the next check confirms. The
    // two differ, so the result tells which one was pasted.
    OVClipboard::PutText("plain");
    ASSERT_TRUE(OVClipboard::HasData(kQuireScrapType));

    // The start of the second paragraph. The word gets a blank after it there, giving "two Four",
    // and the bold style lands on 15 to 18 without that blank.
    Select(15, 15);
    OVPasteCommand paste(&mText);
    EXPECT_TRUE(paste.Execute());
    EXPECT_EQ(Text(mText), "One two three.\rtwo Four five.");
    EXPECT_TRUE(HasStyleEntry(mText, 15, 18, kQuireBold));
    ASSERT_EQ(mUndo.GetUndoCount(), 1);
    EXPECT_EQ(UndoKind(), OVTextCommand::kUndoPaste);
    mUndo.Undo();
    EXPECT_EQ(Text(mText), "One two three.\rFour five.");
}

TEST_F(OVEditCommandsTest,
       TextOfAnotherProgramArrivesAsPlainTextWithUnknownCharactersAsQuestionMarks)
{
    // UTF-8 for an e with an acute accent and for one Chinese character. The first has a Mac Roman
    // code, 0x8E; the second has none and becomes a single question mark, though it takes three
    // bytes here.
    System().setText(QString::fromUtf8("caf\xC3\xA9 \xE4\xB8\xAD!"));
    Select(0, 3);
    OVPasteCommand paste(&mText);
    EXPECT_EQ(EnabledState(paste), 1);
    EXPECT_TRUE(paste.Execute());
    EXPECT_EQ(Text(mText), "caf\x8E ?! two three.\rFour five.");
    // Seven characters replaced "One", and the insertion point stands after them.
    EXPECT_EQ(mText.GetSelection(), OVGenericRange<int>(7, 7));
    EXPECT_EQ(UndoKind(), OVTextCommand::kUndoPaste);
}

TEST_F(OVEditCommandsTest, AScrapThatDoesNotReadFallsBackToThePlainText)
{
    OVMemObject junk(16, 16);
    junk.Write("\x00\x00\x00\x08\x00\x00\x00\x01\x00\x00\x7F\xFF", 12);
    OVClipboard::PutData(kQuireScrapType, junk);
    OVClipboard::PutText("plain");
    Select(4, 7);
    OVPasteCommand paste(&mText);
    EXPECT_TRUE(paste.Execute());
    // The failed scrap leaves no trace: the plain text replaces "two" between its old blanks, and
    // there is one undo step, not two.
    EXPECT_EQ(Text(mText), "One plain three.\rFour five.");
    EXPECT_EQ(mUndo.GetUndoCount(), 1);
}

TEST_F(OVEditCommandsTest, AScrapThatDoesNotReadWithoutPlainTextOnlySoundsTheAlert)
{
    int beeps = 0;
    // The callback holds a reference to the local counter, so another instance must be set before
    // this function ends.
    OVUserLiason::SetInstance(new OMUserLiason([&beeps] { ++beeps; }));
    // Lengths are given because the images contain zero bytes, at which a string built from a
    // plain literal would stop.
    const std::string images[] = {
        std::string("\x00\x00\x00\x08\x00\x00\x00\x01\x00\x00\x7F\xFF", 12),
        std::string("\xFF\xFF\xFF\xF0junk", 8),
        // Stored as absent: no scrap at all.
        std::string("\xFF\xFF\xFF\xFF", 4),
        std::string("\x00\x00\x00\x10\x00\x00\x00\x01"
                    "\x00\x00\x00\x08junkjunk",
                    20)};
    Select(4, 7);
    for (const std::string& image : images) {
        // Takes away the image of the last round, so each paste sees one scrap and no plain text.
        OVClipboard::Clear();
        OVMemObject junk(16, 16);
        junk.Write(image.data(), static_cast<std::int32_t>(image.size()));
        OVClipboard::PutData(kQuireScrapType, junk);
        OVPasteCommand paste(&mText);
        // A read error has to end inside the command as a beep, one for each of the four images.
        EXPECT_NO_THROW(paste.Execute());
    }
    OVUserLiason::SetInstance(new OMUserLiason);
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(Text(mText), "One two three.\rFour five.");
    // The selected word must survive: a paste that deleted it before reading the scrap would fail
    // here.
    EXPECT_EQ(mText.GetSelection(), OVGenericRange<int>(4, 7));
    EXPECT_EQ(mUndo.GetUndoCount(), 0);
}

TEST_F(OVEditCommandsTest, PasteWithNothingOnTheClipboardChangesNothing)
{
    Select(4, 7);
    OVPasteCommand paste(&mText);
    // With an empty clipboard the command still returns true and does not delete the selection.
    EXPECT_TRUE(paste.Execute());
    EXPECT_EQ(Text(mText), "One two three.\rFour five.");
    EXPECT_EQ(mUndo.GetUndoCount(), 0);
}

// ---- Select All ----

TEST_F(OVEditCommandsTest, SelectAllSelectsTheWholeTextAndIsOffForAnEmptyOne)
{
    NotificationRecorder recorder({kSelectionChangedNotification}, nullptr);
    OVSelectAllCommand all(&mText);
    EXPECT_EQ(EnabledState(all), 1);
    EXPECT_TRUE(all.Execute());
    // The whole text is 14 characters, the return and 10 more, so the range ends at 25.
    EXPECT_EQ(mText.GetSelection(), OVGenericRange<int>(0, 25));
    // At least one notification is asked for, so a command that sends several still passes.
    EXPECT_GE(recorder.Count(kSelectionChangedNotification), 1u);

    OVQuireText empty(nullptr, nullptr);
    OVSelectAllCommand none(&empty);
    EXPECT_EQ(EnabledState(none), 0);
}

} // namespace
