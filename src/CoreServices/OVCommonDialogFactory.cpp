/*
 * Defines the factory's destructor out of line, with no cleanup of its own.
 */
#include "OVCommonDialogFactory.h"

OVCommonDialogFactory::~OVCommonDialogFactory() = default;
