#pragma once

#include "OVSocket.h"

#include <algorithm>
#include <memory>
#include <vector>

// The object end of a plug-and-socket pair: it lists the sockets (views)
// that hold it weakly and empties each of them when it goes first.
template <class T> class OVPlug
{
public:
    OVPlug() = default;
    virtual ~OVPlug()
    {
        const std::vector<OVSocket<T>*> sockets = mSockets;
        mSockets.clear();
        mHasSockets = false;
        for (OVSocket<T>* socket : sockets)
            socket->Plug(std::weak_ptr<T>());
    }

    OVPlug(const OVPlug&) = delete;
    OVPlug& operator=(const OVPlug&) = delete;

    void AddSocket(OVSocket<T>* socket)
    {
        if (std::find(mSockets.begin(), mSockets.end(), socket) == mSockets.end())
            mSockets.push_back(socket);
        mHasSockets = true;
    }
    void RemoveSocket(OVSocket<T>* socket)
    {
        mSockets.erase(std::remove(mSockets.begin(), mSockets.end(), socket), mSockets.end());
        mHasSockets = !mSockets.empty();
    }
    bool HasSockets() const { return mHasSockets; }

private:
    bool mHasSockets = false;
    std::vector<OVSocket<T>*> mSockets;
};
