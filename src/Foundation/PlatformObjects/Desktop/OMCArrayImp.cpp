/*
 * Passes list and ownership flag to OMCRef, which handles deletion.
 */
#include "OMCArrayImp.h"

OMCArrayImp::OMCArrayImp(QVariantList* ref, bool owns) : OMCRef(ref, owns) {}
