#pragma once

#include "OVMessage.h"

#include <cstdint>
#include <string>

// "Navigate ScriptNote": the script panes scroll to the note's anchor. It
// belongs to the views but stands here, the lowest layer that posts it.
class OVNavigateScriptNoteMessage : public OVMessage
{
public:
    static constexpr const char* kName = "Navigate ScriptNote";

    explicit OVNavigateScriptNoteMessage(std::int32_t noteNumber);
    ~OVNavigateScriptNoteMessage() override;

    std::string GetName() const override;

    std::int32_t GetNoteNumber() const { return mNoteNumber; }

private:
    std::int32_t mNoteNumber;
};
