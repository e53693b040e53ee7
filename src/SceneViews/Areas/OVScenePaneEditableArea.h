#pragma once

#include "OVFontSpec.h"
#include "OVGenericPoint.h"
#include "OVPeriodicAction.h"
#include "OVScenePaneArea.h"

#include <memory>

class OVPeriodicActionInvoker;
class OVQuireTextEdit;

// A field edited through the pane's engine-based edit: the edit is laid
// over the field with its text and font, the caret where the user clicked,
// and a changed text is written back when the edit ends.
class OVScenePaneEditableArea : public OVScenePaneArea, public OVPeriodicAction
{
public:
    OVScenePaneEditableArea(OVScenePane* pane, int sceneIndex, const OVGenericPoint<int>& click,
                            const OVFontSpec& font);
    ~OVScenePaneEditableArea() override;

    void Activate() override;
    // The edit comes up once the platform's double-click interval has
    // passed, so that a double click is not taken for the start of typing.
    void StartDelayedActivation() override;
    int GetEditState() const override;
    void Relayout() override;
    void Deactivate() override;
    void Commit() override;
    void AdjustRect(OVGenericRect<int>& rect) const override;

    // The delayed activation: only a pane with the focus shows the edit.
    void DoPeriodicAction() override;
    virtual bool IsMultiLine() const = 0;
    // 0 heading, 1 summary, 3 title.
    virtual int GetFieldKind() const = 0;
    // What the edit holds, as it would be stored.
    virtual std::string GetEditedText() const;

    const OVFontSpec& GetFont() const { return mFont; }
    // The delayed activation's period in milliseconds: the double-click
    // interval, counted in 100-microsecond units, divided by 10.
    static int DelayedActivationPeriod();
    bool IsActivationPending() const { return mActivationTimer != nullptr; }

protected:
    // The pane's edit when it is an engine-based one; else null.
    OVQuireTextEdit* GetEdit() const;

private:
    std::unique_ptr<OVPeriodicActionInvoker> mActivationTimer;
    OVGenericPoint<int> mClickPoint;
    OVFontSpec mFont;
};
