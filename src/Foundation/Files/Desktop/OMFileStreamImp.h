#pragma once

#include "OVFileStreamImp.h"

class OMFile;

// Byte access to a file through the operating system's descriptor calls, on
// the handle its OMFile opens. Interrupted calls are retried and partial
// transfers continued.
class OMFileStreamImp : public OVFileStreamImp
{
public:
    explicit OMFileStreamImp(const OVFile& file);
    ~OMFileStreamImp() override;

    void Write(const void* source, std::int32_t length) override;
    std::int32_t Read(void* destination, std::int32_t length) override;
    std::int32_t GetPosition() override;
    void SetPosition(std::int32_t offset) override;
    // Files beyond 2 GB are refused with EFBIG.
    std::int32_t GetSize() override;
    void SetSize(std::int32_t size) override;
    void Flush() override;
    int Open(int mode) override;
    int Close() override;

    // The open descriptor, -1 when none is open.
    int GetForkRefNum() const;

private:
    // The descriptor; throws EBADF when the file is not open.
    int GetDescriptor() const;

    OMFile& mFile;
};
