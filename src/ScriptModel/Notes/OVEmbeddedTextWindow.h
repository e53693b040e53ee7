#pragma once

#include "OVGenericRect.h"

#include <memory>

class OVEmbeddedTextRef;
class OVQuireText;
class OVScriptNoteMgr;

// A small window that edits a copy of the text an embedded object carries
// in the script text (an omitted scene's). The note manager opens it, keeps
// at most one per script and writes the copy and the frame back into the
// object; the production features make it through the installed
// OVScriptNoteWindowFactory.
class OVEmbeddedTextWindow
{
public:
    OVEmbeddedTextWindow() = default;
    OVEmbeddedTextWindow(const OVEmbeddedTextWindow&) = delete;
    OVEmbeddedTextWindow& operator=(const OVEmbeddedTextWindow&) = delete;
    virtual ~OVEmbeddedTextWindow();

    // Shows a copy of the object's text near the anchor (screen
    // coordinates); the window shares the object from now on.
    virtual void Open(OVScriptNoteMgr* owner, const std::shared_ptr<OVEmbeddedTextRef>& object,
                      const OVGenericRect<int>& anchor) = 0;
    // The window's own editing text.
    virtual std::shared_ptr<OVQuireText> GetText() const = 0;
    // The object being edited; null before Open.
    virtual std::shared_ptr<OVEmbeddedTextRef> GetObject() const = 0;
    // Takes the window off the screen; the owner then forgets it.
    virtual void Close() = 0;
    // The frame in screen coordinates.
    virtual OVGenericRect<int> GetFrame() const = 0;
    virtual void SetFrame(const OVGenericRect<int>& frame) = 0;
};
