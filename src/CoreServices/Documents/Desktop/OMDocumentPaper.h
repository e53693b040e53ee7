#pragma once

#include <memory>

class OMPaper;

// The paper that new documents start with: the size and side margins of the
// printer's own paper, with the top and bottom margins 0.4 inch, named
// "Orvane Document Paper".
std::shared_ptr<OMPaper> CreateDocumentPaper();
