/*
 * Passes URL and ownership flag to OMCRef, which handles deletion.
 */
#include "OMCURLImp.h"

OMCURLImp::OMCURLImp(QUrl* ref, bool owns) : OMCRef(ref, owns) {}
