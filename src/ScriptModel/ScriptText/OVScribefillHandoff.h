#pragma once

class OVSPText;
class OVTextKeyEvent;
class OVTextMouseEvent;

// Where a script text hands keys, clicks and drawing to the completion
// pop-up of the typing aids. They live above the script model and install
// their handoff at start-up; without one the text types as if the pop-up
// were never shown.
class OVScribefillHandoff
{
public:
    OVScribefillHandoff() = default;
    OVScribefillHandoff(const OVScribefillHandoff&) = delete;
    OVScribefillHandoff& operator=(const OVScribefillHandoff&) = delete;
    virtual ~OVScribefillHandoff();

    // Answers whether the pop-up took the key before the script did.
    virtual bool PreviewKey(const OVTextKeyEvent& event) = 0;
    // After a key the text handled, in a paragraph with an element.
    virtual void DidHandleKey(const OVTextKeyEvent& event) = 0;
    // A new paragraph was opened by Return: offer completions at the caret.
    virtual void BeginSessionAtCaret(OVSPText& text) = 0;
    virtual void BeginSessionForClick(const OVTextMouseEvent& event) = 0;
    // The text has drawn; the pop-up draws over it.
    virtual void Redraw(OVSPText& text) = 0;

    // The installer keeps owning it; null removes it.
    static void Install(OVScribefillHandoff* handoff);
    static OVScribefillHandoff* GetInstalled();
};
