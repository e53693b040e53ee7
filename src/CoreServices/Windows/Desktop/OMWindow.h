#pragma once

#include "OVWindow.h"

#include <QPointer>
#include <QWidget>

// A window of the program over a Qt top-level widget (the window
// controller). The controller is not owned: the subclass that supplies it
// keeps it. While there is none, or once it is gone, the queries answer empty
// values and the setters do nothing.
class OMWindow : public OVWindow
{
public:
    // No controller yet; the default state is applied, which changes nothing.
    OMWindow();
    explicit OMWindow(QWidget* controller);
    ~OMWindow() override;

    // The window's area inside its border and title bar: what the desktop
    // adds around it is only known once the window is shown, so a frame
    // stored from a shown window comes back the same on a hidden one.
    OVGenericRect<int> GetFrame() const override;
    // Places the window and redisplays it.
    void SetFrame(const OVGenericRect<int>& frame) override;
    void Show() override;
    void Hide() override;
    bool IsVisible() const override;
    // "" without a controller.
    std::string GetTitle() const override;
    OVWindowState GetState() const override;
    // kMinimizedMode when minimised, else kNormalMode.
    std::int32_t GetMode() const override;
    // kMinimizedMode minimises a window that is not minimised yet;
    // kNormalMode restores a minimised one; other modes do nothing.
    void SetMode(std::int32_t mode) override;

    QWidget* GetController() const { return mController; }
    // The controller's top-level window, or null.
    QWidget* GetNSWindow() const;
    // Marks the window as having unsaved changes.
    void SetDocumentEdited(bool edited);
    void SetTitle(const std::string& title);
    // Every view of the window is repainted.
    void SetViewsNeedDisplay();

protected:
    void SetController(QWidget* controller) { mController = controller; }

private:
    QPointer<QWidget> mController;
};
