#pragma once

#include <functional>
#include <string>

class OVPlatformDocument;
class OVScript;
class OVSPText;

// What the online project client takes from the layers above it: opening a
// document window from the program's XML text (the application) and the
// script comparison (the proofing tools). The program installs both at
// start-up; an entry left empty opens nothing and compares nothing.
struct OVCorlanHandoffs
{
    // The one process-wide set of entries.
    static OVCorlanHandoffs& Get();

    // A new untitled window over the document read from the XML text,
    // shown; null when the text does not read as one of the program's
    // documents.
    std::function<OVPlatformDocument*(const std::string& xml)> mOpenDocumentFromXML;
    // Compares the first script with the second into the result text;
    // false when the comparison did not complete.
    std::function<bool(OVScript& first, OVScript& second, OVSPText& result)> mCompareScripts;
};
