#pragma once

#include "OVFontSpec.h"
#include "OVStreamObject.h"
#include "OVWindowState.h"

#include <cstdint>

// How a script's index cards look and how its scene view was last arranged.
// Saved with the script's data bundle; the index-card pane and its view
// controller read and write the fields directly.
class OVIndexCardPrefs : public OVStreamObject
{
public:
    // "Verdana" 9, black on white; two cards across; view mode 0; navigator
    // closed; no window state.
    OVIndexCardPrefs();
    ~OVIndexCardPrefs() override;

    // Without keys: the font (framed), cards across, view mode, a bool kept
    // only for the stored form (written false, dropped on reading), the
    // window state (framed), the navigator flag.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    OVFontSpec mFontSpec;
    std::int32_t mCardsAcross;
    std::int32_t mViewMode;
    bool mOpenNavigator;
    OVWindowState mWindowState;
};
