#pragma once

#include <cstdint>

// The four-character object IDs that tag the parts of a script's data bundle
// in a data stream, packed big-endian ("eLEM" is 0x654C454D). A reader finds
// the parts again by following the chain of tagged objects.
extern const std::int32_t kElementListObjectID;   // "eLEM"
extern const std::int32_t kMacroListObjectID;     // "mCRO"
extern const std::int32_t kRevisionMgrObjectID;   // "rVIS"
extern const std::int32_t kScriptNoteMgrObjectID; // "sNTE"
extern const std::int32_t kCharactersObjectID;    // "fLCH"
extern const std::int32_t kCharacterExtsObjectID; // "fLCE"
extern const std::int32_t kSceneIntrosObjectID;   // "fLSI"
extern const std::int32_t kSceneTimesObjectID;    // "fLST"
extern const std::int32_t kTransitionsObjectID;   // "fLTR"
extern const std::int32_t kActorsObjectID;        // "aCTR"
