#pragma once

#include "OVMessage.h"

#include <cstdint>
#include <string>

// "Select ScriptNote": the navigator and the script panes select the note
// in their lists; -1 selects none. It belongs to the views but stands here,
// the lowest layer that posts it.
class OVSelectScriptNoteMessage : public OVMessage
{
public:
    static constexpr const char* kName = "Select ScriptNote";

    explicit OVSelectScriptNoteMessage(std::int32_t noteNumber);
    ~OVSelectScriptNoteMessage() override;

    std::string GetName() const override;

    std::int32_t GetNoteNumber() const { return mNoteNumber; }

private:
    std::int32_t mNoteNumber;
};
