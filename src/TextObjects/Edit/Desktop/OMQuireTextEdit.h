#pragma once

#include "OVPaintSurface.h"
#include "OVQuireTextEdit.h"

class OMTextViewSurface;
class OVMouseEvent;
class QWidget;

// A small engine edit living in one QWidget, its host: the text draws into a
// back buffer of the host's size, the host copies the buffer when it paints,
// and the host hands its keys and mouse to the edit. The host owns the edit.
class OMQuireTextEdit : public OVQuireTextEdit
{
public:
    // The inset of the text inside the host's frame, each side.
    static constexpr int kTextInset = 3;

    // Arrow and page keys move the caret through the navigation keys.
    explicit OMQuireTextEdit(QWidget* host);
    ~OMQuireTextEdit() override;

    bool IsReady() const override { return true; }
    OVPaintSurface GetPaintSurface() override;
    void PrepareToDraw() override;
    // What the engine drew shows at the host's next paint.
    void FinishDrawing() override;
    // The host's bounds become the field's, and the text is laid out in
    // them.
    void UpdateBounds(const OVGenericRect<int>& bounds) override;
    OVGenericRect<int> GetViewBounds() override;
    // The rectangle inset by kTextInset on every side.
    OVGenericRect<int> ConvertRect(const OVGenericRect<int>& rect) override;
    OVGenericRect<int> GetTextRect(const OVGenericRect<int>& rect) { return ConvertRect(rect); }

    // The caret blinks only while the host's window is the active one and
    // has a focus widget, and only for a while after the host's last key,
    // click, focus or activation (the host wakes it): otherwise the timer
    // sleeps, the caret left shown.
    void DoPeriodicAction() override;
    bool CanBlink() const;

    // Tab and Escape become the edit's messages, arrow and page keys move
    // the caret, a key with Command goes to the menus, any other key is
    // typed. Answers whether the edit took the key.
    bool HandleKeyEvent(const OVKeyEvent& event);
    OVMouseListener* MouseDown(const OVMouseEvent& event) override;
    void MouseUp(const OVMouseEvent& event) override;

    // The buffer is drawn again from the text at the host's next paint.
    void SetNeedsDisplay();
    // The host's paint: the buffer, drawn again from the text (white inside
    // the frame) when something asked for it, copied to the host. The
    // caret's blinks go straight into the buffer.
    void Paint();
    QWidget* GetHost() const { return mHost; }
    // The back buffer, for the host and for tests.
    OMTextViewSurface* GetSurface();

protected:
    OVGraphics CreateGraphics() override;

private:
    QWidget* mHost;
    OVPaintSurface mSurface;
    OMTextViewSurface* mSurfaceImp = nullptr;
    bool mPainting = false;
    bool mStale = true;
};
