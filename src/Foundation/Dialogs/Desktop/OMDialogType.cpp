/*
 * Hands the kind to the base class, which keeps it.
 */
#include "OMDialogType.h"

OMDialogType::OMDialogType(int kind) : OVDialogTypeImp(kind) {}

OMDialogType::~OMDialogType() = default;
