/*
 * Defines the factory's destructor where OVEmbeddedTextWindow is a complete type.
 */
#include "OVScriptNoteWindowFactory.h"

#include "OVEmbeddedTextWindow.h"

OVScriptNoteWindowFactory::~OVScriptNoteWindowFactory() = default;
