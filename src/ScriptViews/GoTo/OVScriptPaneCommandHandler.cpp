/*
 * Carries out the script pane's bookmark, scene and dialog commands on one display. Each command
 * fetches the script text or script afresh from the display, so nothing but the display pointer is
 * kept between calls. Bookmarks live in the text's scene number manager as strings of the kind
 * kBookmark; adding one writes there, and stepping searches there and then selects the paragraph.
 * The two dialogs come from installed factories, and without a factory the command ends quietly.
 */
#include "OVScriptPaneCommandHandler.h"

#include "Filter.h"
#include "GoToSelection.h"
#include "OVDialogFactory.h"
#include "OVEditBookmarksDialog.h"
#include "OVEditBookmarksDialogFactory.h"
#include "OVMoreContinuedDialog.h"
#include "OVMoreContinuedDialogFactory.h"
#include "OVParDataFinder.h"
#include "OVParDataInfo.h"
#include "OVParagraphRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVTextPosition.h"
#include "OVUsageEvent.h"
#include "OVUserLiason.h"
#include "OVXMLStringKey.h"

#include <climits>
#include <memory>

namespace {

// The liaison may be absent, and then the command fails silently.
void BeepForPaneCommand()
{
    if (OVUserLiason* liaison = OVUserLiason::Instance())
        liaison->Beep(0);
}

bool IsBookmarkNameBlank(char c)
{
    return c == '\t' || c == '\r' || c == ' ';
}

// The paragraph holding the offset, with its return.
OVGenericRange<int> BookmarkParagraphOf(OVSPText& text, std::int32_t offset)
{
    return text.GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(offset, offset)));
}

} // namespace

// Collects all bookmarks anew on each call and compares names exactly, so names that differ only
// in case are different. The paragraph at paragraphStart is left out so that it can keep its own
// name.
bool IsBookmarkNameTaken(OVTextDisplay* display, const std::string& name,
                         std::int32_t paragraphStart)
{
    OVParDataFinder finder;
    finder.CollectAll(OVSceneNumberMgr::kBookmark, display);
    for (const OVParDataObject& bookmark : finder.GetItems())
        if (bookmark.mParagraphStart != paragraphStart && bookmark.GetName() == name)
            return true;
    return false;
}

std::string BookmarkNameTakenText(const std::string& name)
{
    return "A bookmark named \xD2" + name + "\xD3 already exists.";
}

OVScriptPaneCommandHandler::OVScriptPaneCommandHandler(OVTextDisplay* display) : mDisplay(display)
{}

OVScriptPaneCommandHandler::~OVScriptPaneCommandHandler() = default;

OVSPText* OVScriptPaneCommandHandler::GetSPText() const
{
    return GoToScriptTextOf(mDisplay);
}

// Gives null both for a display without script text and for a text whose script is not an
// OVScript, so callers need one check.
OVScript* OVScriptPaneCommandHandler::GetScript() const
{
    OVSPText* text = GetSPText();
    return text ? dynamic_cast<OVScript*>(text->GetScript()) : nullptr;
}

std::string OVScriptPaneCommandHandler::GetDefaultBookmarkName() const
{
    OVSPText* text = GetSPText();
    if (!text)
        return "";
    const OVGenericRange<int> selection = mDisplay->GetSelection();
    const OVGenericRange<int> paragraph = GoToParagraphWithoutReturn(*text, selection.mStart);
    std::string name;
    // A selection that takes in the paragraph's return or reaches another paragraph fails this
    // test and falls to the paragraph's text.
    if (selection.mStart < selection.mEnd && selection.mStart >= paragraph.mStart &&
        selection.mEnd <= paragraph.mEnd) {
        name = text->GetText(OVRangeSpec(selection.mStart, selection.mEnd), false, false);
    } else {
        name = text->GetText(OVRangeSpec(paragraph.mStart, paragraph.mEnd), false, false);
        std::size_t first = 0;
        while (first < name.size() && IsBookmarkNameBlank(name[first]))
            ++first;
        std::size_t last = name.size();
        while (last > first && IsBookmarkNameBlank(name[last - 1]))
            --last;
        name = name.substr(first, last - first);
        // Only the first stop is looked at. "He runs. She waits." has it at index 7 and becomes
        // "He runs."; "INT. HOUSE - DAY" has it at index 3, below the limit, and stays whole.
        const std::size_t stop = name.find_first_of(".?!");
        if (stop != std::string::npos && stop >= kBookmarkSentenceFrom)
            name.erase(stop + 1);
    }
    // "The old house stands quietly by the sea" is cut to its first 28 characters, "The old house
    // stands quietly"; the last blank is at index 20, so the result is "The old house stands...".
    // A last blank before index 16 would leave too little, and the cut stays at 28.
    if (name.size() > kBookmarkNameLength) {
        name.erase(kBookmarkNameLength);
        const std::size_t blank = name.find_last_of("\t\r ");
        if (blank != std::string::npos && blank >= kBookmarkNameBreakFrom)
            name.erase(blank);
        name += "...";
    }
    return name;
}

