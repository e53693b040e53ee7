#pragma once

#include "OVGenericRect.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QObject;

// A top-level window for the cross-platform code: made from a nib (or by the
// creator's own builder) at construction, then shown, hidden, moved and
// filled by control tag. Frames are (x, y, width, height) with y growing
// downwards, outer frame included. A named window comes back where the user
// left it: its frame is kept in the preferences under "<nib name> Window
// Frame" whenever a shown window is hidden, closed or deleted.
class OMNSWindow
{
public:
    using ControllerMaker = std::function<std::unique_ptr<QWidget>()>;

    // The window comes from the maker when there is one, else from the nib
    // of that name (OMNibRegistry); without either it is a plain empty
    // window. Its object name is the nib name. The frame kept under the name
    // replaces the nib's.
    explicit OMNSWindow(const std::string& nibName, ControllerMaker maker = {});
    // Keeps the frame of a shown window, then closes and deletes the window,
    // without WindowWillClose.
    virtual ~OMNSWindow();

    OMNSWindow(const OMNSWindow&) = delete;
    OMNSWindow& operator=(const OMNSWindow&) = delete;

    // The window is about to close, by the user or by Close. Nothing here.
    virtual void WindowWillClose();

    QWidget* GetController() const { return mController.get(); }
    // The top-level window of the controller.
    QWidget* GetWindow() const;

    // The frame the window had when it was made, before the kept one.
    OVGenericRect<int> GetInitialFrame() const { return mInitialFrame; }
    OVGenericRect<int> GetFrame() const;
    void SetFrame(const OVGenericRect<int>& frame);

    bool IsVisible() const;
    // Whether this is the active window.
    bool IsKey() const;
    void MakeKey();
    // Shows the window and, unless it already is, makes it the active one.
    void Show();
    void Hide();
    void Close();

    // Controls carry their tag in the int property kTagProperty. The window
    // itself counts; null when no control has the tag.
    static constexpr const char* kTagProperty = "tag";
    static void SetViewTag(QWidget* view, int tag);
    QWidget* GetViewWithTag(int tag) const;
    // The calls on a tag no control has do nothing (the text is empty).
    void EnableControl(int tag, bool enable);
    void SetControlText(int tag, const std::string& text);
    std::string GetControlText(int tag) const;

    // The preference key of the kept frame; empty for a window without name.
    std::string GetFrameKey() const;
    // Keeps the current frame under the key.
    void SaveFrame() const;

private:
    void RestoreFrame();

    std::string mNibName;
    std::unique_ptr<QWidget> mController;
    std::unique_ptr<QObject> mCloseWatcher;
    OVGenericRect<int> mInitialFrame;
};
