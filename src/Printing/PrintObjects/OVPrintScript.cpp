/*
 * Chooses which pages of a script to print, then draws them and the optional title page into the
 * print context. The constructor sets up the navigator; Run narrows its selection by the printing
 * preferences and starts the job, in which PrintPages calls PrintPage until no page is left.
 * Selection has to be finished, and the navigator back at its first page, before printing begins.
 * WillPrint and DidPrint bracket the page loop and must stay paired, since one saves the marker
 * settings that the other restores.
 */
#include "OVPrintScript.h"

#include "CharacterCue.h"
#include "OVDialogFactory.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"
#include "OVMultiPageText.h"
#include "OVOrvaneStrings.h"
#include "OVPageRangeSpec.h"
#include "OVPageRevisionIndexer.h"
#include "OVPrintingPrefs.h"
#include "OVProgressUpdater.h"
#include "OVQuirePrinter.h"
#include "OVRangeSpec.h"
#include "OVRangeSpecStartOrEnd.h"
#include "OVRevisionMgr.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVScriptNoteMgr.h"
#include "OVStringResource.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"
#include "StPageLayoutHeld.h"
#include "StPageView.h"

#include <algorithm>

namespace {

constexpr int kScriptPrintingCaptionText = 65028;
const char* const kScriptPrintingError = "An unknown printing error has occurred.";
// Element type codes of the cue and of the speech.
constexpr int kPrintCharacterType = 5;
constexpr int kPrintDialogueType = 7;
constexpr int kCharacterNameGap = 5;

std::int32_t PageStartIn(OVQuireText& text, std::int32_t page)
{
    return text.GetRange(OVRangeSpecStartOrEnd(0, OVPageRangeSpec(page))).mStart;
}

// A null text counts as zero pages, so the navigator can be built before Run tests for it.
std::int32_t LaidOutPageCount(OVQuireText* text)
{
    return text ? text->GetPageCount(true) : 0;
}

} // namespace

OVPrintScript::OVPrintScript(const OVPrintContext& context, OVSPText* text,
                             const std::string& jobName, OVQuireText* titlePage,
                             const std::string& range, bool includeTitlePage)
    : OVPrintObject(context, jobName), mText(text), mTitlePage(titlePage),
      mNavigator(LaidOutPageCount(text), OVPrintingPrefs::Instance().GetPrintBackwards(), range,
                 text),
      mIncludeTitlePage(includeTitlePage)
{}

OVPrintScript::~OVPrintScript() = default;

bool OVPrintScript::Run()
{
    if (!mText)
        return false;
    // The pages print as the script holds them: printing never edits the
    // writer's text, so the automatic CONT'D upkeep is not run here.
    SelectPages();
    // PrintPages opens a page before it asks for content, so an empty selection has to stop here,
    // or a blank page would be started.
    if (!mNavigator.HasCurrent())
        return false;
    return Print();
}

// Each filter only removes pages from the range text's selection, so a page has to pass all of
// them. The character test runs last, on the pages still selected.
void OVPrintScript::SelectPages()
{
    const OVPrintingPrefs& prefs = OVPrintingPrefs::Instance();
    const std::int32_t count = mNavigator.GetPageCount();
    for (std::int32_t page = 0; page < count; ++page) {
        if (!mNavigator.IsSelected(page))
            continue;
        if (!KeepsRevisionSet(page)) {
            mNavigator.Deselect(page);
            continue;
        }
        // Position numbers count from 1 whatever the pages are labelled.
        const bool even = (page + 1) % 2 == 0;
        // Choice 1 drops even positions and choice 2 drops odd ones: page index 3 is position 4,
        // so it goes under 1 and stays under 2.
        if ((prefs.GetWhichPages() == 1 && even) || (prefs.GetWhichPages() == 2 && !even))
            mNavigator.Deselect(page);
    }
    const std::string sides = prefs.GetCharacterSides();
    if (!sides.empty()) {
        for (mNavigator.GoToFirst(); mNavigator.HasCurrent(); mNavigator.Next())
            if (!HasCharacterSides(mNavigator.GetCurrent(), sides))
                mNavigator.Deselect(mNavigator.GetCurrent());
    }
    // The character loop leaves the navigator past its last page, so it has to be put back on the
    // first page still selected.
    mNavigator.GoToFirst();
}

