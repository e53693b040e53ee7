#pragma once

#include <xercesc/framework/XMLFormatter.hpp>

class OVOStream;

// Sends the bytes of a document that the XML writer produces straight into
// a stream's byte store, chunk by chunk, with no copy of the whole text.
class OVStreamFormatTarget : public xercesc::XMLFormatTarget
{
public:
    // The stream is not owned and must outlive the target.
    explicit OVStreamFormatTarget(OVOStream* stream);
    ~OVStreamFormatTarget() override;

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                    xercesc::XMLFormatter* const formatter) override;
    void flush() override;

private:
    OVOStream* mStream;
};
