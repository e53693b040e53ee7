#include "OVGlossaSpeller.h"

OVGlossaSpeller::~OVGlossaSpeller() = default;
