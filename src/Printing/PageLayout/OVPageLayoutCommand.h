#pragma once

#include "OVDocumentCommand.h"

#include <functional>

// Page Layout... (1205): opens the page layout sheet on the document. The
// sheet belongs to the platform half, which installs how it is run.
class OVPageLayoutCommand : public OVDocumentCommand
{
public:
    static constexpr int kCommandId = 1205;

    using SheetRunner = std::function<void(OVQuireDocument& document)>;
    // An empty runner removes the one installed.
    static void SetSheetRunner(SheetRunner runner);
    static bool HasSheetRunner();

    explicit OVPageLayoutCommand(OVQuireDocument* document);
    ~OVPageLayoutCommand() override;

    // Opens the sheet; false without a document or a runner.
    bool Execute() override;
};
