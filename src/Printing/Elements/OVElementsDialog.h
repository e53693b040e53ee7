#pragma once

#include "OVElementList.h"

#include <string>

class OVFileSpec;
class OVSPDocument;

// The logic of the Elements dialog: a working copy of a script's element
// list, edited while the dialog is open and handed to the document whole on
// OK. The window is reached through the view operations, which do nothing
// here; the platform's dialog forwards them to its widgets. The first seven
// elements are the standard ones: only later elements can be renamed,
// deleted or paginated as another element.
class OVElementsDialog
{
public:
    OVElementsDialog();
    explicit OVElementsDialog(const OVElementList& elements);
    virtual ~OVElementsDialog();

    // Shows the selected element in every panel.
    virtual void ShowSelectedElement();

    // The view operations.
    virtual void Beep() {}
    virtual void PopulateElementsList() {}
    virtual void EnableElementName(bool /*enable*/) {}
    virtual void FocusElementName() {}
    virtual void EnableDeleteButton(bool /*enable*/) {}
    virtual void SetElementName(const std::string& /*name*/) {}
    virtual std::string GetElementName() { return std::string(); }
    virtual void SelectElement(int /*index*/) {}
    virtual int GetSelectedElement() { return 0; }
    // The first seven names, and all names.
    virtual void LoadPaginatePopup() {}
    virtual void LoadElementPopup() {}
    virtual void EnablePaginateAsPopup(bool /*enable*/) {}
    virtual void SetPaginateAs(const std::string& /*name*/) {}
    virtual void SetShortcut(const std::string& /*shortcut*/) {}
    virtual void SetNextElement(const std::string& /*name*/) {}
    virtual void SetStartNewPage(bool /*newPage*/) {}
    virtual void SetFont(const std::string& /*description*/) {}
    virtual void SetLeftIndent(const std::string& /*text*/) {}
    virtual void SetLeftIndentStepper(double /*inches*/) {}
    virtual void SetRightIndent(const std::string& /*text*/) {}
    virtual void SetRightIndentStepper(double /*inches*/) {}
    virtual void SetSpaceBefore(int /*lines*/) {}
    virtual void SetAlignment(int /*code*/) {}
    // 0 single, 1 one and a half, 2 double.
    virtual void SetSpacing(int /*index*/) {}

    // Once, when the window has loaded: the list, row 0 and its panels.
    void WindowDidLoad();
    // The name field was edited: the new name is taken when no other
    // element has it (the next-element names that named the old one follow
    // it); a duplicate is told and refused. False only for a duplicate.
    bool ElementNameChanged();
    // Taken when no element (the selected one included) has it, ignoring
    // case; else a beep.
    void ShortcutChanged(const std::string& shortcut);
    void OnNextElementPopup(const std::string& name);
    void OnPaginatePopup(const std::string& name);
    void OnNewPageCheckbox(bool newPage);
    // The font dialog on the selected element's font.
    void OnSetFont();
    // The selected element's family and size on every element.
    void OnApplyToAll();
    // True when the indent was refused: the text would become narrower
    // than 1 inch (left) or not wider than 0.875 inch (right).
    bool LeftIndentValueChanged(double inches);
    bool RightIndentValueChanged(double inches);
    void OnSpaceBeforeCombo(int lines);
    void OnSpacingPopup(int index);
    void OnAlignmentPopup(int index);
    // "Enter a number between 0 and 30."
    void ShowSpaceBeforeError();
    // A copy of Action under a new name and a free shortcut, selected.
    void NewElement();
    // The selected custom element; elements that led to it lead to Action.
    void DeleteElement();
    // The default elements with the file's element settings replace the
    // copy; elements named as the copy's keep their style sheets. A file
    // that is no script of the program is told and changes nothing: false.
    bool ApplyTemplate(const OVFileSpec& spec);

    // Hands the copy to the document: its styles, a redraw, the dirty mark.
    void ApplyTo(OVSPDocument& document) const;

    const OVElementList& GetElementList() const { return mElementList; }

    // What the space-before field may hold: digits only, at most 30; empty
    // is 0.
    static bool IsSpaceBeforeText(const std::string& text);
    // "%1.3f" and the inch mark.
    static std::string FormatInches(double inches);
    // The first index of a custom element.
    static constexpr int kFirstCustomElement = 7;

private:
    // Null when the view selects no element of the copy.
    OVElement* Selected();
    bool IsCustom();
    void UpdateBehaviorPanel();
    void UpdateFontPanel();
    void UpdateParagraphPanel();
    bool IsNameUnique(const std::string& name) const;
    bool IsShortcutFree(const std::string& shortcut) const;
    std::string FirstFreeShortcut() const;
    std::string NewElementName() const;
    void AdoptStyleSheetID(OVElement& element);

    OVElementList mElementList;
};
