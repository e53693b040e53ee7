/*
 * Keeps a handler attached to at most one dispatcher: SetDispatcher leaves the old one before it
 * joins the new one, and the destructor leaves the last.
 */
#include "OVMessageHandler.h"

#include "OVMessageDispatcher.h"

OVMessageHandler::~OVMessageHandler()
{
    if (mDispatcher)
        mDispatcher->RemoveHandler(this);
}

std::vector<std::string> OVMessageHandler::GetMessageNames() const
{
    return mMessageNames;
}

void OVMessageHandler::SetDispatcher(OVMessageDispatcher* dispatcher)
{
    // Setting the same dispatcher again does not reread the message names.
    if (dispatcher == mDispatcher)
        return;
    if (mDispatcher)
        mDispatcher->RemoveHandler(this);
    mDispatcher = dispatcher;
    if (mDispatcher)
        mDispatcher->AddHandler(this);
}
