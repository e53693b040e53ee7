#include "OVIdleHandler.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<OVIdleHandler*> sHandlers;

// The next index of every pass under way (passes may nest): a removal moves
// them so that no handler is skipped or called twice.
std::vector<std::size_t*> sPassCursors;

class StPassCursor
{
public:
    explicit StPassCursor(std::size_t* cursor) { sPassCursors.push_back(cursor); }
    StPassCursor(const StPassCursor&) = delete;
    StPassCursor& operator=(const StPassCursor&) = delete;
    ~StPassCursor() { sPassCursors.pop_back(); }
};

} // namespace

OVIdleHandler::OVIdleHandler()
{
    Register(this);
}

OVIdleHandler::OVIdleHandler(const OVIdleHandler&)
{
    Register(this);
}

OVIdleHandler::~OVIdleHandler()
{
    auto it = std::find(sHandlers.begin(), sHandlers.end(), this);
    if (it == sHandlers.end())
        return;
    const auto removed = static_cast<std::size_t>(it - sHandlers.begin());
    sHandlers.erase(it);
    for (std::size_t* cursor : sPassCursors) {
        if (removed < *cursor)
            --*cursor;
    }
}

void OVIdleHandler::Register(OVIdleHandler* handler)
{
    if (std::find(sHandlers.begin(), sHandlers.end(), handler) == sHandlers.end())
        sHandlers.push_back(handler);
}

void OVIdleHandler::RunAll()
{
    // The cursor moves past a handler before it is called, so the handler's
    // own removal only shifts the cursor back onto its successor.
    std::size_t next = 0;
    StPassCursor pass(&next);
    while (next < sHandlers.size()) {
        OVIdleHandler* handler = sHandlers[next];
        ++next;
        handler->DoIdle();
    }
}

bool OVIdleHandler::HasHandlers()
{
    return !sHandlers.empty();
}
