/*
 * Sets the default card layout and streams it as a bare sequence of values, so Read and Write must
 * keep the same order and types.
 */
#include "OVIndexCardPrefs.h"

#include "OVColor.h"
#include "OVIStream.h"
#include "OVOStream.h"

OVIndexCardPrefs::OVIndexCardPrefs()
    : OVStreamObject(-1), mFontSpec("Verdana", 9, 0, OVColor::Black(), OVColor::White(), 0, 0),
      mCardsAcross(2), mViewMode(0), mOpenNavigator(false)
{}

OVIndexCardPrefs::~OVIndexCardPrefs() = default;

void OVIndexCardPrefs::Read(OVIStream& stream)
{
    stream.ReadObject(mFontSpec);
    stream.ReadLong(mCardsAcross);
    stream.ReadLong(mViewMode);
    // No key marks the values, so this one must still be consumed; otherwise the window state
    // would be read from the wrong position.
    bool unused = false;
    stream.ReadBool(unused);
    stream.ReadObject(mWindowState);
    stream.ReadBool(mOpenNavigator);
}

void OVIndexCardPrefs::Write(OVOStream& stream)
{
    stream.WriteObject(mFontSpec);
    stream.WriteLong(mCardsAcross);
    stream.WriteLong(mViewMode);
    stream.WriteBool(false);
    stream.WriteObject(mWindowState);
    stream.WriteBool(mOpenNavigator);
}
