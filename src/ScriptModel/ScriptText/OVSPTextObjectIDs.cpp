/*
 * Turns each four-letter code into the signed 32-bit number that tags its object in a stream. The
 * constants are set by function calls, so static initializers in other source files can't rely on
 * them being filled yet.
 */
#include "OVSPTextObjectIDs.h"

#include "OVFourCharCode.h"

namespace {

std::int32_t Pack(const char* text)
{
    return static_cast<std::int32_t>(OVFourCharCode(text).GetCode());
}

} // namespace

const std::int32_t kElementListObjectID = Pack("eLEM");
const std::int32_t kMacroListObjectID = Pack("mCRO");
const std::int32_t kRevisionMgrObjectID = Pack("rVIS");
const std::int32_t kScriptNoteMgrObjectID = Pack("sNTE");
const std::int32_t kCharactersObjectID = Pack("fLCH");
const std::int32_t kCharacterExtsObjectID = Pack("fLCE");
const std::int32_t kSceneIntrosObjectID = Pack("fLSI");
const std::int32_t kSceneTimesObjectID = Pack("fLST");
const std::int32_t kTransitionsObjectID = Pack("fLTR");
const std::int32_t kActorsObjectID = Pack("aCTR");
