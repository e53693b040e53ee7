/*
 * Defines the virtual destructor, through which an owner holding only the base pointer destroys
 * the subclass's action.
 */
#include "OVMouseAction.h"

OVMouseAction::~OVMouseAction() = default;
