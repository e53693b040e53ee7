/*
 * Declares the link between the toolkit-free calls of the elements logic and one window. The base
 * class is built from the element list and makes its view calls through virtual methods, which
 * this class overrides to reach the controller. Data flows out to the window except in
 * GetElementName and GetSelectedElement, which bring back its present state.
 */
#pragma once

#include "OVElementsDialog.h"

// A forward declaration is enough for a reference member; the source file includes the full class.
class OMEditElementsDialogController;

// The Elements dialog's logic on its Qt window: every view operation goes to
// the window's widgets.
class OMElementsDialog : public OVElementsDialog
{
public:
    // The window is not owned; it owns this object.
    OMElementsDialog(const OVElementList& elements, OMEditElementsDialogController& controller);
    ~OMElementsDialog() override;

    void Beep() override;
    void PopulateElementsList() override;
    void EnableElementName(bool enable) override;
    void FocusElementName() override;
    void EnableDeleteButton(bool enable) override;
    void SetElementName(const std::string& name) override;
    std::string GetElementName() override;
    void SelectElement(int index) override;
    int GetSelectedElement() override;
    void LoadPaginatePopup() override;
    void LoadElementPopup() override;
    void EnablePaginateAsPopup(bool enable) override;
    void SetPaginateAs(const std::string& name) override;
    void SetShortcut(const std::string& shortcut) override;
    void SetNextElement(const std::string& name) override;
    void SetStartNewPage(bool newPage) override;
    void SetFont(const std::string& description) override;
    void SetLeftIndent(const std::string& text) override;
    void SetLeftIndentStepper(double inches) override;
    void SetRightIndent(const std::string& text) override;
    void SetRightIndentStepper(double inches) override;
    void SetSpaceBefore(int lines) override;
    void SetAlignment(int code) override;
    void SetSpacing(int index) override;

private:
    // Must stay valid for as long as view calls can arrive; a reference cannot be rebound to
    // another window.
    OMEditElementsDialogController& mController;
};
