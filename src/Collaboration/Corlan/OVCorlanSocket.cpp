/*
 * Keeps the first failure noted for an exchange, with its seconds.
 */
#include "OVCorlanSocket.h"

OVCorlanSocket::~OVCorlanSocket() = default;

void OVCorlanSocket::NoteFailure(OVCorlanFailure failure, long long seconds)
{
    // A kIncomplete after a kNoAnswer is dropped, and kNone cannot clear a cause.
    if (mFailure != OVCorlanFailure::kNone || failure == OVCorlanFailure::kNone)
        return;
    mFailure = failure;
    mFailureSeconds = seconds;
}
