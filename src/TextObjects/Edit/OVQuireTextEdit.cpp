/*
 * Runs a small rich-text field over an engine text that it owns. Text set from outside has its
 * addresses cut out and put back as links, while typed keys pass through TypeKey, which spreads
 * one font over the whole text and then reports the change. SetBounds wraps the text to the
 * converted bounds and gives it the host's surface, so line mode and text should be in place
 * before it runs. Activate and Deactivate connect and disconnect the field as the text's display.
 */
#include "OVQuireTextEdit.h"

#include "OVApp.h"
#include "OVApplicationLauncher.h"
#include "OVCaretHider.h"
#include "OVColor.h"
#include "OVCommand.h"
#include "OVCommandUIObject.h"
#include "OVCoreStrings.h"
#include "OVFontDesc.h"
#include "OVGenericMessage.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyHandler.h"
#include "OVKeyHandlerFactory.h"
#include "OVPasteCommand.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireCmdHandler.h"
#include "OVQuireMouseListener.h"
#include "OVQuireText.h"
#include "OVStringResourceMgr.h"
#include "OVTabKeyMessage.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "OVTextPaneCommandFactory.h"
#include "OVUndoCmdHandler.h"
#include "OVWordRangeSpec.h"
#include "QuireLinks.h"
#include "QuireSelection.h"
#include "WebAddressScan.h"

#include <algorithm>

namespace {

constexpr int kPasteCommandId = 14;

} // namespace

OVQuireTextEdit::OVQuireTextEdit(int tag)
    : mText(std::make_unique<OVQuireText>(nullptr, nullptr)), mMultiLine(true),
      mCmdHandler(nullptr), mTag(tag)
{
    // The listener and the command handler are both given the text as a raw pointer, so the text
    // has to exist before either is made.
    SetMouseListener(std::make_shared<OVQuireMouseListener>(mText.get()));
    mCmdHandler = std::make_unique<OVQuireCmdHandler>(mText.get());
}

OVQuireTextEdit::~OVQuireTextEdit()
{
    // The text must not call back into a field that is half gone.
    mText->SetDisplay(nullptr);
    mText.reset();
    mCmdHandler.reset();
}

// ---- The text ----

std::string OVQuireTextEdit::GetText() const
{
    return mText->GetText(kDocumentRangeSpec, false, true);
}

void OVQuireTextEdit::SetText(const std::string& text)
{
    quire_document_ref document = mText->GetQuireRef();
    // The old links go while they still hold their text: one whose text a
    // deletion empties at the end of the text would stay behind as an empty
    // record that no offset reaches.
    const std::int32_t length = mText->GetLength();
    // The inner loop repeats until no source link is left at the offset, so links that share an
    // offset all go.
    for (std::int32_t offset = 0; offset < length; ++offset)
        while (quire_is_source_link_at(document, offset))
            quire_delete_link(document, quire_link_table::source, offset, false);

    // The scan edits the string it is given, so it works on a copy, which ends up as the text
    // without its addresses.
    std::string rest = text;
    const std::vector<OVWebAddress> addresses = CutWebAddresses(rest);
    mText->ReplaceText(rest, kDocumentRangeSpec, false, false);
    mText->Select(kDocumentStartSpec, false);

    // Each address goes back where it was cut, as the link's own text; the
    // last cut first, so that every position is right when its turn comes.
    for (auto it = addresses.rbegin(); it != addresses.rend(); ++it) {
        const std::int32_t range[2] = {it->mPosition, it->mPosition};
        const std::string target = WebAddressTarget(it->mAddress);
        quire_new_source_link(document, range, target.c_str(), it->mAddress.c_str(), &LinkProc, 0,
                              0, 0, false);
    }
}

OVTextInterface* OVQuireTextEdit::GetTextInterface()
{
    return mText.get();
}

OVScrollable* OVQuireTextEdit::GetScrollable()
{
    return mText.get();
}

void OVQuireTextEdit::ScrollToSelection()
{
    mText->ScrollToSelection();
}

void OVQuireTextEdit::ClickAt(const OVGenericPoint<int>& point)
{
    mText->ClickAt(point);
}

