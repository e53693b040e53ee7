/*
 * Keeps one set of note operations for the whole program in a function-local static, empty until
 * Install replaces it as a whole; GetOperations returns a reference to that same set.
 */
#include "OVNavScriptNoteNavigatorController.h"

#include <utility>

namespace {

OVNavScriptNoteNavigatorController::Operations& InstalledNoteOperations()
{
    static OVNavScriptNoteNavigatorController::Operations operations;
    return operations;
}

} // namespace

void OVNavScriptNoteNavigatorController::Install(Operations operations)
{
    InstalledNoteOperations() = std::move(operations);
}

const OVNavScriptNoteNavigatorController::Operations&
OVNavScriptNoteNavigatorController::GetOperations()
{
    return InstalledNoteOperations();
}
