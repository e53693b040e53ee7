/*
 * Holds the one responder in a function-local static: Install moves a new one in, deleting the one
 * before, and Get lends a plain pointer.
 */
#include "OMDocumentCommands.h"

#include <utility>

namespace {

std::unique_ptr<OMDocumentCommands>& InstalledDocumentCommands()
{
    static std::unique_ptr<OMDocumentCommands> commands;
    return commands;
}

} // namespace

OMDocumentCommands::~OMDocumentCommands() = default;

OMDocumentCommands* OMDocumentCommands::Get()
{
    return InstalledDocumentCommands().get();
}

void OMDocumentCommands::Install(std::unique_ptr<OMDocumentCommands> commands)
{
    InstalledDocumentCommands() = std::move(commands);
}