bool OVPrintScript::KeepsRevisionSet(std::int32_t page)
{
    const OVPrintingPrefs& prefs = OVPrintingPrefs::Instance();
    OVRevisionMgr& revisions = mText->GetTextData().mRevisionMgr;
    switch (prefs.GetRevisionSet()) {
    case 1: {
        // An unknown name falls back to the active revision; when the script has no revisions at
        // all, no page is kept.
        const OVRevisionObject* set = revisions.FindRevisionByName(prefs.GetDialogText());
        if (!set && !revisions.GetRevisions().empty())
            set = &revisions.GetActiveRevision();
        if (!set)
            return false;
        OVPageRevisionIndexer* indexer = OVPageRevisionIndexer::GetInstalled();
        const std::int32_t shown = indexer ? indexer->GetPageRevisionIndex(*mText, page) : -1;
        return shown == revisions.FindRevisionIndex(set->GetID());
    }
    case 2:
        return mText->IsPageRevised(page);
    case 3:
        return !mText->IsPageRevised(page);
    default:
        return true;
    }
}

bool OVPrintScript::HasCharacterSides(std::int32_t page, const std::string& name)
{
    OVSPTextScript* script = mText->GetScript();
    if (!script)
        return false;
    const std::int32_t start = PageStartIn(*mText, page);
    const std::int32_t end =
        mText->GetRange(OVRangeSpecStartOrEnd(1, OVPageRangeSpec(page))).mStart;
    for (std::int32_t at = start; at < end;) {
        const OVGenericRange<int> paragraph = mText->GetParagraphRange(at);
        const int type = script->GetElementTypeAt(at);
        if (type == kPrintCharacterType || type == kPrintDialogueType) {
            // The nearest cue at or above the paragraph names the speaker.
            std::int32_t cue = paragraph.mStart;
            // The search may go back past the top of the page, so a speech carried over from the
            // page before still finds its cue. It also stops at position 0, which is why the type
            // is tested again afterwards.
            while (script->GetElementTypeAt(cue) != kPrintCharacterType && cue > 0)
                cue = mText->GetParagraphRange(cue - 1).mStart;
            if (script->GetElementTypeAt(cue) == kPrintCharacterType) {
                const OVGenericRange<int> cueRange = mText->GetParagraphRange(cue);
                // Stripping twice also removes a second extension that the first call leaves on
                // the cue.
                const std::string speaker = StripCharacterExtension(StripCharacterExtension(
                    mText->GetText(OVRangeSpec(cueRange.mStart, cueRange.mEnd), false, true)));
                if (EqualsNoCase(speaker, name))
                    return true;
            }
        }
        // Moves on by at least one position, so an empty paragraph range cannot hold the loop in
        // place.
        at = std::max(paragraph.mEnd, at + 1);
    }
    return false;
}

bool OVPrintScript::PrintPages()
{
    OVProgressUpdater progress;
    progress.Begin(OVStringResource(kScriptPrintingCaptionText).GetString() + " " +
                       GetDocumentName(),
                   true, GetPageCount(), false);
    WillPrint();
    const bool backwards = OVPrintingPrefs::Instance().GetPrintBackwards();
    // The layout hold ends with the try block, so it is gone by the time DidPrint has the marker
    // lines laid out again.
    try {
        // Nothing edits the script while its pages print.
        StPageLayoutHeld held(*mText);
        // Steps count from 1, and a title page that goes first takes step 1. With three pages
        // selected they then report 2, 3 and 4; otherwise they report 1, 2 and 3.
        std::int32_t progressBase = 1;
        if (IncludesTitlePage() && !backwards) {
            PrintTitlePage();
            progress.Update(1);
            progressBase = 2;
        }
        bool done = false;
        for (std::int32_t page = 0; !done; ++page) {
            GetPrintContext().BeginPage();
            done = PrintPage(page);
            GetPrintContext().EndPage();
            progress.Update(page + progressBase);
        }
        if (IncludesTitlePage() && backwards)
            PrintTitlePage();
    } catch (...) {
        // The error goes no further than this flag, so the code below still closes the progress
        // display and restores the markers.
        mPageFailed = true;
        OVDialogFactory::ShowMessageBox(kScriptPrintingError, std::string(),
                                        OVDialogFactory::kOKButtons, kStopDialogType, nullptr);
    }
    progress.End();
    DidPrint();
    return !mPageFailed;
}

