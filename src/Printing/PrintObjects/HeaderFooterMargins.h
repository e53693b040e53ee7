#pragma once

class OVMultiPageText;
class OVPrintContext;

// Makes sure the text's header and footer lie inside what the print job's
// paper can print. When either margin is less than the unprintable band
// above (below) the page, a warning offers "Fix", which raises only the
// short margin to the band and lays the text out again, or "Ignore".
// Answers whether a margin changed, so that the caller marks its document.
bool CheckHeaderFooterMargins(OVMultiPageText* text, OVPrintContext& context);
