#pragma once

#include "OVAbstractSingleton.h"

#include <string>

// Hands addresses and files to the applications the user chose for them.
// Nothing is reported back: when no application takes the request, nothing
// happens.
class OVApplicationLauncher : public OVAbstractSingleton<OVApplicationLauncher>
{
public:
    // Opens a web page, mail address or other URL (Mac OS Roman text).
    virtual void OpenURL(const std::string& url) = 0;
    // Opens a file given by its native path, or by a "file://" URL.
    virtual void OpenFile(const std::string& path) = 0;
};
