/*
 * Checks what was typed to join and builds the address from it, with 0 as the port of unusable
 * text.
 */
#include "OVCollabJoinSessionDialog.h"

#include <cctype>

bool OVCollabJoinSessionDialog::IsComplete()
{
    return !GetHostText().empty() && !GetUserNameText().empty() &&
           !GetInvitationCodeText().empty() && ParsePort(GetPortText()) != 0;
}

OVNetworkAddress OVCollabJoinSessionDialog::GetAddress()
{
    return OVNetworkAddress(GetHostText(), ParsePort(GetPortText()));
}

int OVCollabJoinSessionDialog::ParsePort(const std::string& text)
{
    // No valid port has more than five characters, and the bound keeps the sum below from
    // overflowing: it reaches 99999 at most.
    if (text.empty() || text.size() > 5)
        return 0;
    int port = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        port = port * 10 + (c - '0');
    }
    return port >= 1024 && port <= 65535 ? port : 0;
}
