/*
 * Gives the abstract tab interface its out-of-line virtual destructor and nothing else.
 */
#include "OMScriptNoteTabController.h"

OMScriptNoteTabController::~OMScriptNoteTabController() = default;
