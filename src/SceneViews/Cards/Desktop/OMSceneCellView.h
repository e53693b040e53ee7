#pragma once

#include "OMGridViewCell.h"
#include "OVScene.h"

class OMScenePaneViewController;

// The base of the scene cells: the scene shown, the pane's view mode, the
// drop-indicator side, the scene colour behind the content, and the
// selection frame drawn inside the content.
class OMSceneCellView : public OMGridViewCell
{
public:
    OMSceneCellView(const QString& identifier, OMScenePaneViewController* controller);
    ~OMSceneCellView() override;

    const OVScene& GetScene() const { return mScene; }
    // Stores the scene and fills the fields; the base only stores it.
    virtual void SetScene(const OVScene& scene);
    int GetDisplayMode() const { return mDisplayMode; }
    void SetDisplayMode(int mode) { mDisplayMode = mode; }
    // 0 none, 1 top, 2 bottom, 3 left, 4 right.
    int GetDropIndicatorSide() const { return mDropIndicatorSide; }
    void SetDropIndicatorSide(int side);

    // The bounds inset by 5 on every side.
    QRect ContentBounds() const override;
    OMScenePaneViewController* GetController() const { return mController; }

    // A field was typed in: "Doc Modified" from the script's text.
    void SetDocumentModified();

protected:
    void DrawSceneColor(QPainter& painter, const QRect& rect) const;
    void DrawDropIndicator(QPainter& painter) const;
    // The frame inside the content bounds, clear of its edge.
    void DrawCellSelection(QPainter& painter) const;

private:
    OMScenePaneViewController* mController;
    OVScene mScene;
    int mDisplayMode = 3;
    int mDropIndicatorSide = 0;
};
