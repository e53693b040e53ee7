/*
 * Takes a save-as from the panel to the written file: the panel is filled from the dialog's own
 * texts, the subclass adds its part, and a confirmed choice passes the format prompt on its way to
 * Save. The chosen file is stored in a member first, because ReportFailure reads its path from
 * there.
 */
#include "OMSaveAsDialogBase.h"

#include "OMFilePanelPlace.h"
#include "OMSavePanel.h"
#include "OVDocument.h"
#include "OVExportPromptPreference.h"
#include "OVFileException.h"
#include "OVFileSpec.h"
#include "OVSaveFailedException.h"
#include "OVSaveFailure.h"
#include "StSaveAsFormatPromptShown.h"

#include <exception>

namespace {

// Holds the panel of a run while it is up.
class StSaveAsRunPanel
{
public:
    StSaveAsRunPanel(OMSavePanel*& slot, OMSavePanel& panel) : mSlot(slot) { mSlot = &panel; }
    ~StSaveAsRunPanel() { mSlot = nullptr; }
    StSaveAsRunPanel(const StSaveAsRunPanel&) = delete;
    StSaveAsRunPanel& operator=(const StSaveAsRunPanel&) = delete;

private:
    OMSavePanel*& mSlot;
};

} // namespace

OMSaveAsDialogBase::~OMSaveAsDialogBase() = default;

bool OMSaveAsDialogBase::DoModal(bool copyOnly)
{
    OMSavePanel panel(OMFilePanelPlace::WindowOf(GetDocument()));
    // Declared after the panel and so destroyed before it: mPanel is null again before the panel
    // goes, on every way out.
    StSaveAsRunPanel running(mPanel, panel);
    panel.SetTitle(GetTitle());
    panel.SetFormats(GetDescriptions(), GetExtensions());
    panel.SetProposedName(OMFilePanelPlace::StartFolder(OMFilePanelPlace::FileOf(GetDocument())),
                          GetName());
    // mPanel is already set here, so GetPanel works inside the subclass's set-up.
    SetUpPanel(panel);
    if (!panel.Run())
        return false;
    const std::string path = panel.GetChosenPath();
    if (path.empty())
        return false;
    mChosenFile = std::make_shared<OVFileSpec>(path);
    mChosenDescription = GetFileFormat();

    ShowSaveAsFormatPrompt(mChosenDescription);
    // The format's writer may ask for itself: this save has asked already.
    StSaveAsFormatPromptShown asked(mChosenDescription);
    // Must be looked up before Save, which may itself leave a file at this path.
    mChosenFileExisted = IsFileAtPath(path);
    try {
        Save(*mChosenFile, mChosenDescription, copyOnly);
    } catch (const OVSaveFailedException& failure) {
        // A failure the user has already been told about still answers false, but shows no second
        // message.
        if (!failure.IsReported())
            ReportFailure(failure.GetMessage());
        return false;
    } catch (const OVFileException& failure) {
        ReportFailure(failure.GetMessage(), failure.GetCode());
        return false;
    } catch (const OVException& failure) {
        ReportFailure(failure.GetMessage());
        return false;
    } catch (const std::exception& failure) {
        ReportFailure(failure.what());
        return false;
    } catch (...) {
        ReportFailure(std::string());
        return false;
    }
    return true;
}

void OMSaveAsDialogBase::ReportFailure(const std::string& error, int systemError) const
{
    // Needs mChosenFile, which DoModal sets before anything here can be called.
    ReportFileNotSaved(mChosenFile->GetPath(), mChosenFileExisted, systemError,
                       GetDocument() ? GetDocument()->GetWindow() : nullptr, error);
}
