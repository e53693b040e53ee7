#pragma once

#include <memory>
#include <string>

class OVDocument;
class OVFileSpec;
class OVSaveAsFormatImp;

// A save-as format as the documents hand it around; copies share the
// format. Two formats are equal when their extensions and descriptions are.
class OVSaveAsFormat
{
public:
    // Takes ownership of the format, which must not be null.
    explicit OVSaveAsFormat(OVSaveAsFormatImp* format);

    std::string GetExtension() const;
    std::string GetDescription() const;
    // Writes only when the format has both an extension and a description:
    // the null format never writes.
    void Save(OVDocument* document, const OVFileSpec& file, bool copyOnly) const;

    OVSaveAsFormatImp& GetImp() const;

    bool operator==(const OVSaveAsFormat& other) const;
    bool operator!=(const OVSaveAsFormat& other) const { return !(*this == other); }

private:
    std::shared_ptr<OVSaveAsFormatImp> mFormat;
};

// What a lookup answers when it finds no format: compare with it to learn
// that nothing was found.
extern const OVSaveAsFormat kNullSaveAsFormat;
