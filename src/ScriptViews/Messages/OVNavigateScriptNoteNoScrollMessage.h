#pragma once

#include "OVMessage.h"

#include <cstdint>
#include <string>

// "Navigate ScriptNote, no scroll": the navigator goes to the note of the
// number without scrolling the script.
class OVNavigateScriptNoteNoScrollMessage : public OVMessage
{
public:
    static constexpr const char* kName = "Navigate ScriptNote, no scroll";

    explicit OVNavigateScriptNoteNoScrollMessage(std::int32_t noteNumber);
    ~OVNavigateScriptNoteNoScrollMessage() override;

    std::string GetName() const override;

    std::int32_t GetNoteNumber() const { return mNoteNumber; }

private:
    std::int32_t mNoteNumber;
};
