/*
 * Fits the generic panel to a script through its hooks. WillRun names the job, AddAccessories
 * builds the options tab from the script's characters and revision sets, and DidRun has the tab
 * save its choices after a confirmation. The hooks share mAccessory, which is set when the tab is
 * made and goes back to null when the tab is destroyed.
 */
#include "OMSPPrintDialog.h"

#include "LPrintSpec.h"
#include "OMPrintSettings.h"
#include "OMPrintSpec.h"
#include "OMScreenplayPrintAccessory.h"
#include "OVCharacter.h"
#include "OVPrintSpec.h"
#include "OVRevisionMgr.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVString.h"

#include <QPrintDialog>

#include <functional>
#include <utility>

namespace {

// Made on first use, so it is ready whatever the order of static initialisation. It starts empty,
// which AddAccessories tests before calling it.
OMSPPrintDialog::AccessoryWatcher& ScriptPrintAccessoryWatcher()
{
    static OMSPPrintDialog::AccessoryWatcher watcher;
    return watcher;
}

} // namespace

OMSPPrintDialog::OMSPPrintDialog(OVSPDocument* document) : mDocument(document) {}

OMSPPrintDialog::~OMSPPrintDialog() = default;

void OMSPPrintDialog::SetAccessoryWatcherForTests(AccessoryWatcher watcher)
{
    ScriptPrintAccessoryWatcher() = std::move(watcher);
}

void OMSPPrintDialog::Prepare() {}

std::int32_t OMSPPrintDialog::GetSelectionOnly()
{
    return 0;
}

// The value is dropped, in step with GetSelectionOnly, which answers 0 whatever was asked.
void OMSPPrintDialog::SetSelectionOnly(std::int32_t) {}

void OMSPPrintDialog::WillRun(OVPrintSpec& spec)
{
    if (!mDocument)
        return;
    std::string name = mDocument->GetFileName();
    // Cuts at the last dot only: "Draft.2.ext" gives "Draft.2", and a name without a dot stays
    // whole.
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    auto* platform = dynamic_cast<OMPrintSpec*>(spec.GetImp());
    LPrintSpec* printInfo = platform ? platform->GetPrintInfo() : nullptr;
    if (printInfo && printInfo->GetPrintSettings())
        printInfo->GetPrintSettings()->SetJobName(name);
}

void OMSPPrintDialog::DidRun(OVPrintSpec& spec, bool confirmed)
{
    // The tab can be gone by now if its panel was destroyed first; then there is nothing to read
    // the choices from.
    if (confirmed && mAccessory && mDocument)
        mAccessory->Save(mDocument->GetScript(), spec);
}

std::string OMSPPrintDialog::GetDocumentType()
{
    return "org.orvane.print.documenttype.screenplay";
}

// Without a document or text both lists stay empty and the tab is still added.
void OMSPPrintDialog::AddAccessories(QPrintDialog& dialog)
{
    std::vector<std::string> characters;
    std::vector<std::string> revisions;
    std::string initial;
    if (OVSPText* text = mDocument ? mDocument->GetSPText() : nullptr) {
        // The names are put in upper case on copies; the script's own characters keep their
        // spelling.
        for (const OVCharacter& character : text->GetTextData().mCharacters) {
            OVString name(character.GetName());
            name.ToUpper();
            characters.push_back(name.mString);
        }
        OVRevisionMgr& manager = text->GetTextData().mRevisionMgr;
        const std::vector<OVRevisionObject>& sets = manager.GetRevisions();
        if (!sets.empty()) {
            const OVRevisionObject* before = manager.FindRevisionBeforeFullRevision();
            std::size_t first = 0;
            // Turns the pointer into an index by comparing addresses, which works because sets is
            // a reference to the manager's own vector. With no match first stays 0 and all sets
            // are listed.
            for (std::size_t i = 0; i < sets.size(); ++i)
                if (&sets[i] == before)
                    first = i;
            for (std::size_t i = first; i < sets.size(); ++i)
                revisions.push_back(sets[i].GetName());
            const auto active = static_cast<std::size_t>(manager.GetActiveRevisionIndex());
            // The later of the two is taken so that the initial set is in the list. With five
            // sets, first at 2 and active at 1, the list holds sets 2 to 4 and starts on 2; with
            // active at 4 it starts on 4.
            initial = sets[std::max(active, first)].GetName();
        }
    }
    mAccessory = new OMScreenplayPrintAccessory(characters, revisions, initial);
    // The panel owns the tab and deletes it; this keeps DidRun from using a dead pointer.
    QObject::connect(mAccessory, &QObject::destroyed, mAccessory, [this] { mAccessory = nullptr; });
    dialog.setOptionTabs({mAccessory});
    if (ScriptPrintAccessoryWatcher())
        ScriptPrintAccessoryWatcher()(*mAccessory);
}
