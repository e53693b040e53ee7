/*
 * Owns the one installed maker in a static that is created on first use, so Install works even
 * during static initialization.
 */
#include "OVScriptKeyHandlerFactoryMaker.h"

namespace {

std::unique_ptr<OVScriptKeyHandlerFactoryMaker>& InstalledScriptKeyMaker()
{
    static std::unique_ptr<OVScriptKeyHandlerFactoryMaker> sMaker;
    return sMaker;
}

} // namespace

OVScriptKeyHandlerFactoryMaker::~OVScriptKeyHandlerFactoryMaker() = default;

void OVScriptKeyHandlerFactoryMaker::Install(std::unique_ptr<OVScriptKeyHandlerFactoryMaker> maker)
{
    // The previous maker is destroyed here, which invalidates pointers GetInstalled gave out
    // earlier.
    InstalledScriptKeyMaker() = std::move(maker);
}

OVScriptKeyHandlerFactoryMaker* OVScriptKeyHandlerFactoryMaker::GetInstalled()
{
    return InstalledScriptKeyMaker().get();
}
