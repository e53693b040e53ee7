/*
 * Keeps a pop-up list's rows and selected index in step and passes each change to virtual hooks
 * that a platform subclass overrides. SetItems clears the selection, so a caller picks a row
 * afterwards; keys then move it or run the accept action. Open and Close bracket a showing, with
 * text processing switched off in between, and Follow moves the list only during it.
 */
#include "OVScribefillWindow.h"

#include "OVKey.h"
#include "OVTextProcessor.h"
#include "OVTextProcessorRegistry.h"

namespace {

constexpr int kScribefillWindowUpKey = 0x20000;
constexpr int kScribefillWindowDownKey = 0x20001;

std::function<std::unique_ptr<OVScribefillWindow>()>& ScribefillWindowMaker()
{
    // Built on first use, so a maker can be installed even during static initialisation of another
    // source file.
    static std::function<std::unique_ptr<OVScribefillWindow>()> sMaker;
    return sMaker;
}

} // namespace

bool OVScribefillWindow::HandleKey(int keyId)
{
    const int count = static_cast<int>(mItems.size());
    // With no selection (-1), Down goes to row 0 and Up to the last row; with 3 rows, Down from
    // row 2 gives 0.
    if (keyId == kScribefillWindowDownKey && count > 0)
        SelectItem(mSelected + 1 >= count ? 0 : mSelected + 1);
    else if (keyId == kScribefillWindowUpKey && count > 0)
        SelectItem(mSelected <= 0 ? count - 1 : mSelected - 1);
    else if (keyId == OVKey::kEnterKey)
        Accept();
    return true;
}

void OVScribefillWindow::SetItems(const std::vector<OVScribefillListItem>& items)
{
    bool same = items.size() == mItems.size();
    for (std::size_t i = 0; same && i < items.size(); ++i)
        same = OVNameObject::IsSameName(items[i], mItems[i]) &&
               items[i].GetShortcut() == mItems[i].GetShortcut() &&
               items[i].GetRowText() == mItems[i].GetRowText();
    if (same)
        return;
    mItems = items;
    // The old index could point at a different row now. SelectionChanged is not called here, so a
    // RowsChanged override has to drop its own selection too.
    mSelected = -1;
    RowsChanged();
}

void OVScribefillWindow::SelectItem(int row)
{
    // Out-of-range rows become -1, so SelectItem(0) on an empty list selects nothing.
    mSelected = row >= 0 && row < static_cast<int>(mItems.size()) ? row : -1;
    SelectionChanged();
}

OVScribefillListItem OVScribefillWindow::GetSelectedItem() const
{
    if (mSelected < 0 || mSelected >= static_cast<int>(mItems.size()))
        return OVScribefillListItem();
    return mItems[static_cast<std::size_t>(mSelected)];
}

void OVScribefillWindow::SelectByName(const std::string& name)
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].GetName() == name) {
            SelectItem(static_cast<int>(i));
            return;
        }
    SelectItem(0);
}

int OVScribefillWindow::WidthForRows(const std::vector<int>& widths)
{
    // The margin is left out of the comparison.
    int width = 119;
    for (int w : widths)
        if (w > width)
            width = w + 28;
    return width;
}

void OVScribefillWindow::Show(const std::string& /*title*/, const OVGenericPoint<int>& /*anchor*/,
                              const OVGenericRect<int>& /*saved*/)
{
    mVisible = true;
}

void OVScribefillWindow::Hide()
{
    mVisible = false;
}

void OVScribefillWindow::Open(const std::string& title, const OVGenericPoint<int>& anchor,
                              const OVGenericRect<int>& saved, int lineHeight)
{
    // Stored before Show, so that an override of it can already read the new line height and
    // anchor.
    mLineHeight = lineHeight;
    mAnchor = anchor;
    mCaretShown = true;
    OVTextProcessor::GetRegistry().SetProcessingEnabled(false);
    Show(title, anchor, saved);
}

void OVScribefillWindow::Follow(const OVGenericPoint<int>& anchor, int lineHeight, bool caretShown)
{
    // An unchanged anchor and caret state return early, sparing the platform window a needless
    // move.
    if (!IsVisible() ||
        (anchor.mX == mAnchor.mX && anchor.mY == mAnchor.mY && caretShown == mCaretShown))
        return;
    mAnchor = anchor;
    mLineHeight = lineHeight;
    mCaretShown = caretShown;
    MoveTo(anchor, caretShown);
}

void OVScribefillWindow::Close()
{
    Hide();
    // Hide alone does not resume processing, so a list shown by Open must end through Close.
    OVTextProcessor::GetRegistry().SetProcessingEnabled(true);
}

void OVScribefillWindow::Accept()
{
    // The action may hide and refill the list: run a copy.
    if (std::function<void()> accept = mAccept)
        accept();
}

void OVScribefillWindow::SetMaker(std::function<std::unique_ptr<OVScribefillWindow>()> maker)
{
    ScribefillWindowMaker() = std::move(maker);
}

std::unique_ptr<OVScribefillWindow> OVScribefillWindow::Make()
{
    // A maker that returns null falls through to the bare list, so callers get a window either
    // way.
    if (const auto& maker = ScribefillWindowMaker())
        if (std::unique_ptr<OVScribefillWindow> made = maker())
            return made;
    return std::make_unique<OVScribefillWindow>();
}
