#pragma once

#include <memory>

// The view end of a plug-and-socket pair: a weak hold on the object. The
// object's plug empties the socket when the object goes first.
template <class T> class OVSocket
{
public:
    OVSocket() = default;
    virtual ~OVSocket() = default;

    OVSocket(const OVSocket&) = delete;
    OVSocket& operator=(const OVSocket&) = delete;

    // An empty pointer unplugs.
    virtual void Plug(const std::weak_ptr<T>& object)
    {
        mObject = object;
        mPlugged = !object.expired();
    }

    std::shared_ptr<T> GetPlugged() const { return mObject.lock(); }
    bool IsPlugged() const { return mPlugged; }

private:
    std::weak_ptr<T> mObject;
    bool mPlugged = false;
};
