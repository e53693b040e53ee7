#pragma once

#include "OVAbstractSingleton.h"
#include "OVSaveAsFormat.h"

#include <functional>
#include <memory>
#include <string>

class OVQuireDocument;
class OVSaveAsDialog;

// Makes the platform's Save as PDF dialogs, for scripts and for text
// documents. The PDF formats themselves belong to printing: the program
// hands in makers of them when it installs the factory.
class OVSaveAsPDFDialogImpFactory : public OVAbstractSingleton<OVSaveAsPDFDialogImpFactory>
{
public:
    // The script's PDF format, with or without its title page.
    using ScriptFormatMaker = std::function<OVSaveAsFormat(bool includeTitlePage)>;
    // The text document's PDF format.
    using TextFormatMaker = std::function<OVSaveAsFormat()>;

    OVSaveAsPDFDialogImpFactory(ScriptFormatMaker scriptFormat, TextFormatMaker textFormat);
    ~OVSaveAsPDFDialogImpFactory() override;

    OVSaveAsPDFDialogImpFactory(const OVSaveAsPDFDialogImpFactory&) = delete;
    OVSaveAsPDFDialogImpFactory& operator=(const OVSaveAsPDFDialogImpFactory&) = delete;

    // A new dialog under the title proposing the name (the document's title
    // when empty).
    virtual std::unique_ptr<OVSaveAsDialog> CreateScriptDialog(OVQuireDocument* document,
                                                               const std::string& title,
                                                               const std::string& name) = 0;
    virtual std::unique_ptr<OVSaveAsDialog> CreateTextDialog(OVQuireDocument* document,
                                                             const std::string& title,
                                                             const std::string& name) = 0;

    const ScriptFormatMaker& GetScriptFormatMaker() const { return mScriptFormat; }
    const TextFormatMaker& GetTextFormatMaker() const { return mTextFormat; }

private:
    ScriptFormatMaker mScriptFormat;
    TextFormatMaker mTextFormat;
};
