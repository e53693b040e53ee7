#pragma once

#include "OVFileSysObj.h"

#include <memory>
#include <string>

class OVDirectory;
class OVFileImp;
class OVFileSpec;

// A file and the operations on it; the file need not exist. Copies share one
// platform implementation, made by the file-system factory.
class OVFile : public OVFileSysObj
{
public:
    // The file at that location: its name in its containing folder.
    explicit OVFile(const OVFileSpec& spec);
    OVFile(const OVDirectory& directory, const std::string& name);
    // Adopts the implementation.
    explicit OVFile(OVFileImp* imp);
    ~OVFile() override;

    OVDirectorySpec GetDirectory() const override;
    std::string GetPath() const override;
    std::string GetName() const override;
    int GetFileType() const override;
    // True.
    bool IsFile() const override;
    bool IsWritable() const override;
    // Compares the implementations; a folder is never equal to a file.
    bool IsEqual(const OVFileSysObj& other) const override;
    virtual bool CopyTo(const OVFileSpec& destination, bool overwrite);

    std::string GetFileName() const;
    // The platform's result of opening, 0 on success.
    int Open(bool forWriting);
    // "yyyy-MM-dd HH:mm:ss" in UTC.
    std::string GetModificationDate() const;
    std::string FormatModificationDate(const std::string& format) const;
    OVDirectory GetContainingDirectory() const;
    OVFileImp* GetImp() const { return mImp.get(); }

private:
    std::shared_ptr<OVFileImp> mImp;
};
