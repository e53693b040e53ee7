#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>

class OVFourCharCode;
class OVMemObject;

// The platform's pasteboards. Types are four-character codes; plain text
// ("TEXT") travels as the platform's text so that other programs can read
// it. Pasteboard 0 is the general one (copy and paste), 1 the one of the
// drag in progress; any other number names no pasteboard: writes do nothing
// and reads give nothing.
class OVClipboardImp : public OVAbstractSingleton<OVClipboardImp>
{
public:
    static constexpr int kGeneralPasteboard = 0;
    static constexpr int kDragPasteboard = 1;

    ~OVClipboardImp() override;

    // Whether the pasteboard holds more than 0 bytes of the type.
    virtual bool HasData(const OVFourCharCode& type, int pasteboard) = 0;
    // The text's bytes, under "TEXT".
    virtual void PutText(const std::string& text, int pasteboard);
    // Every byte of the block, whatever its position. The other types already
    // on the pasteboard stay.
    virtual void PutData(const OVFourCharCode& type, const OVMemObject& data, int pasteboard) = 0;
    // A copy of the data, positioned at 0; empty when the pasteboard holds
    // none of the type.
    virtual std::unique_ptr<OVMemObject> GetData(const OVFourCharCode& type, int pasteboard) = 0;
    virtual void Clear(int pasteboard) = 0;
    virtual int GetTextByteLength(const std::string& text);

    // The growth step of the blocks the clipboard makes.
    static constexpr int kBlockGrowthStep = 256;
};
