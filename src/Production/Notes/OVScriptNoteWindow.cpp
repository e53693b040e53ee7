/*
 * Keeps the editing state of a note window: its owner, the object being edited, a separate copy of
 * that object's text and the checker for that copy. Open settles the frame, then the text, then
 * the checker. The navigator's frame comes from one callback shared by all windows and asked
 * afresh at each overlap test.
 */
#include "OVScriptNoteWindow.h"

#include "OVApp.h"
#include "OVAutoSpellChecker.h"
#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedTextRef.h"
#include "OVFontDesc.h"
#include "OVQuireText.h"

#include <utility>

namespace {

OVScriptNoteWindow::PaletteFrameSource& NoteWindowNavigatorFrame()
{
    static OVScriptNoteWindow::PaletteFrameSource source;
    return source;
}

} // namespace

OVScriptNoteWindow::OVScriptNoteWindow()
    : mOwner(nullptr), mText(std::make_shared<OVQuireText>(nullptr, nullptr))
{}

// Members are destroyed in reverse order of declaration, so mText would otherwise go before
// mSpellChecker.
OVScriptNoteWindow::~OVScriptNoteWindow()
{
    // The checker watches the text: it goes first.
    mSpellChecker.reset();
}

void OVScriptNoteWindow::Open(OVScriptNoteMgr* owner,
                              const std::shared_ptr<OVEmbeddedTextRef>& object,
                              const OVGenericRect<int>& anchor)
{
    mOwner = owner;
    mObject = object;
    OVGenericRect<int> frame = object->GetRect();
    // Without a usable stored frame, an anchor at (100, 40) gives a 300 by 200 frame at (120, 40),
    // which is not tested for overlap again.
    if (frame.mWidth < 1 || frame.mHeight < 1 || OverlapsPalette(frame))
        frame =
            OVGenericRect<int>(anchor.mX + kAnchorOffset, anchor.mY, kDefaultWidth, kDefaultHeight);
    SetFrame(frame);

    if (const OVQuireText* source = object->GetQuireText())
        mText->CopyFrom(*source);
    // Covers both a missing source text and an empty one.
    if (mText->GetTextLength() == 0)
        if (const OVApp* app = OVApp::GetApp())
            mText->SetFontDesc(OVFontDesc::MakeFont(app->GetDefaultFontName()),
                               OVDocumentRangeSpec(), true, false);
    mSpellChecker = CreateSpellChecker(mText);
}

bool OVScriptNoteWindow::OverlapsPalette(const OVGenericRect<int>& frame) const
{
    return Overlaps(NoteWindowNavigatorFrame(), frame);
}

void OVScriptNoteWindow::SetNavigatorFrameSource(PaletteFrameSource source)
{
    NoteWindowNavigatorFrame() = std::move(source);
}

bool OVScriptNoteWindow::Overlaps(const PaletteFrameSource& source, const OVGenericRect<int>& frame)
{
    if (!source)
        return false;
    const std::optional<OVGenericRect<int>> palette = source();
    return palette && palette->Intersects(frame);
}
