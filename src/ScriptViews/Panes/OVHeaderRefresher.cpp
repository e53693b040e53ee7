/*
 * Passes the tick to the client, which ends the refresh.
 */
#include "OVHeaderRefresher.h"

void OVHeaderRefresher::DoPeriodicAction()
{
    mClient.EndHeaderRefresh();
}