void OVScriptPaneCommandHandler::AddBookmark()
{
    PostUsageEvent("New Bookmark");
    OVSPText* text = GetSPText();
    if (!text)
        return;
    const Filter anyText(Filter::kTextKind, Filter::kNoMaxLength);
    // The paragraph's start is what the name check compares with, so entering the paragraph's
    // present name again is accepted.
    const std::int32_t paragraph =
        BookmarkParagraphOf(*text, mDisplay->GetSelection().mStart).mStart;
    std::string name = GetDefaultBookmarkName();
    OVInputDialogResult answer;
    // Repeats until the name is free or the dialog is left by anything but OK; nothing is stored
    // before the loop ends.
    for (;;) {
        answer = OVDialogFactory::ShowInputDialog(
            OVString(OVXMLStringKey("kAddBookmarkPrompt")).mString,
            OVString(OVXMLStringKey("kAddBookmarkTitle")).mString, name, "OK", anyText, false);
        if (answer.GetStatus() != OVInputDialogResult::kConfirmed)
            return;
        if (!IsBookmarkNameTaken(mDisplay, answer.mText, paragraph))
            break;
        // Two bookmarks of one name could not be told apart in the Go To
        // list: the writer names this one again.
        OVDialogFactory::ShowMessageBox(BookmarkNameTakenText(answer.mText),
                                        kBookmarkNameTakenInformative, OVDialogFactory::kOKButtons,
                                        kNoteDialogType);
        // The refused name is proposed next time, so it can be amended instead of typed again.
        name = answer.mText;
    }
    text->GetTextData().mSceneNumberMgr.SetNumberString(
        OVSceneNumberMgr::kBookmark, answer.mText, OVTextPosition(mDisplay->GetSelection().mStart));
    text->PostNotification(kScriptChangedNotification);
}

void OVScriptPaneCommandHandler::NextBookmark()
{
    GoToBookmark(true, -1);
}

void OVScriptPaneCommandHandler::PreviousBookmark()
{
    GoToBookmark(false, -1);
}

// Works in offsets: a negative mOffset means nothing found, and a default OVParDataInfo stands for
// the same. The search itself may return the paragraph it starts in, which is why the steps below
// move past a paragraph before searching again.
void OVScriptPaneCommandHandler::GoToBookmark(bool forward, int index)
{
    OVSPText* text = GetSPText();
    if (!text)
        return;
    const OVSceneNumberMgr& numbers = text->GetTextData().mSceneNumberMgr;
    const auto find = [&](std::int32_t from, bool ahead) {
        return numbers.FindNumberedParagraph(OVSceneNumberMgr::kBookmark, OVTextPosition(from),
                                             ahead, nullptr);
    };
    const std::int32_t selectionStart = mDisplay->GetSelection().mStart;
    OVParDataInfo found = find(index == -1 ? selectionStart : 0, forward);
    if (index == -1 && found.mOffset >= 0 && found.mOffset == selectionStart) {
        // Not the bookmark the selection already starts.
        const OVGenericRange<int> paragraph = BookmarkParagraphOf(*text, selectionStart);
        // The paragraph's end includes its return, so it is the start of the next paragraph. An
        // empty last paragraph ends where it starts, and nothing can follow it.
        if (forward)
            found = paragraph.mEnd > selectionStart ? find(paragraph.mEnd, true) : OVParDataInfo();
        else
            found = paragraph.mStart > 0 ? find(paragraph.mStart - 1, false) : OVParDataInfo();
    }
    // For index 2 the search above gave bookmark 0, and two rounds here go on to bookmarks 1 and
    // 2. The loop stops early when the bookmarks run out, and the check on the end keeps it from
    // finding the same paragraph again.
    for (; index > 0 && found.mOffset >= 0; --index) {
        const std::int32_t end = BookmarkParagraphOf(*text, found.mOffset).mEnd;
        found = end > found.mOffset ? find(end, true) : OVParDataInfo();
    }
    if (found.mOffset < 0) {
        BeepForPaneCommand();
        return;
    }
    const OVGenericRange<int> paragraph = BookmarkParagraphOf(*text, found.mOffset);
    const OVRangeSpec range(paragraph.mStart, paragraph.mEnd);
    mDisplay->SetSelection(range, true);
    mDisplay->ScrollToShow(0, range);
}

void OVScriptPaneCommandHandler::EditBookmarks()
{
    PostUsageEvent("Bookmarks");
    OVEditBookmarksDialogFactory* factory = OVEditBookmarksDialogFactory::Instance();
    if (!factory)
        return;
    // The dialog is owned here and destroyed once Run returns; a factory that gives none leaves
    // nothing to run.
    if (std::unique_ptr<OVEditBookmarksDialog> dialog = factory->CreateDialog(mDisplay))
        dialog->Run();
}

OVScene OVScriptPaneCommandHandler::GetCurrentScene() const
{
    OVScript* script = GetScript();
    if (!script)
        return OVScene();
    // The list follows edits once per notification tick; the caret's scene
    // is wanted now.
    script->UpdateScenes();
    return script->GetScene(script->GetCurrentSceneIndex());
}

void OVScriptPaneCommandHandler::SelectScene()
{
    PostUsageEvent("Select Scene");
    if (!GetSPText())
        return;
    const OVGenericRange<int> range = GetCurrentScene().GetRange();
    // This is the range of the empty scene, which GetCurrentScene also gives when the text has no
    // OVScript.
    if (range.mStart == INT_MAX && range.mEnd == 0) {
        BeepForPaneCommand();
        return;
    }
    const OVRangeSpec spec(range.mStart, range.mEnd);
    mDisplay->SetSelection(spec, true);
    mDisplay->ScrollToShow(0, spec);
}

void OVScriptPaneCommandHandler::ShowMoresAndContinueds()
{
    PostUsageEvent("Mores and Continueds");
    OVScript* script = GetScript();
    OVMoreContinuedDialogFactory* factory = OVMoreContinuedDialogFactory::Instance();
    // The usage event is already posted, so the command is counted even when no dialog can open.
    if (!script || !factory)
        return;
    if (std::unique_ptr<OVMoreContinuedDialog> dialog = factory->CreateDialog(*script))
        dialog->Run();
}
