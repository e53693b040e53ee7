#pragma once

#include <string>

// The fonts the program ships ("Courier Orvane"), registered with Qt's font
// database at start-up so that the family resolves like an installed one.
class OMScreenplayFont
{
public:
    // The folder of the shipped fonts: the environment variable
    // ORVANE_FONTS_DIR when set, <executable folder>/../share/orvane/fonts
    // when that exists, else <executable folder>/fonts.
    static std::string GetFontsFolder();

    // Registers every .otf and .ttf file of the folder that this process has
    // not registered yet; answers how many files were registered by this
    // call. Needs the Qt application object; without it, or without the
    // folder, nothing is registered.
    static int Register();
};
