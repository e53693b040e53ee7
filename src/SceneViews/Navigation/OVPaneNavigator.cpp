/*
 * Supplies the default for navigators that do not handle notes.
 */
#include "OVPaneNavigator.h"

OVPaneNavigator::~OVPaneNavigator() = default;

void OVPaneNavigator::GoToScriptNote(int, bool) {}
