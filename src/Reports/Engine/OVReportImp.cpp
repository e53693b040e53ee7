/*
 * Carries the parts that every report run shares, while a derived report supplies the steps. The
 * constructor saves the source's selection and scroll position and locks both texts; the
 * destructor restores and unlocks them, so the object's lifetime brackets the run. Run hands the
 * object to a runner, and DoStep passes each step on to the virtual DoIncrementalAction. Writing
 * works at the report text's selection: AppendText moves it to the end, and ApplyFormat, SetTab
 * and InsertAtSelection then act there. Page headers and footers are built in separate texts and
 * copied into the document once complete.
 */
#include "OVReportImp.h"

#include "HeaderFields.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVFontDesc.h"
#include "OVHeaderMgr.h"
#include "OVIncrementalActionRunner.h"
#include "OVMultiPageText.h"
#include "OVParagraphDesc.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVPrintAreaInfo.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVReportParagraphFormat.h"
#include "OVReportPrefs.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVTabstop.h"

#include <memory>

OVReportImp::OVReportImp(OVSPText* source, OVQuireText* reportText, OVReportPrefs* prefs,
                         const std::string& documentName)
    : mPrefs(prefs), mReportText(reportText), mSourceText(source), mDocumentName(documentName)
{
    // Either text may be null. The same tests stand in the destructor, so each Lock has its
    // Unlock.
    if (mSourceText) {
        mSavedSelection = mSourceText->GetRange(kSelectionRangeSpec);
        mSavedScroll = mSourceText->GetScrollPosition();
        mSourceText->Lock();
    }
    if (mReportText)
        mReportText->Lock();
}

OVReportImp::~OVReportImp()
{
    if (mSourceText) {
        // Goes back as the plain offsets saved at the start, without adjusting for changes made to
        // the source text in between.
        mSourceText->SetSelectionRange(OVRangeSpec(mSavedSelection.mStart, mSavedSelection.mEnd),
                                       false);
        // Comes after the selection, so the saved scroll position has the last word.
        mSourceText->SetScrollPosition(mSavedScroll);
        mSourceText->Unlock(true);
    }
    if (mReportText)
        mReportText->Unlock(true);
}

bool OVReportImp::DoIncrementalAction(int& /*position*/)
{
    // No work remains: a report that doesn't override this ends with its first step.
    return false;
}

int OVReportImp::GetWorkCount()
{
    return 0;
}

std::string OVReportImp::GetReportName() const
{
    return std::string();
}

std::string OVReportImp::GetProgressCaption() const
{
    return std::string();
}

std::string OVReportImp::GetTitleSuffix() const
{
    return std::string();
}

bool OVReportImp::DoStep(int* done)
{
    // The step works on a copy that is written back afterwards, so a report may move the count by
    // any amount, such as straight to the end. The pointer must not be null.
    int position = *done;
    const bool more = DoIncrementalAction(position);
    *done = position;
    return more;
}

void OVReportImp::OnStopped(bool /*stopped*/) {}

void OVReportImp::Run()
{
    OVIncrementalActionRunner runner(std::string(), GetProgressCaption(), this);
    runner.Run();
}

std::string OVReportImp::GetTitle() const
{
    // "Act.One.doc" gives "Act.One" plus the suffix; only the last dot counts.
    const std::string::size_type dot = mDocumentName.rfind('.');
    const std::string name =
        dot == std::string::npos ? mDocumentName : mDocumentName.substr(0, dot);
    return name + GetTitleSuffix();
}

void OVReportImp::ApplyFormat(OVQuireText& text, const OVReportParagraphFormat& format)
{
    OVFontDesc font(format.mElement.GetFontSpec());
    text.SetFontDesc(font, kSelectionRangeSpec, true, true);
    const OVParagraphDesc paragraph = format.mElement.GetParagraphDesc();
    // The whole paragraph description goes first, because it would overwrite the two indents set
    // after it. With a left indent of 36 and a hang of 18, the left indent becomes 54 and the
    // first indent -18, so the first line starts at 36 and the others at 54.
    text.SetParagraphSpec(paragraph, kSelectionRangeSpec);
    text.SetParagraphSpec(
        OVParagraphDesc::MakeLeftIndent(paragraph.GetLeftIndent() + format.mHangingIndent),
        kSelectionRangeSpec);
    text.SetParagraphSpec(OVParagraphDesc::MakeFirstIndent(-format.mHangingIndent),
                          kSelectionRangeSpec);
}

void OVReportImp::InsertAtSelection(OVQuireText& text, const std::string& characters)
{
    // Characters that are selected get replaced; a collapsed selection makes this a plain
    // insertion.
    text.ReplaceText(characters, kSelectionRangeSpec, false, false);
}

void OVReportImp::SetTab(OVQuireText& text, int position, int type)
{
    text.SetTabstop(OVTabstop(position, type, 1), kSelectionRangeSpec);
}

