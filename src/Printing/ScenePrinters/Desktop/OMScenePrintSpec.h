#pragma once

class OVPrintSpec;

// A print record of its own on a new document's paper, for one print of
// scenes: the card paper set for a print never reaches the default print
// settings or a document's.
OVPrintSpec CreateScenePrintSpec();
