#pragma once

#include "OVScriptNoteWindow.h"

#include <QPointer>

class OMScriptNoteWindowController;

// An omitted scene's window on Qt: a resizable top-level window, centred on
// the screen, titled for omitted scenes, over the window's own text with
// its misspellings marked. Besides the navigator it keeps clear of the
// find panel and the format assistant.
class OMScriptNoteWindow : public OVScriptNoteWindow
{
public:
    OMScriptNoteWindow();
    ~OMScriptNoteWindow() override;

    void Open(OVScriptNoteMgr* owner, const std::shared_ptr<OVEmbeddedTextRef>& object,
              const OVGenericRect<int>& anchor) override;
    // Takes the window off the screen; its widget goes at the next turn
    // of the event loop.
    void Close() override;
    OVGenericRect<int> GetFrame() const override;
    // The size is taken; the window is then centred on its screen.
    void SetFrame(const OVGenericRect<int>& frame) override;
    bool OverlapsPalette(const OVGenericRect<int>& frame) const override;

    // Null once closed.
    OMScriptNoteWindowController* GetController() const;

    // Where the find panel and the format assistant report their windows.
    static void SetFindPanelFrameSource(PaletteFrameSource source);
    static void SetFormatAssistantFrameSource(PaletteFrameSource source);

protected:
    std::shared_ptr<OVAutoSpellChecker>
    CreateSpellChecker(const std::shared_ptr<OVQuireText>& text) override;

private:
    QPointer<OMScriptNoteWindowController> mController;
};