bool OVQuireTextEdit::IsMultiLine() const
{
    return mMultiLine;
}

OVQuireText* OVQuireTextEdit::GetQuireText() const
{
    return mText.get();
}

void OVQuireTextEdit::Setup(const OVGenericRect<int>& bounds, const std::string& text,
                            bool multiLine)
{
    // The layout reads the line mode and, for a single line, measures the text, so both are set
    // before the bounds.
    mMultiLine = multiLine;
    SetText(text);
    UpdateBounds(bounds);
}

OVGenericRange<int> OVQuireTextEdit::GetSelection() const
{
    return mText->GetSelection();
}

void OVQuireTextEdit::Select(const OVRangeSpec& range, bool show)
{
    mText->Select(range, show);
}

// ---- Focus and messages ----

void OVQuireTextEdit::Activate()
{
    mText->SetActive(true);
    mText->SetDisplay(this);
}

void OVQuireTextEdit::Deactivate()
{
    mText->SetDisplay(nullptr);
    mText->SetActive(false);
}

void OVQuireTextEdit::SendLoseFocus()
{
    Dispatch(OVGenericMessage(kLoseFocusMessage));
}

void OVQuireTextEdit::SendEscape()
{
    Dispatch(OVGenericMessage(kEscapeKeyMessage));
}

void OVQuireTextEdit::SendTabKey(bool shift)
{
    Dispatch(OVTabKeyMessage(shift));
}

// ---- Keys and mouse ----

void OVQuireTextEdit::HandleNavigationKey(const OVKeyEvent& event)
{
    OVKeyHandlerFactory* factory = GetKeyHandlerFactory();
    if (factory == nullptr)
        return;
    // The handler lives for this one key. The factory may answer null, and then the key moves
    // nothing.
    const std::unique_ptr<OVKeyHandler> handler(factory->CreateKeyHandler(this, event));
    if (handler)
        handler->HandleKey();
}

void OVQuireTextEdit::TypeKey(const OVKey& key)
{
    // Refused before anything else happens, so the host gets no "Edit Modified" for it.
    if (!mMultiLine && key.IsEqual(OVKey(OVKey::kEnterKey)))
        return;

    OVKeyEvent event(key);
    // What the text looked like before the key is the field's font: pasted
    // or typed styling never stays. Where the text was already mixed, the
    // first character's attributes stand for the whole.
    OVFontDesc font = mText->GetFontDesc(kDocumentRangeSpec);
    font.SetAllValid(true);
    mText->KeyDown(event);
    // Applied after the key, so that the characters it brought in take the field's font too.
    mText->ApplyFontDesc(font, kDocumentRangeSpec, 0);

    if (!mMultiLine) {
        // The wrap only grows here. If it is 1000 and the text becomes 1040 wide, it goes to 1040
        // and stays there when the text shrinks to 900; the next LayOutForBounds brings it back to
        // 1000.
        const int width = MeasureTextWidth(font);
        OVGenericRect<int> wrap = mText->GetWrapRect();
        if (wrap.mWidth < width) {
            wrap.mWidth = width;
            mText->SetWrapRect(wrap);
        }
    }
    Dispatch(OVGenericMessage(kEditModifiedMessage));
}

void OVQuireTextEdit::SelectWordAtPoint(const OVGenericPoint<int>& point)
{
    // The point becomes an insertion point at its offset, which the word range then widens to the
    // word around it.
    const std::int32_t offset = mText->GetOffsetAtViewPoint(point);
    const OVWordRangeSpec word(OVRangeSpec(offset, offset), false);
    mText->Select(OVRangeSpec(mText->GetRange(word)), true);
}

// ---- Drawing and layout ----

void OVQuireTextEdit::Draw(OVGraphics& graphics, bool active)
{
    const OVGenericRect<int> bounds = GetViewBounds();
    {
        // The inner block ends the hider's life before the bevel is drawn, so the caret is hidden
        // only while the fill and the text are drawn.
        OVCaretHider hider(*mText);
        if (active) {
            graphics.FillRect(bounds, OVColor::White());
            mText->Draw(graphics);
        }
    }
    graphics.DrawBevel(bounds, active);
}

