#pragma once

#include "OVRangeSpec.h"
#include "OVTextPosition.h"

class OVElement;

// The scene holding a position of a script text: from the Scene Heading
// paragraph at or before it (or the start of the text) to the next Scene
// Heading paragraph (or the end of the text). Trimmed, it is only the scene's
// body, which is what a scene's length is measured on.
class OVSceneRangeSpec : public OVRangeSpec
{
public:
    // trim stops the scene at an end-marker paragraph and drops the white
    // space at its end.
    OVSceneRangeSpec(const OVTextPosition& position, bool trim);
    ~OVSceneRangeSpec() override;

    OVSceneRangeSpec(const OVSceneRangeSpec&) = default;
    OVSceneRangeSpec& operator=(const OVSceneRangeSpec&) = default;

    // The accessor must be a script text (OVSPText); any other text is an
    // internal error.
    OVGenericRange<int> GetRange(const OVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<OVRangeSpec> CreateNew() const override;
    void CopyTo(OVRangeSpec& target) const override;

private:
    OVTextPosition mScenePosition;
    bool mTrim;
};

// A user-defined element that closes the measured part of a scene ("End of
// Scene", "End of Act", "End of cold Opening", in any letter case); a
// standard element never does, whatever its name.
bool IsSceneEndMarker(const OVElement* element);
