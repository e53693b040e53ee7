#pragma once

#include "OVMouseListener.h"
#include "OVParagraphDesc.h"

#include <memory>

class OVRuler;
class OVRulerMarginMarker;

// Follows the drag of one indent marker, shared by every ruler: a copy
// follows the mouse within the marker's limits; on release the paragraph
// takes the new indent as one undo step.
class OVMarginMarkerDragger : public OVMouseListener
{
public:
    static constexpr int kIndentAction = 17;

    static OVMarginMarkerDragger& Instance();

    // Points the dragger at the marker; with a companion (the first-line
    // marker, for the left marker's box) both move together.
    OVMouseListener* Track(OVRulerMarginMarker* marker, OVRulerMarginMarker* companion);
    OVMouseListener* MouseDown(const OVMouseEvent& event) override;
    void MouseDragged(const OVMouseEvent& event) override;
    void MouseUp(const OVMouseEvent& event) override;
    void Forget(const OVRuler* ruler);

    bool IsTogether() const { return mTogether; }
    OVRulerMarginMarker* GetCopy() const { return mCopy.get(); }

private:
    OVMarginMarkerDragger() = default;
    // Where the marker may go, from the paragraph as it was at the start.
    double ApplyKindLimit(double inches) const;
    void Finish();

    std::unique_ptr<OVRulerMarginMarker> mCopy;
    std::unique_ptr<OVRulerMarginMarker> mCompanionCopy;
    OVRulerMarginMarker* mMarker = nullptr;
    OVRulerMarginMarker* mCompanion = nullptr;
    OVParagraphDesc mSpec;
    bool mTogether = false;
};
