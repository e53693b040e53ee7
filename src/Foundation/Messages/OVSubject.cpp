/*
 * Defines the subject's virtual destructor out of line; it releases nothing.
 */
#include "OVSubject.h"

OVSubject::~OVSubject() = default;
