// unbuilt: the binary file lands with the file work.
#include "OVSPDocument.h"

#include "OVNotAOrvaneFileException.h"
#include "OVSplitViewState.h"

void OVSPDocument::Write(OVOStream&) {}

void OVSPDocument::Read(OVIStream&)
{
    throw OVNotAOrvaneFileException();
}

OVSplitViewState::OVSplitViewState()
    : mSignature(0), mVersion(0), mDividerPosition(0), mOrientation(0), mFirstType(0),
      mFirstMode(0), mSecondType(0), mSecondMode(0), mActivePane(0), mPanelLock(false)
{}

void OVSplitViewState::Read(OVIStream&) {}

void OVSplitViewState::Write(OVOStream&) {}
