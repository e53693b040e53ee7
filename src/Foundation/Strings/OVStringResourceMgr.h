#pragma once

#include "OVStringResourceID.h"

#include <memory>
#include <string>
#include <vector>

class OVFile;
class OVStringResList;

// Turns string-resource identifiers into texts. Every resource file (*.txt in
// the "Resources" folder of the program's data folder) gives one list; all of
// them are read once, when the manager is made, and never change afterwards.
//
// File format, one line at a time (a line ends at CR or LF; blank lines never
// arrive): a line starting with "//" is a comment; a line of two or more
// characters starting with "##" names the list (the last such line wins);
// every other line is the next entry, blanks and tabs included. In an entry
// "\\", "\n", "\r" and "\t" stand for a backslash, LF, CR and tab; any other
// escape, and a trailing backslash, is dropped.
class OVStringResourceMgr
{
public:
    // Reads every resource file of the data folder.
    OVStringResourceMgr();
    virtual ~OVStringResourceMgr();

    OVStringResourceMgr(const OVStringResourceMgr&) = delete;
    OVStringResourceMgr& operator=(const OVStringResourceMgr&) = delete;

    // The program's one manager, made on the first call.
    static OVStringResourceMgr* GetInstance();

    // The identifier's text, escapes resolved; empty when no list of that
    // name holds the index. Lists of the same name are searched in load
    // order, so a later file may continue a list beyond an earlier one's end.
    std::string GetString(const OVStringResourceID& id) const;

    static std::string Unescape(const std::string& entry);

    int GetListCount() const { return static_cast<int>(mLists.size()); }
    const OVStringResList& GetList(int index) const { return *mLists[index]; }

private:
    void LoadAll();
    void LoadFile(const OVFile& file);

    std::vector<std::unique_ptr<OVStringResList>> mLists;
};

// The text of the identifier from the program's manager.
std::string GetResourceString(const OVStringResourceID& id);
