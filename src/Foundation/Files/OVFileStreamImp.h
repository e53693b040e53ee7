#pragma once

#include "OVFile.h"

#include <cstdint>
#include <memory>

// The platform's byte access to one file, under a buffered OVFileStream.
// Every failure of the operating system is thrown: OVDiskFullException when
// the disk is full, otherwise OVFileException with the system's error code.
class OVFileStreamImp
{
public:
    explicit OVFileStreamImp(const OVFile& file);
    virtual ~OVFileStreamImp();

    OVFileStreamImp(const OVFileStreamImp&) = delete;
    OVFileStreamImp& operator=(const OVFileStreamImp&) = delete;

    // Writes all the bytes at the file's position and advances it.
    virtual void Write(const void* source, std::int32_t length) = 0;
    // Reads at the file's position and advances it; answers the count read,
    // which is less than the length only at the end of the file.
    virtual std::int32_t Read(void* destination, std::int32_t length) = 0;
    virtual std::int32_t GetPosition() = 0;
    // Counted from the start of the file.
    virtual void SetPosition(std::int32_t offset) = 0;
    virtual std::int32_t GetSize() = 0;
    // Cuts or extends the file.
    virtual void SetSize(std::int32_t size) = 0;
    // Forces written data to the disk.
    virtual void Flush() = 0;
    // Opens the file for reading (0) or for reading and writing (1); answers
    // the platform's error code, 0 on success.
    virtual int Open(int mode) = 0;
    // Answers the platform's result of closing, 0 on success.
    virtual int Close() = 0;

    const OVFile& GetFile() const { return *mFile; }

private:
    std::shared_ptr<OVFile> mFile;
};
