/*
 * Stores the three values given for a cast list entry as they come.
 */
#include "OVCastMember.h"

OVCastMember::OVCastMember(const std::string& name, const std::string& arcBeat, bool speaking)
    : mName(name), mArcBeat(arcBeat), mSpeaking(speaking)
{}
