/*
 * Keeps the known file kinds in one table and derives the openable extensions from it, so a new
 * editor or viewer row reaches that list without another change here.
 */
#include "DocumentTypeTable.h"

const std::vector<OVDocumentTypeEntry>& GetDocumentTypeTable()
{
    // Built on the first call and shared afterwards, so the returned reference stays good between
    // calls. Extensions are written without the dot, which GetOpenableDocumentExtensions adds.
    static const std::vector<OVDocumentTypeEntry> sTable = {
        {"application/x-orvane-document", {"ovx"}, OVDocumentRole::kEditor},
        {"application/x-orvane-template", {"ovxt"}, OVDocumentRole::kEditor},
        {"application/x-orvane-legacy-document", {"ovr"}, OVDocumentRole::kEditor},
        {"application/x-orvane-legacy-template", {"ovt"}, OVDocumentRole::kEditor},
        {"application/x-orvane-secure-document", {"ovs"}, OVDocumentRole::kEditor},
        {"application/x-orvane-converter", {"ocf"}, OVDocumentRole::kViewer},
        {"application/rtf", {"rtf"}, OVDocumentRole::kViewer},
        {"text/plain", {"txt"}, OVDocumentRole::kViewer},
        {"application/x-orvane-dictionary", {"ovict"}, OVDocumentRole::kNone},
        {"application/x-orvane-phonetic-dictionary", {"phn"}, OVDocumentRole::kNone},
        {"application/x-orvane-lexicon", {"lex"}, OVDocumentRole::kNone},
    };
    return sTable;
}

std::vector<std::string> GetOpenableDocumentExtensions()
{
    std::vector<std::string> extensions;
    for (const OVDocumentTypeEntry& entry : GetDocumentTypeTable()) {
        // Eight of the eleven rows pass: the result runs from ".ovx" to ".txt", and ".ovict",
        // ".phn" and ".lex" are left out.
        if (entry.mRole == OVDocumentRole::kNone)
            continue;
        for (const std::string& extension : entry.mExtensions)
            extensions.push_back("." + extension);
    }
    return extensions;
}
