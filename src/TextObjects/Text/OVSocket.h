#pragma once

#include <memory>

// The view end of a plug-and-socket pair: a weak hold on the object, which
// lists the socket while it is plugged. The object's plug empties the socket
// when the object goes first; a socket that goes first leaves the object's
// list, so the object never reaches a socket that is gone.
template <class T> class OVSocket
{
public:
    OVSocket() = default;
    virtual ~OVSocket()
    {
        if (const std::shared_ptr<T> object = mObject.lock())
            object->RemoveSocket(this);
    }

    OVSocket(const OVSocket&) = delete;
    OVSocket& operator=(const OVSocket&) = delete;

    // An empty pointer unplugs.
    virtual void Plug(const std::weak_ptr<T>& object)
    {
        const std::shared_ptr<T> previous = mObject.lock();
        const std::shared_ptr<T> next = object.lock();
        if (previous && previous != next)
            previous->RemoveSocket(this);
        mObject = object;
        mPlugged = next != nullptr;
        if (next)
            next->AddSocket(this);
    }

    std::shared_ptr<T> GetPlugged() const { return mObject.lock(); }
    bool IsPlugged() const { return mPlugged; }

private:
    std::weak_ptr<T> mObject;
    bool mPlugged = false;
};
