#pragma once

// Shared by the scrap targets: a scrap read alone from the bytes and written
// back, as copying it again would.

#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"

template <class Scrap> void ReadScrapAndWriteBack(OVMemObject& memory)
{
    memory.SetPosition(0);
    Scrap scrap;
    {
        OVIStream stream(memory);
        stream.ReadObject(scrap);
    }
    // A scrap without text is never written: Write asserts on it.
    if (!scrap.GetText())
        return;
    OVMemObject written(0, 1024);
    OVOStream out(written);
    out.WriteObject(scrap);
}
