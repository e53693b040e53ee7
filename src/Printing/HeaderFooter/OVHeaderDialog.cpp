/*
 * Edits copies of a header manager's two texts and writes them back on request. MakeCopies must
 * run first; SelectTab then chooses which copy insertion and undo work on, and ApplyTexts followed
 * by ApplyOptions carries the result into the manager. One undo history serves both copies, so it
 * is emptied on a change to a text tab. The start page is shown one higher than the offset the
 * manager stores, and the parsing helpers keep that conversion within range.
 */
#include "OVHeaderDialog.h"

#include "HeaderFields.h"
#include "OVColor.h"
#include "OVEmbeddedHeaderMsgHandler.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVHeaderMgr.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace {

bool IsBlank(char c)
{
    // isspace is undefined for negative values, which a plain char may have, hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

OVHeaderDialog::OVHeaderDialog() = default;

OVHeaderDialog::~OVHeaderDialog()
{
    // A view may keep a copy a little longer: it must not call back here.
    DetachCopy(mHeader);
    DetachCopy(mFooter);
    Clear();
}

// Cuts both links from a copy back to this dialog, since views may share ownership of the copy. A
// null copy is left alone.
void OVHeaderDialog::DetachCopy(const std::shared_ptr<OVQuireText>& text)
{
    if (!text)
        return;
    text->SetUndoMgr(nullptr);
    text->SetTextListener(nullptr);
}

void OVHeaderDialog::DoUpdate() {}

std::shared_ptr<OVQuireText> OVHeaderDialog::GetCurrentText()
{
    switch (mTab) {
    case Tab::kHeader:
        return mHeader;
    case Tab::kFooter:
        return mFooter;
    case Tab::kOptions:
        break;
    }
    // On the Options tab there is no current text, so callers must expect null.
    return nullptr;
}

OVTextInterface* OVHeaderDialog::GetCurrentTextInterface()
{
    return GetCurrentText().get();
}

std::shared_ptr<OVTextInterface> OVHeaderDialog::GetCurrentTextInterfacePtr()
{
    return GetCurrentText();
}

OVHeaderMgr* OVHeaderDialog::GetHeaderMgr()
{
    return nullptr;
}

void OVHeaderDialog::ApplyToDocument() {}

void OVHeaderDialog::HandleTextEvent(const OVTextEvent&)
{
    DoUpdate();
}

void OVHeaderDialog::MakeCopies(const OVGenericRect<int>& rect)
{
    // GetHeaderMgr is virtual and null in this class, so the copies can be made just after the
    // derived object is fully constructed.
    OVHeaderMgr* manager = GetHeaderMgr();
    if (!manager)
        return;
    mHeader = manager->CreateHeaderText(rect);
    mFooter = manager->CreateFooterText(rect);
    for (const std::shared_ptr<OVQuireText>& text : {mHeader, mFooter}) {
        text->SetEmbeddedRefMsgHandler(new OVEmbeddedHeaderMsgHandler);
        text->SetUndoMgr(this);
        text->SetTextListener(this);
        OVGenericRect<int> wrap = text->GetWrapRect();
        // Moves the wrap rectangle to the origin and leaves its size as it was.
        wrap.mX = 0;
        wrap.mY = 0;
        text->SetWrapRect(wrap);
    }
}

void OVHeaderDialog::SelectTab(Tab tab)
{
    mTab = tab;
    // Going to Options keeps the history, but coming back to a text tab empties it, even if it is
    // the same text as before.
    if (tab != Tab::kOptions)
        Clear();
}

void OVHeaderDialog::InsertField(std::int32_t kind)
{
    const std::shared_ptr<OVQuireText> text = GetCurrentText();
    const std::string label = GetHeaderFieldLabel(kind);
    if (!text || label.empty())
        return;
    {
        const StUndoGroup group(text.get(), kInsertFieldUndoAction, false);
        OVEmbeddedHeaderObject field(label, kind);
        const OVGenericRange<int> selection = text->GetSelection();
        // The length that stays once the selection is replaced. With 20 characters and 5 to 8
        // selected, 17 are kept; if the text is 18 long afterwards, the field took 1 and the caret
        // goes to 6. Measuring it this way assumes nothing about the field's length.
        const std::int32_t kept = text->GetTextLength() - (selection.mEnd - selection.mStart);
        text->InsertEmbeddedRef(field, kSelectionStartPosition, true);
        // The engine leaves the caret before the field; the writer goes on
        // after it, as after typed text. Selecting tells the header's pane,
        // which keeps its own copy of the selection and would put the old
        // one back before the next key.
        const std::int32_t after = selection.mStart + (text->GetTextLength() - kept);
        text->Select(OVRangeSpec(after, after), true);
    }
    // The redraw comes after the inner block, when the undo group has ended.
    text->Invalidate();
}

OVHeaderDialog::Options OVHeaderDialog::ReadOptions()
{
    Options options;
    if (const OVHeaderMgr* manager = GetHeaderMgr()) {
        options.mDrawHeader = manager->DrawsHeader();
        options.mHeaderOnFirstPage = manager->DrawsHeaderOnFirstPage();
        options.mDrawFooter = manager->DrawsFooter();
        options.mFooterOnFirstPage = manager->DrawsFooterOnFirstPage();
        // Widened before adding 1, so the largest int offset does not overflow.
        options.mFirstPage = static_cast<std::int64_t>(manager->GetFirstPageNumber()) + 1;
    }
    return options;
}

void OVHeaderDialog::ApplyTexts()
{
    OVHeaderMgr* manager = GetHeaderMgr();
    for (const std::shared_ptr<OVQuireText>& text : {mHeader, mFooter}) {
        // A copy is null when MakeCopies found no manager or has not run.
        if (!text)
            continue;
        // The display settings and the caret are reset before the copying below, so that editing
        // state is not what the manager's texts are copied from.
        text->SetBackgroundColor(OVColor::White());
        text->SetShowInvisibles(false);
        text->SetSelectionRange(OVRangeSpec(0, 0), false);
    }
    if (manager && mHeader) {
        manager->GetHeader().CopyFrom(*mHeader);
        manager->ForgetHeaderHeight();
    }
    if (manager && mFooter) {
        manager->GetFooter().CopyFrom(*mFooter);
        manager->ForgetFooterHeight();
    }
    // Called even when there was no manager to write to.
    ApplyToDocument();
}

void OVHeaderDialog::ApplyOptions(const Options& options)
{
    OVHeaderMgr* manager = GetHeaderMgr();
    if (!manager)
        return;
    manager->SetDrawHeader(options.mDrawHeader);
    manager->SetDrawHeaderOnFirstPage(options.mHeaderOnFirstPage);
    // A start page of 1 gives offset 0, and 0 gives -1. The clamp makes the narrowing cast below
    // lossless for any 64-bit start page that can be lowered by one.
    const std::int64_t offset = std::clamp<std::int64_t>(options.mFirstPage - 1, INT_MIN, INT_MAX);
    manager->SetFirstPageNumber(static_cast<std::int32_t>(offset));
    manager->SetDrawFooter(options.mDrawFooter);
    manager->SetDrawFooterOnFirstPage(options.mFooterOnFirstPage);
}

bool OVHeaderDialog::IsStartPageText(const std::string& text)
{
    // Only a truly empty field passes without digits; blanks alone fail the digit check below.
    if (text.empty())
        return true;
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t digits = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    // At least one digit must follow the optional sign, so " -12 " passes while "-" does not.
    if (at == digits)
        return false;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    // Anything left after the trailing blanks, as in "12 3", makes the text invalid.
    return at == text.size();
}

std::int64_t OVHeaderDialog::StartPageValue(const std::string& text)
{
    // Held to the start pages whose offset (one less) an int keeps.
    constexpr std::int64_t kLeast = static_cast<std::int64_t>(INT_MIN) + 1;
    // One more than INT_MAX, which is why the arithmetic here is done in 64 bits.
    constexpr std::int64_t kMost = static_cast<std::int64_t>(INT_MAX) + 1;
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = false;
    // Steps past either sign, but just a minus sets the flag.
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    std::int64_t value = 0;
    // Capping at every digit keeps the product small, so a string of any length cannot overflow.
    // Reading stops at the first character that is not a digit.
    for (; at < text.size() && IsDigit(text[at]); ++at)
        value = std::min(value * 10 + (text[at] - '0'), kMost);
    // "-2147483648" is raised to -2147483647, whose offset is exactly INT_MIN.
    return negative ? std::max(-value, kLeast) : std::min(value, kMost);
}
