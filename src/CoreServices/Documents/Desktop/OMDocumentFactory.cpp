/*
 * Gives the abstract factory its destructor, defaulted and out of line.
 */
#include "OMDocumentFactory.h"

OMDocumentFactory::~OMDocumentFactory() = default;
