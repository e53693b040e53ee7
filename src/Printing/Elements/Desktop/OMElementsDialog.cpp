/*
 * Carries the view operations of the Elements logic to the window, one call for one call, with
 * arguments and results passed on unchanged. The controller hands user changes to the logic, and
 * the logic's view calls come back through these overrides into that same controller, possibly
 * while its own method is still running. Nothing is checked, converted or stored here.
 */
#include "OMElementsDialog.h"

#include "OMEditElementsDialogController.h"

// Binds the reference and calls nothing on the controller, so it needs no widgets to exist yet.
// While the base constructor runs, virtual calls do not reach these overrides.
OMElementsDialog::OMElementsDialog(const OVElementList& elements,
                                   OMEditElementsDialogController& controller)
    : OVElementsDialog(elements), mController(controller)
{}

OMElementsDialog::~OMElementsDialog() = default;

void OMElementsDialog::Beep()
{
    mController.Beep();
}

void OMElementsDialog::PopulateElementsList()
{
    mController.PopulateElementsList();
}

void OMElementsDialog::EnableElementName(bool enable)
{
    mController.EnableElementName(enable);
}

void OMElementsDialog::FocusElementName()
{
    mController.FocusElementName();
}

void OMElementsDialog::EnableDeleteButton(bool enable)
{
    mController.EnableDeleteButton(enable);
}

void OMElementsDialog::SetElementName(const std::string& name)
{
    mController.SetElementName(name);
}

// Read from the controller at each call, with no copy kept here that could fall behind the field.
std::string OMElementsDialog::GetElementName()
{
    return mController.GetElementName();
}

void OMElementsDialog::SelectElement(int index)
{
    mController.SelectElement(index);
}

int OMElementsDialog::GetSelectedElement()
{
    return mController.GetSelectedElement();
}

void OMElementsDialog::LoadPaginatePopup()
{
    mController.LoadPaginatePopup();
}

void OMElementsDialog::LoadElementPopup()
{
    mController.LoadElementPopup();
}

void OMElementsDialog::EnablePaginateAsPopup(bool enable)
{
    mController.EnablePaginateAsPopup(enable);
}

void OMElementsDialog::SetPaginateAs(const std::string& name)
{
    mController.SetPaginateAs(name);
}

void OMElementsDialog::SetShortcut(const std::string& shortcut)
{
    mController.SetShortcut(shortcut);
}

void OMElementsDialog::SetNextElement(const std::string& name)
{
    mController.SetNextElement(name);
}

void OMElementsDialog::SetStartNewPage(bool newPage)
{
    mController.SetStartNewPage(newPage);
}

void OMElementsDialog::SetFont(const std::string& description)
{
    mController.SetFont(description);
}

// Forwards the text alone; the number for the arrows travels separately through
// SetLeftIndentStepper. The right indent is split the same way.
void OMElementsDialog::SetLeftIndent(const std::string& text)
{
    mController.SetLeftIndent(text);
}

void OMElementsDialog::SetLeftIndentStepper(double inches)
{
    mController.SetLeftIndentStepper(inches);
}

void OMElementsDialog::SetRightIndent(const std::string& text)
{
    mController.SetRightIndent(text);
}

void OMElementsDialog::SetRightIndentStepper(double inches)
{
    mController.SetRightIndentStepper(inches);
}

void OMElementsDialog::SetSpaceBefore(int lines)
{
    mController.SetSpaceBefore(lines);
}

void OMElementsDialog::SetAlignment(int code)
{
    mController.SetAlignment(code);
}

void OMElementsDialog::SetSpacing(int index)
{
    mController.SetSpacing(index);
}
