#pragma once

#include "OMCoreProgressor.h"
#include "OMWindow.h"
#include "OVGenericRect.h"
#include "OVSubject.h"

#include <memory>

class OMDocument;
class OMSplitView;
class OMView;
class OVDisplayPane;
class OVMultiPageText;
class OVQuireDocument;
class OVTextDisplay;

// The window of a document on Qt: the window over its controller widget,
// paired with the document it shows. It is the sender of "document window
// activated" and "document window deactivated". Subclasses answer which
// pane, text view and text the window shows.
class OMDocumentWindow : public OMWindow, public OMCoreProgressor, public OVSubject
{
public:
    static constexpr const char* kActivatedNotification = "document window activated";
    static constexpr const char* kDeactivatedNotification = "document window deactivated";

    // The controller is the window's top-level widget; it is not owned
    // here (the subclass that makes it keeps it).
    OMDocumentWindow(QWidget* controller, OMDocument* document);
    // Posts "document window deactivated" with the window as sender.
    ~OMDocumentWindow() override;

    // Clipped to the usable area of the screen that best fits the frame.
    void SetFrame(const OVGenericRect<int>& frame) override;
    void SetFrameUnclipped(const OVGenericRect<int>& frame);

    // The document's cross-platform document when it is a text document;
    // null otherwise.
    virtual OVQuireDocument* GetQuireDocument();
    // The display pane of the window's text view, or null.
    virtual OVDisplayPane* GetDisplayPane() = 0;
    virtual OVTextDisplay* GetTextDisplay() = 0;
    virtual OMView* GetTextView() = 0;
    virtual OVMultiPageText* GetMultiPageText() = 0;
    virtual std::shared_ptr<OVMultiPageText> GetQuireText() = 0;
    // The split view of a script window; null for every other window.
    virtual OMSplitView* GetSplitView();
    // Whether the window shows a rich text in its one pane; false here.
    virtual bool IsRichTextWindow() const;

    // Post "document window activated" or "document window deactivated"
    // with the window as sender, as the controller does when its window
    // becomes or stops being the active one.
    void PostActivated();
    void PostDeactivated();
    // Whether the active window is a floating tool window (the Find/Replace
    // window, say): it works on the document window under it, so a document
    // window that loses the focus to it stays the front one.
    static bool IsFloatingPanelActive();
    // Whether the active window belongs to this window (a sheet, a message
    // box or a dialog made over it, or an alert of the whole program): the
    // window stays the writer's document meanwhile, so the navigator and
    // the palettes keep showing it.
    static bool IsOwnedWindowActive(const QWidget* documentWindow);

    // The document this window shows; null for none.
    OMDocument* GetDocument() const { return mDocument; }

    // Set by the controller once its window is closing; the display manager
    // no longer reports a closing window.
    bool IsClosing() const { return mClosing; }
    void SetClosing(bool closing) { mClosing = closing; }

    // The window's sender pointer in notifications: its subject part.
    const void* GetSender() const
    {
        return static_cast<const void*>(static_cast<const OVSubject*>(this));
    }
    // The living document window whose sender pointer this is, or null: a
    // notification's sender may be any object, or a window being destroyed.
    static OMDocumentWindow* FromSender(const void* sender);
    // Whether the window still lives.
    static bool IsLive(const OMDocumentWindow* window);

private:
    OMDocument* mDocument;
    bool mClosing = false;
};
