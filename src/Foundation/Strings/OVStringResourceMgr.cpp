/*
 * Loads the resource texts into memory once and answers lookups from there. The first GetInstance
 * call constructs the manager, whose LoadAll gathers and sorts the text files and has LoadFile
 * turn each into one list. GetString then picks a list by name and index and resolves the escapes
 * on the way out. The directory factory must be installed before that first call, or the manager
 * stays empty for the rest of the run.
 */
#include "OVStringResourceMgr.h"

#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDirectoryIterator.h"
#include "OVFile.h"
#include "OVFileStream.h"
#include "OVFileType.h"
#include "OVITextStream.h"
#include "OVSpecialFolderNames.h"
#include "OVStringResList.h"

#include <algorithm>

OVStringResourceMgr::OVStringResourceMgr()
{
    LoadAll();
}

OVStringResourceMgr::~OVStringResourceMgr() = default;

OVStringResourceMgr* OVStringResourceMgr::GetInstance()
{
    static OVStringResourceMgr sInstance;
    return &sInstance;
}

std::string OVStringResourceMgr::GetString(const OVStringResourceID& id) const
{
    if (id.index < 0)
        return std::string();
    for (const auto& list : mLists) {
        if (list->GetName() != id.table)
            continue;
        const std::vector<std::string>& entries = list->GetEntries();
        // A list that is too short does not end the search, and the index is not reduced by its
        // length: with lists of 3 and 5 entries under one name, index 4 reads the last entry of
        // the second.
        if (static_cast<std::size_t>(id.index) < entries.size())
            return Unescape(entries[static_cast<std::size_t>(id.index)]);
    }
    return std::string();
}

std::string OVStringResourceMgr::Unescape(const std::string& entry)
{
    std::string text;
    text.reserve(entry.size());
    // Holds whether the previous byte was an unconsumed backslash. Two backslashes and an n thus
    // give a backslash and an n, not LF, and a backslash at the end adds nothing.
    bool escaped = false;
    for (char c : entry) {
        if (!escaped) {
            if (c == '\\')
                escaped = true;
            else
                text += c;
            continue;
        }
        escaped = false;
        switch (c) {
        case '\\':
            text += '\\';
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 't':
            text += '\t';
            break;
        default:
            // An escape that means nothing is dropped whole.
            break;
        }
    }
    return text;
}

void OVStringResourceMgr::LoadAll()
{
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    if (factory == nullptr)
        return;
    OVDirectory resources = factory->GetDataDirectory().GetSubdirectory(kResourcesFolderName);
    if (!resources.GetDirectory().Exists())
        return;

    // The platform lists a folder in no fixed order; loading by name makes
    // the lookup of a list that several files continue the same everywhere.
    std::vector<OVFile> files;
    for (OVDirectoryIterator walk = resources.Begin(false); walk != resources.End(); walk.Next()) {
        // An entry that is not an OVFile casts to null and is passed over.
        const auto* file = dynamic_cast<const OVFile*>(walk.GetCurrent());
        if (file != nullptr && file->GetFileType() == kFileTypeTxt)
            files.push_back(*file);
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const OVFile& a, const OVFile& b) { return a.GetName() < b.GetName(); });
    for (const OVFile& file : files)
        LoadFile(file);
}

void OVStringResourceMgr::LoadFile(const OVFile& file)
{
    OVFileStream fileStream(file, OVFileStream::kReadMode);
    OVITextStream stream(fileStream);
    auto list = std::make_unique<OVStringResList>();
    while (stream.GetPosition() != stream.GetSize()) {
        const std::int32_t before = stream.GetPosition();
        const std::string line = stream.ReadLine();
        if (line.empty() || line.compare(0, 2, "//") == 0) {
            // A comment.
        } else if (line.size() >= 2 && line.compare(0, 2, "##") == 0) {
            list->SetName(line.substr(2));
        } else {
            list->AddEntry(line);
        }
        // A stream that stops moving (a file cut short under the reader)
        // must not hold the loader forever.
        if (stream.GetPosition() == before)
            break;
    }
    // Added even when it has no name or entries, so the lists match the files one to one. The name
    // covers entries read before its line as well.
    mLists.push_back(std::move(list));
}

std::string GetResourceString(const OVStringResourceID& id)
{
    return OVStringResourceMgr::GetInstance()->GetString(id);
}
