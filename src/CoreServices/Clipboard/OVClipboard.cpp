/*
 * Forwards each static call to the platform clipboard that GetImp looks up anew, so no state is
 * kept here. PutStreamObject does more: it writes the object into a memory block and stores that
 * block like any other data.
 */
#include "OVClipboard.h"

#include "OVAssert.h"
#include "OVMemObject.h"
#include "OVOStream.h"

OVClipboardImp& OVClipboard::GetImp()
{
    OVClipboardImp* imp = OVClipboardImp::Instance();
    // A platform clipboard must be installed before the first call, since a reference cannot stand
    // for none.
    OV_ASSERT(imp);
    return *imp;
}

void OVClipboard::Clear(int pasteboard)
{
    GetImp().Clear(pasteboard);
}

bool OVClipboard::HasData(const OVFourCharCode& type, int pasteboard)
{
    return GetImp().HasData(type, pasteboard);
}

void OVClipboard::PutText(const std::string& text, int pasteboard)
{
    GetImp().PutText(text, pasteboard);
}

std::unique_ptr<OVMemObject> OVClipboard::GetData(const OVFourCharCode& type, int pasteboard)
{
    return GetImp().GetData(type, pasteboard);
}

void OVClipboard::PutData(const OVFourCharCode& type, const OVMemObject& data, int pasteboard)
{
    GetImp().PutData(type, data, pasteboard);
}

void OVClipboard::PutStreamObject(const OVFourCharCode& type, OVStreamObject& object,
                                  int pasteboard)
{
    OVClipboardImp& imp = GetImp();
    OVMemObject block(OVClipboardImp::kBlockGrowthStep, OVClipboardImp::kBlockGrowthStep);
    {
        // The inner scope ends the stream before the block is rewound and stored, so nothing is
        // written to it after that.
        OVOStream stream(block);
        stream.WriteObject(object);
    }
    block.SetPosition(0);
    imp.PutData(type, block, pasteboard);
}
