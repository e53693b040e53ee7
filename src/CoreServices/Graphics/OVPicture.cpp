/*
 * Gives the picture interface its virtual destructor, defined out of line.
 */
#include "OVPicture.h"

OVPicture::~OVPicture() = default;
