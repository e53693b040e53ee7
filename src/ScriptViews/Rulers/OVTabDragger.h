#pragma once

#include "OVMouseListener.h"

#include <memory>

class OVRuler;
class OVRulerTab;

// Follows the drag of one tab, shared by every ruler: a copy follows the
// mouse while the tab stays pale at its place; on release the stop is
// added, moved or (dragged above or below the ruler) removed as one undo
// step.
class OVTabDragger : public OVMouseListener
{
public:
    // Undo steps of the three outcomes.
    static constexpr int kNewTabAction = 23;
    static constexpr int kRemoveTabAction = 24;
    static constexpr int kMoveTabAction = 25;

    static OVTabDragger& Instance();

    // Points the dragger at the tab; answers the dragger.
    OVMouseListener* Track(OVRulerTab* tab);
    OVMouseListener* MouseDown(const OVMouseEvent& event) override;
    void MouseDragged(const OVMouseEvent& event) override;
    void MouseUp(const OVMouseEvent& event) override;
    // Drops a drag on a ruler that goes away.
    void Forget(const OVRuler* ruler);

    OVRulerTab* GetTab() const { return mTab; }
    OVRulerTab* GetCopy() const { return mCopy.get(); }

private:
    OVTabDragger() = default;

    std::unique_ptr<OVRulerTab> mCopy;
    OVRulerTab* mTab = nullptr;
};
