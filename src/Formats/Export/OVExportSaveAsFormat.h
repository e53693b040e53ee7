#pragma once

#include "OVSaveAsFormatImp.h"

#include <string>

// A save-as format that writes through the exporter of its type identifier.
// Each format is a row: extension, display name's string-table entry,
// file-type number and type identifier.
class OVExportSaveAsFormat : public OVSaveAsFormatImp
{
public:
    OVExportSaveAsFormat(const char* extension, int descriptionID, int fileType,
                         const std::string& type);

    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override;
    int GetFileType() const { return mFileType; }
    const std::string& GetType() const { return mType; }

    // Exports the document in memory, then replaces the file with the bytes
    // in one step. An error, a type without exporter or a cancelled export
    // throws and leaves the file as it was; the copy flag is ignored.
    void Save(OVDocument* document, const OVFileSpec& file, bool copyOnly) override;

    // The same for any type; the progress message names the file.
    static void SaveThroughExport(const std::string& type, OVDocument* document,
                                  const OVFileSpec& file);

private:
    std::string mExtension;
    int mDescriptionID;
    int mFileType;
    std::string mType;
};
