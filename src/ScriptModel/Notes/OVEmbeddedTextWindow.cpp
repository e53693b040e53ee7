/*
 * Gives the abstract window's virtual destructor its one out-of-line definition.
 */
#include "OVEmbeddedTextWindow.h"

OVEmbeddedTextWindow::~OVEmbeddedTextWindow() = default;
