#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>

class OVXML;

// The process-wide maker of XML cursors. Its one implementation is
// installed before main and owns the XML library's start and end.
class OVXMLFactory : public OVAbstractSingleton<OVXMLFactory>
{
public:
    ~OVXMLFactory() override;

    // A new cursor without a document.
    virtual std::unique_ptr<OVXML> CreateXML() = 0;
    // A new cursor without a document, for building a document to write:
    // it writes what CreateXML's would, and builds faster.
    virtual std::unique_ptr<OVXML> CreateWritingXML() = 0;
    // A new cursor without a document, for a document parsed to be read
    // through: it reads what CreateXML's would, and parses faster.
    virtual std::unique_ptr<OVXML> CreateReadingXML() = 0;
    // The text without the characters XML cannot hold.
    virtual std::string CleanText(const std::string& text) = 0;
};

// Defined beside the static initialiser that installs the factory, so that
// every program asking for the factory also links the initialiser.
template <> OVXMLFactory* OVAbstractSingleton<OVXMLFactory>::Instance();
