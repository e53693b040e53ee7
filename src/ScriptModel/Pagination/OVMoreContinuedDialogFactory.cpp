/*
 * Holds just the factory's destructor; making dialogs is left to subclasses.
 */
#include "OVMoreContinuedDialogFactory.h"

OVMoreContinuedDialogFactory::~OVMoreContinuedDialogFactory() = default;
