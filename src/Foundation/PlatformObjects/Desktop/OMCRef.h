#pragma once

// Holds a platform object by pointer together with whether this wrapper owns
// it. A wrapper over an object the caller created is built owning and
// deletes it exactly once; one over a borrowed object never deletes it. The
// wrapper never takes ownership by itself.
template <class T> class OMCRef
{
public:
    explicit OMCRef(T* ref = nullptr, bool owns = true) : mRef(ref), mOwns(owns) {}
    virtual ~OMCRef()
    {
        if (mOwns && mRef != nullptr)
            delete mRef;
    }

    OMCRef(const OMCRef&) = delete;
    OMCRef& operator=(const OMCRef&) = delete;

    T* GetRef() const { return mRef; }
    bool IsValid() const { return mRef != nullptr; }

protected:
    T* mRef;
    bool mOwns;
};
