/*
 * Supplies the speller's shared defaults; removal leaves the word accepted unless overridden.
 */
#include "OVGlossaSpeller.h"

OVGlossaSpeller::~OVGlossaSpeller() = default;

void OVGlossaSpeller::RemoveWord(const std::string& /*word*/) {}
