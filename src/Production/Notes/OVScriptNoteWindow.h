#pragma once

#include "OVEmbeddedTextWindow.h"

#include <functional>
#include <memory>
#include <optional>

class OVAutoSpellChecker;

// The cross-platform half of the window that edits an omitted scene's
// text: where it opens, the copy of the object's text it edits (in the
// application's default font when empty), and its spell checking. The
// platform half shows it.
class OVScriptNoteWindow : public OVEmbeddedTextWindow
{
public:
    // The frame of a tool window while it shows on the screen; nothing
    // while it is hidden.
    using PaletteFrameSource = std::function<std::optional<OVGenericRect<int>>()>;

    // The size of the window of an object that has no frame of its own yet.
    static constexpr int kDefaultWidth = 300;
    static constexpr int kDefaultHeight = 200;
    // The default frame's distance to the right of the anchor.
    static constexpr int kAnchorOffset = 20;

    OVScriptNoteWindow();
    ~OVScriptNoteWindow() override;

    // Opens at the object's stored frame, or at the default frame beside
    // the anchor when the stored one is empty or lies over a tool window.
    void Open(OVScriptNoteMgr* owner, const std::shared_ptr<OVEmbeddedTextRef>& object,
              const OVGenericRect<int>& anchor) override;
    std::shared_ptr<OVQuireText> GetText() const override { return mText; }
    std::shared_ptr<OVEmbeddedTextRef> GetObject() const override { return mObject; }
    OVScriptNoteMgr* GetOwner() const { return mOwner; }
    const std::shared_ptr<OVAutoSpellChecker>& GetSpellChecker() const { return mSpellChecker; }

    // The frame meets the visible navigator (touching edges do not count);
    // the platform half adds its own tool windows.
    virtual bool OverlapsPalette(const OVGenericRect<int>& frame) const;

    // Where the navigator reports its window; installed by the navigator.
    static void SetNavigatorFrameSource(PaletteFrameSource source);
    // Whether the frame meets the frame the source reports, if any.
    static bool Overlaps(const PaletteFrameSource& source, const OVGenericRect<int>& frame);

protected:
    // The checker of the editing text, marking misspellings as they are
    // typed. The spelling services live with the platform half.
    virtual std::shared_ptr<OVAutoSpellChecker>
    CreateSpellChecker(const std::shared_ptr<OVQuireText>& text) = 0;

private:
    OVScriptNoteMgr* mOwner;
    std::shared_ptr<OVEmbeddedTextRef> mObject;
    std::shared_ptr<OVAutoSpellChecker> mSpellChecker;
    std::shared_ptr<OVQuireText> mText;
};
