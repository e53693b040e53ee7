#pragma once

#include <string>
#include <vector>

// The kinds of file the program knows, as the desktop learns of them from
// the installed application entry and MIME package (share/applications and
// share/mime/packages, which must agree with this table): each kind's MIME
// type, its extensions and the program's role for it.

enum class OVDocumentRole
{
    kEditor, // opened, edited and saved
    kViewer, // opened by import into a new document
    kNone    // recognised, but never opened
};

struct OVDocumentTypeEntry
{
    std::string mMimeType;
    std::vector<std::string> mExtensions;
    OVDocumentRole mRole;
};

// Editors first (ovx, ovxt, ovr, ovt, ovs), then viewers (ocf, rtf, txt),
// then the spelling dictionaries (ovict, phn, lex).
const std::vector<OVDocumentTypeEntry>& GetDocumentTypeTable();

// "." and each extension of the editor and viewer kinds, in table order.
std::vector<std::string> GetOpenableDocumentExtensions();
