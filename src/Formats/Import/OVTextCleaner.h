#pragma once

#include "OVImportObject.h"

#include <string>

// Copies plain text into the text of a new rich-text document, unformatted:
// blocks of 1024 bytes, control characters dropped, line ends made
// paragraph marks.
class OVTextCleaner : public OVImportObject
{
public:
    OVTextCleaner(OVQuireText* text, OVIStream* stream, const std::string& name);

    // The input size.
    int GetWorkCount() override;

    // Keeps printable characters (every byte from 128: Mac OS Roman) and
    // white space but LF; a LF right after a CR, also the CR that ended the
    // block before, goes, every other LF becomes a CR.
    static std::string Filter(const char* bytes, int count, bool& afterCR);

protected:
    bool ImportStep(int& position) override;

private:
    int mInputSize = -1;
    bool mAfterCR = false;
};
