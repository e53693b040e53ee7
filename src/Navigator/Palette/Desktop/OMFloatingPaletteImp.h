#pragma once

#include "OVFloatingPaletteImp.h"

#include <QObject>

class OVFloatingPalette;
class QWidget;

// A palette's Qt tool window. Closing it with its close button hides the
// owner palette, so the state is saved as the menu command saves it.
class OMFloatingPaletteImp : public QObject, public OVFloatingPaletteImp
{
public:
    // The window is owned from here on.
    OMFloatingPaletteImp(OVFloatingPalette* owner, QWidget* window);
    ~OMFloatingPaletteImp() override;

    bool IsVisible() const override;
    OVGenericRect<int> GetFrame() const override;
    void SetFrame(const OVGenericRect<int>& frame) override;
    OVGenericRect<int> GetNibFrame() const override;
    void Show() override;
    void Hide() override;
    void Activate() override;
    bool IsActive() const override;

    QWidget* GetWindow() const { return mWindow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OVFloatingPalette* mOwner;
    QWidget* mWindow;
    OVGenericRect<int> mNibFrame;
    bool mHiding = false;
};
