/*
 * Holds just the out-of-line destructor; the behaviour comes from OMDirectoryFactory.
 */
#include "OMOrvaneDirectoryFactory.h"

OMOrvaneDirectoryFactory::~OMOrvaneDirectoryFactory() = default;
