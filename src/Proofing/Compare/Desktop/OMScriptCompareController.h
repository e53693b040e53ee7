#pragma once

#include "OMSPDocument.h"
#include "OVScriptCompareController.h"

#include <memory>
#include <string>

class OMNSDocument;
class QFileDialog;

// Tools > ScriptCompare… on Qt: the open panel for the script to compare
// the front script with, and the result shown in a new script window titled
// after the front document ("Draft Changes"), never saved by the command.
// A file that gives no script is told and nothing else happens.
class OMScriptCompareController : public OVScriptCompareController
{
public:
    explicit OMScriptCompareController(OMSPDocument* document);
    ~OMScriptCompareController() override;

    // Scripts read from the chosen file have the windowless loader
    // document as their platform document.
    OVSPDocument* NewScriptDocument() override;
    // After the panel: the chosen file compared, when one was chosen.
    void OpenPanelDidEnd(QFileDialog& panel, int result);
    // A new panel for scripts ("ovr", "ovx"), no folders.
    virtual std::unique_ptr<QFileDialog> CreateOpenPanel();
    // The result's window, shown; null when there was nothing to compare
    // (told to the user) or the compare stopped.
    OMNSDocument* CompareWith(OVSPDocument* front, OVSPDocument* chosen);

    // The front title cut at its last "." with " Changes" after it.
    static std::string ResultTitle(const std::string& frontTitle);

protected:
    // Runs the panel modally, then OpenPanelDidEnd.
    void Run() override;

private:
    OMSPDocument mLoaderDocument;
};
