#pragma once

#include <cstdlib>

// Holds the one process-wide instance of a factory or manager class. The
// platform layer installs the real instance at start-up; tests install fakes
// and remove them. The installed instance is owned and deleted at exit.
template <class T> class OVAbstractSingleton
{
public:
    virtual ~OVAbstractSingleton() = default;

    // The installed instance, or null.
    static T* Instance() { return sInstance; }

    // Takes ownership of the instance, deleting the one installed before.
    static void SetInstance(T* instance)
    {
        if (instance == sInstance)
            return;
        T* previous = sInstance;
        sInstance = instance;
        delete previous;
        if (!sExitHandlerRegistered) {
            sExitHandlerRegistered = true;
            std::atexit(&DeleteInstance);
        }
    }

    // Deletes the installed instance and clears the registration.
    static void DeleteInstance()
    {
        T* instance = sInstance;
        sInstance = nullptr;
        delete instance;
    }

private:
    inline static T* sInstance = nullptr;
    inline static bool sExitHandlerRegistered = false;
};
