#pragma once

#include "OMCDictionary.h"
#include "OVXMLStringMgr.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

// The string tables of the main bundle: every "*.plist" file of its
// resources folder, read once as an XML property list whose top level is a
// dictionary of texts, in name order. Earlier tables answer first; an empty
// text lets the next table answer.
class OMXMLStringMgr : public OVXMLStringMgr
{
public:
    // Loads the tables. Files that cannot be read, do not parse or are no
    // dictionary are skipped without a message.
    OMXMLStringMgr();
    ~OMXMLStringMgr() override;

    OMXMLStringMgr(const OMXMLStringMgr&) = delete;
    OMXMLStringMgr& operator=(const OMXMLStringMgr&) = delete;

    // The text in Mac OS Roman, converted whole.
    std::string GetString(const OVXMLStringKey& key) const override;
    // The text of the key made of the number's decimal digits ("-5").
    std::string GetStringForID(int id) const;

    // The key/text pairs of an XML property list whose top level is a
    // dictionary; entries whose value is not a string are left out. Null
    // for a malformed list, another top level, or a document that declares
    // entities (none is ever resolved, so no file or address is read).
    static std::unique_ptr<OMCDictionary> ReadTable(const QByteArray& bytes);

private:
    std::vector<std::unique_ptr<OMCDictionary>> mTables;
};
