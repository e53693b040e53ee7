#pragma once

#include <string>

// One character of a cast list: the name, the arc beat (what the character
// goes through in the scene) and whether the character speaks there (found
// as a Character paragraph) or was added by the user.
class OVCastMember
{
public:
    OVCastMember(const std::string& name, const std::string& arcBeat, bool speaking);

    const std::string& GetName() const { return mName; }
    const std::string& GetArcBeat() const { return mArcBeat; }
    void SetArcBeat(const std::string& arcBeat) { mArcBeat = arcBeat; }
    bool IsSpeaking() const { return mSpeaking; }
    void SetSpeaking(bool speaking) { mSpeaking = speaking; }

    // By name only, in byte order.
    bool operator<(const OVCastMember& other) const { return mName.compare(other.mName) < 0; }

private:
    std::string mName;
    std::string mArcBeat;
    bool mSpeaking;
};
