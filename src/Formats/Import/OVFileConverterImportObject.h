#pragma once

#include "OVImportObject.h"

#include <cstdint>
#include <string>

class OVSPText;

// Reads the converter format into the script text of a new script: a
// big-endian header with the format code, then records of which "FTXT" ones
// carry a paragraph and its element code. A file without the code is read
// in the older form, lines whose leading tabs and blanks tell the element.
// One record or line per step.
class OVFileConverterImportObject : public OVImportObject
{
public:
    OVFileConverterImportObject(OVSPText* text, OVIStream* stream, const std::string& name);

    // The input size.
    int GetWorkCount() override;

    bool IsCurrentForm() const { return mCurrentForm; }

    // The element type of a record's element code.
    static int ElementOfCode(std::int32_t code);
    // The element type of an older-form line and how many leading bytes it
    // loses; 0 for a line of white space only.
    static int ElementOfLine(const std::string& line, std::size_t& removed);

    static constexpr std::int32_t kTextRecordTag = 0x46545854; // "FTXT"

protected:
    bool ImportStep(int& position) override;

private:
    void CurrentFormStep();
    void OlderFormStep();
    void WriteParagraph(int elementType, const std::string& text);
    std::int32_t Remaining() const;
    // Reads a big-endian word when four bytes are left.
    bool ReadWord(std::int32_t& word);

    OVSPText* mScriptText;
    std::int32_t mInputSize = -1;
    bool mCurrentForm = false;
};
