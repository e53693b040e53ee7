#pragma once

// Shared by the Elements dialog tests: new scripts as the program makes
// them on the real engine, font, string tables and XML format, message
// boxes answered by the fixture's fake factory (mDialogs), and a recorder of
// usage events.

#include "OVElementList.h"
#include "OVElementsDialog.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVUsageEvent.h"
#include "PlatformDocumentTestSupport.h"
#include "SenderRecorder.h"
#include "StFakeDialogFactory.h"

#include <memory>
#include <string>
#include <vector>

// The logic over a view that keeps what the window would show and records
// every operation by name.
class RecordingElementsDialog : public OVElementsDialog
{
public:
    explicit RecordingElementsDialog(const OVElementList& elements) : OVElementsDialog(elements) {}

    void Beep() override { Log("Beep"); }
    void PopulateElementsList() override { Log("PopulateElementsList"); }
    void EnableElementName(bool enable) override { mNameEnabled = enable; }
    void FocusElementName() override { Log("FocusElementName"); }
    void EnableDeleteButton(bool enable) override { mDeleteEnabled = enable; }
    void SetElementName(const std::string& name) override { mName = name; }
    std::string GetElementName() override { return mName; }
    void SelectElement(int index) override
    {
        mSelected = index;
        Log("SelectElement " + std::to_string(index));
    }
    int GetSelectedElement() override { return mSelected; }
    void LoadPaginatePopup() override { Log("LoadPaginatePopup"); }
    void LoadElementPopup() override { Log("LoadElementPopup"); }
    void EnablePaginateAsPopup(bool enable) override { mPaginateEnabled = enable; }
    void SetPaginateAs(const std::string& name) override { mPaginateAs = name; }
    void SetShortcut(const std::string& shortcut) override { mShortcut = shortcut; }
    void SetNextElement(const std::string& name) override { mNextElement = name; }
    void SetStartNewPage(bool newPage) override { mNewPage = newPage; }
    void SetFont(const std::string& description) override { mFont = description; }
    void SetLeftIndent(const std::string& text) override { mLeftText = text; }
    void SetLeftIndentStepper(double inches) override { mLeft = inches; }
    void SetRightIndent(const std::string& text) override { mRightText = text; }
    void SetRightIndentStepper(double inches) override { mRight = inches; }
    void SetSpaceBefore(int lines) override { mSpaceBefore = lines; }
    void SetAlignment(int code) override { mAlignment = code; }
    void SetSpacing(int index) override { mSpacing = index; }

    OVElement& At(int index)
    {
        return const_cast<OVElement&>(GetElementList().GetElements()[index]);
    }
    int Count() const { return static_cast<int>(GetElementList().GetElements().size()); }

    std::vector<std::string> mCalls;
    int mSelected = 0;
    std::string mName;
    bool mNameEnabled = false;
    bool mDeleteEnabled = false;
    bool mPaginateEnabled = false;
    std::string mPaginateAs;
    std::string mShortcut;
    std::string mNextElement;
    bool mNewPage = false;
    std::string mFont;
    std::string mLeftText;
    std::string mRightText;
    double mLeft = -1;
    double mRight = -1;
    int mSpaceBefore = -1;
    int mAlignment = -1;
    int mSpacing = -1;

private:
    void Log(const std::string& call) { mCalls.push_back(call); }
};

class ElementsDialogTest : public PlatformDocumentTest
{
protected:
    ElementsDialogTest() : mScript(NewScript()) {}

    OVElementList& Elements() { return mScript->GetScript()->GetElementList(); }

    // A custom element: a copy of Action under the name, with the shortcut
    // and Return leading to the given element.
    OVElement Custom(const std::string& name, const std::string& shortcut,
                     const std::string& next = "Action")
    {
        OVElement element = *Elements().GetAction();
        element.SetName(name);
        element.SetShortcut(shortcut);
        element.SetReturnKey(next);
        element.SetPaginateAs("Action");
        element.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID(0, 0, true));
        return element;
    }

    std::unique_ptr<OVSPDocument> mScript;
};

// The window tests' documents: scripts of the document controller with
// their windows, whose dirty mark is real.
class ElementsWindowTest : public DocumentWindowTest
{
protected:
    OVSPDocument& ScriptOf(OMNSDocument& host) { return *Script(host).GetQuireDocument(); }
    static OVElementList& ElementsOf(OVSPDocument& document)
    {
        return document.GetScript()->GetElementList();
    }
};