// Opens and closes a page in the context for each title page itself, since the loop in PrintPages
// does so only for script pages. These pages run forward even when the script prints backwards.
void OVPrintScript::PrintTitlePage()
{
    auto* paged = dynamic_cast<OVMultiPageText*>(mTitlePage);
    StPageView pageView(paged);
    OVPageNavigator pages(LaidOutPageCount(mTitlePage), false, std::string(), mTitlePage);
    while (pages.HasCurrent()) {
        GetPrintContext().BeginPage();
        const std::int32_t start = PageStartIn(*mTitlePage, pages.GetCurrent());
        OVQuirePrinter printer;
        printer.DrawPage(mTitlePage, GetPrintContext(), start);
        pages.Next();
        GetPrintContext().EndPage();
    }
}

// Draws the navigator's current page and moves it on; the index passed in plays no part. True
// tells PrintPages to stop.
bool OVPrintScript::PrintPage(std::int32_t)
{
    if (!mNavigator.HasCurrent())
        return true;
    const std::int32_t start = PageStartIn(*mText, mNavigator.GetCurrent());
    {
        OVQuirePrinter printer;
        printer.DrawPage(mText, GetPrintContext(), start);
    }
    const OVPrintingPrefs& prefs = OVPrintingPrefs::Instance();
    if (!prefs.GetCharacterSides().empty() && prefs.GetFirstDialogFlag())
        DrawCharacterName(prefs.GetCharacterSides());
    mNavigator.Next();
    return !mNavigator.HasCurrent();
}

void OVPrintScript::DrawCharacterName(const std::string& name)
{
    // The scene heading element supplies the font and left indent for the name; without that
    // element no name is drawn.
    OVElementList* elements = mText->GetElementList();
    OVElement* heading = elements ? elements->GetSlugLine() : nullptr;
    if (!heading)
        return;
    OVFontSpec font = heading->GetFontSpec();
    font.SetStyle(4);
    font.SetSize(12);
    const int indent = heading->GetParagraphSpec().GetLeftIndent();
    OVGraphics graphics = GetGraphics();
    const OVGenericRect<int> paper = GetPrintContext().GetPaperSize();
    const int height = graphics.MeasureText(name, font).mHeight;
    // With a header margin of 36 and text 12 high, the top is 36 - 5 - 12 = 19 and the lower edge
    // 31, five units above the header.
    const int headerMargin = mText->GetPageData().mHeaderMargin;
    // The name stands in the top margin, its lower edge a little above the
    // header; the y axis grows downward here.
    const OVGenericRect<int> rect(indent, headerMargin - kCharacterNameGap - height,
                                  paper.mWidth - indent, height);
    graphics.DrawTextInRect(name, rect, 0, font);
}

// The pages print as laid out: only the omitted scenes' markers, which take
// room while shown, have their lines laid out again when they are hidden for
// the job and shown after it.
void OVPrintScript::WillPrint()
{
    if (OVScriptNoteMgr* notes = mText->GetScriptNoteMgr()) {
        // Both settings must be read before they are overwritten below, or DidPrint would leave
        // the markers hidden.
        mSavedNotesHidden = notes->GetScriptNotesHidden();
        mSavedOmittedHidden = notes->GetOmittedScenesHidden();
        notes->SetScriptNotesHidden(true);
        notes->SetOmittedScenesHidden(true);
        if (!mSavedOmittedHidden)
            mText->InvalidateOmittedSceneMarkers();
    }
}

void OVPrintScript::DidPrint()
{
    if (OVScriptNoteMgr* notes = mText->GetScriptNoteMgr()) {
        notes->SetScriptNotesHidden(mSavedNotesHidden);
        notes->SetOmittedScenesHidden(mSavedOmittedHidden);
        if (!mSavedOmittedHidden)
            mText->InvalidateOmittedSceneMarkers();
    }
}

std::string OVPrintScript::GetDocumentName()
{
    return GetResourceString(kOrvaneScriptPrintNameStr);
}

// The title page adds one however many pages it has, matching the single step PrintPages reports
// when it goes first.
std::int32_t OVPrintScript::GetPageCount()
{
    return mNavigator.GetSelectedCount() + (IncludesTitlePage() ? 1 : 0);
}
