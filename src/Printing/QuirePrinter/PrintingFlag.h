#pragma once

// True while pages are drawn for paper, a PDF file or the print preview.
// Every Quire printer sets it for its page and puts the value it found back
// when it goes, so printers nested on the one main thread restore it.
extern bool gPrinting;
