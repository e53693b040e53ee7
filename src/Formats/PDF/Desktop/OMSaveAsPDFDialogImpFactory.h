#pragma once

#include "OVSaveAsPDFDialogImpFactory.h"

// Makes the Save as PDF dialogs on the program's save panel: each offers the
// one PDF type of its document kind.
class OMSaveAsPDFDialogImpFactory : public OVSaveAsPDFDialogImpFactory
{
public:
    using OVSaveAsPDFDialogImpFactory::OVSaveAsPDFDialogImpFactory;
    ~OMSaveAsPDFDialogImpFactory() override;

    std::unique_ptr<OVSaveAsDialog> CreateScriptDialog(OVQuireDocument* document,
                                                       const std::string& title,
                                                       const std::string& name) override;
    std::unique_ptr<OVSaveAsDialog> CreateTextDialog(OVQuireDocument* document,
                                                     const std::string& title,
                                                     const std::string& name) override;
};
