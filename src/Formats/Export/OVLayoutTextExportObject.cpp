/*
 * Hands the paged choice to the base, which does all the layout work.
 */
#include "OVLayoutTextExportObject.h"

OVLayoutTextExportObject::OVLayoutTextExportObject(OVTextInterface* text, OVOStream* stream,
                                                   const std::string& name, bool paged)
    : OVLayoutTextExportObjectBase(text, stream, name, paged)
{}
