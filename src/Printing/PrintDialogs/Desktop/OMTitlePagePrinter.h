#pragma once

class OVRTText;
class OVSPDocument;

// Prints a script's title page alone, every page of it, on the script's
// print record: the generic print panel first (no script options); Cancel
// prints nothing. The job is named by the title-page job text.
namespace OMTitlePagePrinter {

// Answers whether a job ran.
bool Print(OVSPDocument& script, OVRTText& titlePage);

} // namespace OMTitlePagePrinter
