#pragma once

#include "OVCollabPacketHandler.h"
#include "OVSPTextCommandDelegate.h"

#include <string>

class OVCollabController;
class OVSPText;

// The script text's delegate during a live session: only the writer in
// control edits, and its edits go to the others as "command" packets (the
// selection, then the token in its written form); the others replay them.
// Nobody edits before the script is shared.
class OVSPTextCollabCommandDelegate : public OVSPTextCommandDelegate, public OVCollabPacketHandler
{
public:
    explicit OVSPTextCollabCommandDelegate(OVCollabController& controller);
    ~OVSPTextCollabCommandDelegate() override;

    // Serves the text (null: none); the previous text loses its delegate.
    void AttachText(OVSPText* text);
    OVSPText* GetText() const { return mText; }
    bool IsApplying() const { return mApplying; }

    void TextDestroyed() override;
    // A "command" packet from the session is replayed; others are ignored.
    // One that does not read or apply changes nothing and is refused to the
    // controller.
    void HandlePacket(const OVCollabPacket& packet) override;
    // Whether a command's data reads whole against the attached text,
    // applying nothing.
    bool CheckCommand(const std::string& data) const;

protected:
    bool HandleToken() override;

private:
    OVCollabController& mController;
    OVSPText* mText = nullptr;
    bool mApplying = false;
};
