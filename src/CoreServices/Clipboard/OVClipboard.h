#pragma once

#include "OVClipboardImp.h"

#include <memory>
#include <string>

class OVFourCharCode;
class OVMemObject;
class OVStreamObject;

// The program's way to the pasteboards, over the installed platform
// clipboard (which must exist). The pasteboard defaults to the general one.
class OVClipboard
{
public:
    static constexpr int kGeneralPasteboard = OVClipboardImp::kGeneralPasteboard;
    static constexpr int kDragPasteboard = OVClipboardImp::kDragPasteboard;

    static void Clear(int pasteboard = kGeneralPasteboard);
    // True only for more than 0 bytes of the type.
    static bool HasData(const OVFourCharCode& type, int pasteboard = kGeneralPasteboard);
    // Mac OS Roman text as plain text.
    static void PutText(const std::string& text, int pasteboard = kGeneralPasteboard);
    // A copy of the bytes of the type, positioned at 0; empty when there are
    // none. Bytes under a program type may come from another program, so read
    // them through a bounds-checked stream.
    static std::unique_ptr<OVMemObject> GetData(const OVFourCharCode& type,
                                                int pasteboard = kGeneralPasteboard);
    // Every byte of the block under the type.
    static void PutData(const OVFourCharCode& type, const OVMemObject& data,
                        int pasteboard = kGeneralPasteboard);
    // The object written by a plain binary stream as one length-framed
    // object, so that OVIStream::ReadObject reads it back.
    static void PutStreamObject(const OVFourCharCode& type, OVStreamObject& object,
                                int pasteboard = kGeneralPasteboard);

private:
    static OVClipboardImp& GetImp();
};
