#include "OVStreamSignature.h"

#include "OVApp.h"
#include "OVAssert.h"

namespace {

const OVApp& GetSignatureSource()
{
    const OVApp* app = OVApp::GetApp();
    OV_ASSERT(app != nullptr);
    return *app;
}

} // namespace

std::uint32_t GetDataStreamSignature()
{
    // A throw leaves the static unset, so a later call asks again.
    static const std::uint32_t signature = GetSignatureSource().GetStreamSignature();
    return signature;
}

std::uint32_t GetSecureDataStreamSignature()
{
    static const std::uint32_t signature = GetSignatureSource().GetSecureStreamSignature();
    return signature;
}
