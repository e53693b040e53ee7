/*
 * Turns the left-out names into a flagged set for the stream and back, with the narrator second in
 * both directions.
 */
#include "OVVoicePrefs.h"

#include "OVIStream.h"
#include "OVMacRoman.h"
#include "OVOStream.h"
#include "OVSet.h"

OVVoicePrefs::OVVoicePrefs() : OVStreamObject(-1) {}

OVVoicePrefs::~OVVoicePrefs() = default;

void OVVoicePrefs::Read(OVIStream& stream)
{
    OVSet elements;
    stream.ReadObject(elements);
    stream.ReadObject(mNarrator);
    // A member stored with its flag on was never a left-out element.
    for (const OVSetMember& member : elements.GetMembers()) {
        if (!member.mFlag)
            mNarratorElements.insert(member.mName);
    }
}

void OVVoicePrefs::Write(OVOStream& stream)
{
    OVSet elements;
    // Names are upper-cased on the way out, so two that differ only in case end up as one name in
    // the set.
    for (const std::string& name : mNarratorElements)
        elements.SetFlag(OVMacRoman::ToUpper(name), false);
    stream.WriteObject(elements);
    stream.WriteObject(mNarrator);
}
