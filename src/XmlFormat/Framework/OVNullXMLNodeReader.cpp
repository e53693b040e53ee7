/*
 * Gives the reader that merely walks children its destructor.
 */
#include "OVNullXMLNodeReader.h"

OVNullXMLNodeReader::~OVNullXMLNodeReader() = default;
