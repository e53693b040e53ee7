#pragma once

#include "OVPeriodicAction.h"

// The tick after an edit in revision mode: it only ends its own timer, so
// that at most one refresh waits per pane; the headers draw themselves.
class OVHeaderRefresher : public OVPeriodicAction
{
public:
    // What owns the timer; not owned.
    class Client
    {
    public:
        virtual ~Client() = default;
        virtual void EndHeaderRefresh() = 0;
    };

    explicit OVHeaderRefresher(Client& client) : mClient(client) {}

    void DoPeriodicAction() override;

private:
    Client& mClient;
};
