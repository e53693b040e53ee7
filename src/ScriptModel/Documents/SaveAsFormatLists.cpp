/*
 * Builds the native format lists from the installed XML road and searches them by description. The
 * text and script functions share the same two helpers, so they give the same results. A failed
 * search answers a null format object, which IsNullFormat recognises.
 */
#include "SaveAsFormatLists.h"

#include "OVNullSaveAsFormat.h"
#include "OVXMLDocumentRoad.h"

namespace {

std::vector<OVSaveAsFormat> NativeFormats()
{
    const OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
    if (!road)
        return {};
    return {road->CreateFormat()};
}

OVSaveAsFormat FindFormat(const std::vector<OVSaveAsFormat>& formats,
                          const std::string& description)
{
    for (const OVSaveAsFormat& format : formats)
        if (format.GetDescription() == description)
            return format;
    // Also the answer while no road is installed, since the list is then empty.
    return OVSaveAsFormat(new OVNullSaveAsFormat);
}

} // namespace

std::vector<OVSaveAsFormat> GetTextNativeFormats()
{
    return NativeFormats();
}

std::vector<OVSaveAsFormat> GetScriptNativeFormats()
{
    return NativeFormats();
}

OVSaveAsFormat FindTextNativeFormat(const std::string& description)
{
    return FindFormat(GetTextNativeFormats(), description);
}

OVSaveAsFormat FindScriptNativeFormat(const std::string& description)
{
    return FindFormat(GetScriptNativeFormats(), description);
}

bool IsNullFormat(const OVSaveAsFormat& format)
{
    // Tests the class of the implementation, so the description plays no part.
    return dynamic_cast<const OVNullSaveAsFormat*>(&format.GetImp()) != nullptr;
}