void OVQuireTextEdit::SetBounds(const OVGenericRect<int>& bounds)
{
    OVTextLocker locker(mText.get(), false);
    SetFrame(bounds);
    LayOutForBounds(bounds);
    // Scrolling comes last because the place of the selection depends on the new wrap; the lock is
    // held until it is done.
    ScrollToSelection();
}

void OVQuireTextEdit::SetFrame(const OVGenericRect<int>&) {}

OVGraphics OVQuireTextEdit::CreateGraphics()
{
    return mText->GetGraphics();
}

void OVQuireTextEdit::LayOutForBounds(const OVGenericRect<int>& bounds)
{
    // For a single line the width from the bounds is replaced below: a text 400 wide wraps at
    // 1000, one 1300 wide at 1300.
    OVGenericRect<int> rect = ConvertRect(bounds);
    // A single line scrolls sideways rather than wrapping.
    if (!mMultiLine)
        rect.mWidth = std::max(MeasureTextWidth(mText->GetFontDesc(kDocumentRangeSpec)),
                               kMinimumSingleLineWidth);
    mText->SetWrapRect(rect);
    // Fetched again at each layout, because a host view may replace its surface when its size
    // changes.
    mText->SetPaintSurface(GetPaintSurface(), 1);
    mText->PostNotification(kCheckMaxScrollNotification);
}

int OVQuireTextEdit::MeasureTextWidth(const OVFontSpec& spec)
{
    return CreateGraphics().MeasureText(GetText(), spec).mWidth;
}

// ---- Commands ----

void OVQuireTextEdit::Paste()
{
    mCmdHandler->PasteText();
    ScrollToSelection();
}

bool OVQuireTextEdit::ExecuteCommand(int commandId)
{
    if (commandId == kPasteCommandId) {
        Paste();
        return true;
    }
    OVTextPaneCommandFactory factory;
    return factory.CreateCommand(commandId, this).Execute();
}

bool OVQuireTextEdit::ValidateCommand(OVCommandUIObject& item)
{
    const int id = item.GetTag();
    if (id == OVUndoCmdHandler::kUndoCommandId || id == OVUndoCmdHandler::kRedoCommandId) {
        item.SetEnabled(false);
        // The "nothing to undo" titles are also set when there is no application object to ask.
        const OVApp* app = OVApp::GetApp();
        if (app == nullptr || !app->KeepsCommandTitles())
            item.SetText(GetResourceString(id == OVUndoCmdHandler::kUndoCommandId
                                               ? kCoreUndoNothingStr
                                               : kCoreRedoNothingStr));
        return true;
    }
    // Paste is validated here like the other pane commands, although ExecuteCommand runs it
    // without the factory.
    OVTextPaneCommandFactory factory;
    return factory.CreateCommand(id, this).UpdateUI(item);
}

void OVQuireTextEdit::SetFont(const OVFontSpec& spec)
{
    // Fields show their text at its own size.
    constexpr double kSizeFactor = 1.0;
    OVFontDesc desc(spec);
    // The cast drops any fraction of the scaled size.
    desc.SetSize(static_cast<std::int32_t>(spec.GetSize() * kSizeFactor));
    mText->SetFontDesc(desc, kDocumentRangeSpec, true, true);
}

// ---- Links ----

void OVQuireTextEdit::LinkProc(quire_document_ref document, quire_link* link, std::int16_t verb,
                               std::int32_t, const char* name)
{
    if (verb != kQuireLinkMouseUp || link == nullptr || name == nullptr)
        return;
    // Only a plain click opens: a drag or a selection made over the link
    // leaves no caret strictly inside it.
    if (quire_get_selection_count(document) != 0)
        return;
    // The selection is known to be empty here, so low alone is the caret.
    std::int32_t low = 0;
    std::int32_t high = 0;
    quire_get_selection(document, &low, &high);
    // For a link from 5 to 12, a caret at 6 to 11 opens it. At 5 or 12 the click only places the
    // caret, so the writer can still type at either edge.
    if (low <= link->start || low >= link->end)
        return;
    // Without a launcher the click does nothing more than place the caret.
    if (OVApplicationLauncher* launcher = OVApplicationLauncher::Instance())
        launcher->OpenURL(name);
}
