/*
 * Gives the abstract dialog factory its destructor, which does no extra work.
 */
#include "OVDialogFactory.h"

OVDialogFactory::~OVDialogFactory() = default;