void OVReportImp::RemoveTabs(OVQuireText& text)
{
    // A stop is taken away by setting it again at its own position with type 0.
    for (OVTabstop tab : text.GetTabstops(kSelectionRangeSpec)) {
        tab.SetType(0);
        text.SetTabstop(tab, kSelectionRangeSpec);
    }
}

void OVReportImp::WriteTitle()
{
    if (!mReportText || !mPrefs)
        return;
    OVReportParagraphFormat format;
    format.mElement = mPrefs->GetElementPrefs().GetElement(1);
    // The format goes to the selection but the title goes to the end of the text, so the insertion
    // point has to be at the end already, as in a blank document.
    ApplyFormat(*mReportText, format);
    AppendText(GetTitle() + "\r\r");
}

void OVReportImp::AppendText(const std::string& characters)
{
    if (!mReportText)
        return;
    // An empty range at the end replaces nothing. The length is read again after the insertion, so
    // the new selection doesn't depend on how bytes in the string relate to text positions.
    const int end = mReportText->GetTextLength();
    mReportText->ReplaceText(characters, OVRangeSpec(end, end), false, false);
    // What is written next follows it.
    const int newEnd = mReportText->GetTextLength();
    mReportText->SetSelectionRange(OVRangeSpec(newEnd, newEnd), false);
}

void OVReportImp::SetUpPageHeaderAndFooter()
{
    if (!mPrefs)
        return;
    OVReportParagraphFormat header;
    header.mElement = mPrefs->GetElementPrefs().GetElement(8);
    OVReportParagraphFormat footer;
    footer.mElement = mPrefs->GetElementPrefs().GetElement(9);
    SetUpPageHeaderAndFooter(header, footer, nullptr);
}

void OVReportImp::SetUpPageHeaderAndFooter(const OVReportParagraphFormat& headerFormat,
                                           const OVReportParagraphFormat& footerFormat,
                                           const std::function<void(OVQuireText&)>& afterHeader)
{
    // The cast also gives null for a null report text, so this one test covers both cases.
    auto* paged = dynamic_cast<OVMultiPageText*>(mReportText);
    if (!paged)
        return;
    OVHeaderMgr& headers = paged->GetHeaderMgr();
    headers.SetDrawHeader(true);
    headers.SetDrawFooter(true);
    headers.SetDrawHeaderOnFirstPage(false);
    headers.SetDrawFooterOnFirstPage(true);

    const OVGenericRect<int> paper = OVPrintAreaInfo().GetPaperRect();
    const std::unique_ptr<OVQuireText> header = headers.CreateHeaderText(paper);
    const std::unique_ptr<OVQuireText> footer = headers.CreateFooterText(paper);
    // Whatever the new texts came with is removed, which leaves 0 as the one valid insertion
    // point.
    header->RemoveText(kDocumentRangeSpec);
    footer->RemoveText(kDocumentRangeSpec);
    header->SetSelectionRange(OVRangeSpec(0, 0), false);
    footer->SetSelectionRange(OVRangeSpec(0, 0), false);

    ApplyFormat(*header, headerFormat);
    InsertAtSelection(*header, GetTitle());
    // Has to follow ApplyFormat, which sets the paragraph anew. The stop sits one unit inside the
    // right indent: 467 for an indent of 468.
    SetTab(*header, headerFormat.mElement.GetParagraphDesc().GetRightIndent() - 1, 3);
    InsertAtSelection(*header, "\t");
    OVEmbeddedHeaderObject page(GetHeaderFieldLabel(kHeaderFieldPage), kHeaderFieldPage);
    header->InsertEmbeddedRef(page, kSelectionStartPosition, false);

    ApplyFormat(*footer, footerFormat);
    OVEmbeddedHeaderObject date(GetHeaderFieldLabel(kHeaderFieldDate), kHeaderFieldDate);
    footer->InsertEmbeddedRef(date, kSelectionStartPosition, false);

    // An empty function is allowed and skipped, since calling it would throw. What it inserts at
    // the selection follows the page number.
    if (afterHeader)
        afterHeader(*header);

    // Each height is forgotten after its copy, as one measured earlier would belong to the old
    // contents.
    headers.GetHeader().CopyFrom(*header);
    headers.ForgetHeaderHeight();
    headers.GetFooter().CopyFrom(*footer);
    headers.ForgetFooterHeight();
}

void OVReportImp::ExpandDualDialogues()
{
    if (!mSourceText)
        return;
    // The scenes are rebuilt after the blocks change, so that they are built from the expanded
    // text.
    mSourceText->ExpandAllDualDialogues();
    if (OVSPTextScript* script = mSourceText->GetScript())
        script->RebuildScenes();
}

void OVReportImp::CollapseDualDialogues()
{
    if (!mSourceText)
        return;
    mSourceText->CollapseAllDualDialogues();
    if (OVSPTextScript* script = mSourceText->GetScript())
        script->RebuildScenes();
}
