#pragma once

#include "OVView.h"

#include <QPointer>
#include <QWidget>

// One pane of a document window on Qt: it owns one view controller (the
// widget that holds the pane's views) and lets windows and the split view
// treat every pane alike. Destroying it takes the controller out of its
// parent and deletes it.
class OMView : public OVView
{
public:
    // Takes the controller; null makes a pane that shows nothing.
    explicit OMView(QWidget* controller);
    ~OMView() override;

    // Repaints the native view.
    void Refresh() override;
    // The widget that takes the keyboard focus; the controller here.
    virtual QWidget* GetNativeView() const;
    // Gives the native view the keyboard focus; once it has it, posts
    // "Pane Activated" with the display pane as sender. Answers whether the
    // view has the focus.
    virtual bool Activate();
    // Before a second pane is made from this one. Nothing here.
    virtual void PrepareForSplit();
    // Nothing here.
    virtual void ShowRuler(bool show);
    // The native view has its window's keyboard focus.
    virtual bool IsActive() const;
    // Before the pane is replaced by another. Nothing here.
    virtual void EndEditing(OMView* pane);
    // A new second pane takes over what the first one showed. Nothing here.
    virtual void CopyStateFrom(OMView* pane);
    // The split view's layout changed around the pane. Nothing here.
    virtual void LayoutChanged();

    // Hides the controller (a pane of a closed half of a split view).
    void Hide();
    // The controller has not been hidden; false without one.
    bool IsVisible() const;

    // The view controller; null once it is gone.
    QWidget* GetController() const { return mController; }

private:
    QPointer<QWidget> mController;
};
