/*
 * Keeps a working copy of the element list in step with a window reached only through virtual view
 * operations. Handlers ask the view for the selected row, edit that element in the copy and show
 * the widgets that depend on it again. Return links between elements are held by name, so renaming
 * and deleting also rewrite the names other elements hold. Pop-ups have to be filled before a name
 * is chosen in them, which fixes the order of calls where the list changes. The document sees
 * nothing until ApplyTo hands it the whole list.
 */
#include "OVElementsDialog.h"

#include "InchPoints.h"
#include "OVCommonDialogFactory.h"
#include "OVDialogFactory.h"
#include "OVElementsUndoObject.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFontDesc.h"
#include "OVFontSpecDescription.h"
#include "OVMeasurement.h"
#include "OVNotAOrvaneFileException.h"
#include "OVQuireText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVString.h"
#include "OVStringResource.h"
#include "OVStringUtilities.h"
#include "OVStyleSheetID.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"
#include "OVXML.h"
#include "OVXMLDocument.h"
#include "OVXMLDocumentFactory.h"
#include "OVXMLElementNodeReader.h"
#include "OVXMLStringKey.h"
#include "ScriptUtilities.h"
#include "UniqueName.h"

#include <algorithm>
#include <memory>

namespace {

// The base name of new elements.
constexpr int kNewElementNameText = 241;
constexpr const char* kActionName = "Action";
constexpr int kLargestSpaceBefore = 30;
// The narrowest text a changed indent leaves: the right indent must stay
// more than this from the left one, the left one at least the other.
constexpr double kNarrowestFromRight = 0.875;
constexpr double kNarrowestFromLeft = 1.0;

std::string ElementsLogicText(const char* key)
{
    return OVString(OVXMLStringKey(key)).mString;
}

} // namespace

OVElementsDialog::OVElementsDialog() = default;

OVElementsDialog::OVElementsDialog(const OVElementList& elements) : mElementList(elements) {}

OVElementsDialog::~OVElementsDialog() = default;

// Asks the view for the row at each call and checks it against the copy. The pointer goes into the
// vector, so it must not be kept once an element is added or erased or the list is replaced.
OVElement* OVElementsDialog::Selected()
{
    const int index = GetSelectedElement();
    std::vector<OVElement>& elements = mElementList.GetElements();
    if (index < 0 || index >= static_cast<int>(elements.size()))
        return nullptr;
    return &elements[index];
}

// Row 6 gives false and row 7 true; a row past the end of the list gives false as well.
bool OVElementsDialog::IsCustom()
{
    return Selected() && GetSelectedElement() >= kFirstCustomElement;
}

void OVElementsDialog::WindowDidLoad()
{
    PostUsageEvent("Elements...");
    PopulateElementsList();
    SelectElement(0);
    ShowSelectedElement();
    LoadPaginatePopup();
    LoadElementPopup();
    // The pop-ups were empty while the element was shown.
    UpdateBehaviorPanel();
}

// With nothing selected the panels keep what they show. Disabling the name field is what keeps the
// standard names fixed, since ElementNameChanged does not check for a standard element.
void OVElementsDialog::ShowSelectedElement()
{
    const OVElement* element = Selected();
    if (!element)
        return;
    const bool custom = IsCustom();
    EnableElementName(custom);
    EnableDeleteButton(custom);
    SetElementName(element->GetName());
    UpdateBehaviorPanel();
    UpdateFontPanel();
    UpdateParagraphPanel();
}

void OVElementsDialog::UpdateBehaviorPanel()
{
    const OVElement* selected = Selected();
    if (!selected)
        return;
    const OVElement element = *selected;
    EnablePaginateAsPopup(IsCustom());
    SetStartNewPage(element.GetParagraphSpec().GetNewPage());
    if (const OVElement* paginateAs = mElementList.FindByType(element.GetPaginateAsTypeCode()))
        SetPaginateAs(paginateAs->GetName());
    SetShortcut(element.GetShortcut());
    SetNextElement(element.GetReturnKey());
}

void OVElementsDialog::UpdateFontPanel()
{
    if (const OVElement* element = Selected())
        SetFont(DescribeFontSpec(element->GetFontSpec()));
}

std::string OVElementsDialog::FormatInches(double inches)
{
    return OVMeasurement(inches, OVMeasurement::kInches).Format(OVMeasurement::kInches);
}

void OVElementsDialog::UpdateParagraphPanel()
{
    const OVElement* element = Selected();
    if (!element)
        return;
    const OVParagraphSpec& paragraph = element->GetParagraphSpec();
    // The field gets rounded text, the stepper the full value: 100 points are 1.38888... inches,
    // shown as 1.389. Should the stepper's value times 72 fall just short of 100,
    // TruncatedPointsFromInches still gives 100.
    const double left = InchesFromPoints(paragraph.GetLeftIndent());
    SetLeftIndent(FormatInches(left));
    SetLeftIndentStepper(left);
    const double right = InchesFromPoints(paragraph.GetRightIndent());
    SetRightIndent(FormatInches(right));
    SetRightIndentStepper(right);
    SetSpaceBefore(paragraph.GetSpaceBefore());
    SetAlignment(paragraph.GetAlignment());
    const std::int32_t spacing = paragraph.GetSpacing();
    // A stored spacing other than single or one and a half shows as double.
    SetSpacing(spacing == kSingleSpacing ? 0 : spacing == kOneAndAHalfSpacing ? 1 : 2);
}

bool OVElementsDialog::RightIndentValueChanged(double inches)
{
    OVElement* element = Selected();
    if (!element)
        return true;
    OVParagraphSpec& paragraph = element->GetParagraphSpec();
    // With the left indent at 108 points (1.5 inches), 2.375 leaves exactly 0.875 and is refused,
    // while 2.5 leaves 1.0 and is taken. A refusal touches neither field nor element.
    if (kNarrowestFromRight >= inches - InchesFromPoints(paragraph.GetLeftIndent()))
        return true;
    SetRightIndent(FormatInches(inches));
    paragraph.SetRightIndent(TruncatedPointsFromInches(inches));
    return false;
}

bool OVElementsDialog::LeftIndentValueChanged(double inches)
{
    OVElement* element = Selected();
    if (!element)
        return true;
    OVParagraphSpec& paragraph = element->GetParagraphSpec();
    // Here the limit itself is allowed: with the right indent at 432 points (6 inches), 5.0 leaves
    // 1.0 and is taken, 5.125 leaves 0.875 and is refused.
    if (kNarrowestFromLeft > InchesFromPoints(paragraph.GetRightIndent()) - inches)
        return true;
    SetLeftIndent(FormatInches(inches));
    paragraph.SetLeftIndent(TruncatedPointsFromInches(inches));
    return false;
}

void OVElementsDialog::OnSpacingPopup(int index)
{
    if (OVElement* element = Selected())
        element->GetParagraphSpec().SetSpacing(index == 0   ? kSingleSpacing
                                               : index == 1 ? kOneAndAHalfSpacing
                                                            : kDoubleSpacing);
}

void OVElementsDialog::OnAlignmentPopup(int index)
{
    if (OVElement* element = Selected())
        element->GetParagraphSpec().SetAlignment(index);
}

void OVElementsDialog::OnSpaceBeforeCombo(int lines)
{
    if (OVElement* element = Selected())
        element->GetParagraphSpec().SetSpaceBefore(lines);
}

// Reads the text digit by digit; a sign, space or decimal point fails at once. For "300" the value
// goes 3, 30, 31 and stays at 31 however many digits follow, so it is refused. Leading zeros do
// not matter: "030" gives 30.
bool OVElementsDialog::IsSpaceBeforeText(const std::string& text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        // Stops growing once it is too large, so no text can overflow it.
        value = std::min(value * 10 + (c - '0'), kLargestSpaceBefore + 1);
    }
    return value <= kLargestSpaceBefore;
}

void OVElementsDialog::ShowSpaceBeforeError()
{
    OVDialogFactory::ShowMessageBox(ElementsLogicText("kElementsSpaceBeforeRange"), std::string(),
                                    OVDialogFactory::kOKButtons, kCautionDialogType);
}

void OVElementsDialog::OnNewPageCheckbox(bool newPage)
{
    if (newPage)
        PostUsageEvent("New Page checkbox");
    if (OVElement* element = Selected())
        element->GetParagraphSpec().SetNewPage(newPage);
}

void OVElementsDialog::OnSetFont()
{
    PostUsageEvent("Set Font");
    OVElement* element = Selected();
    if (!element)
        return;
    // The font dialog edits a description of its own, so the element stays as it is until the
    // dialog reports true. Only the OVFontSpec part is then copied back.
    OVFontDesc desc(element->GetFontSpec());
    OVCommonDialogFactory* factory = OVCommonDialogFactory::Instance();
    if (factory && factory->RunFontDialog(desc, 0))
        element->GetFontSpec() = static_cast<const OVFontSpec&>(desc);
    UpdateFontPanel();
}

void OVElementsDialog::OnApplyToAll()
{
    PostUsageEvent("Apply Font/Size all");
    const OVElement* selected = Selected();
    if (!selected)
        return;
    // Family and size are copied before the loop, because it writes to the selected element too.
    // No style is set here.
    const std::string family = selected->GetFontSpec().GetFont();
    const std::int32_t size = selected->GetFontSpec().GetSize();
    for (OVElement& element : mElementList.GetElements()) {
        element.GetFontSpec().SetFont(family);
        element.GetFontSpec().SetSize(size);
    }
}

void OVElementsDialog::OnNextElementPopup(const std::string& name)
{
    if (OVElement* element = Selected())
        element->SetReturnKey(name);
}

void OVElementsDialog::OnPaginatePopup(const std::string& name)
{
    if (OVElement* element = Selected())
        element->SetPaginateAs(name);
}

bool OVElementsDialog::IsShortcutFree(const std::string& shortcut) const
{
    // Case is ignored, so "a" is not free while an element has "A".
    return std::none_of(mElementList.GetElements().begin(), mElementList.GetElements().end(),
                        [&shortcut](const OVElement& element) {
                            return CompareNoCase(element.GetShortcut(), shortcut) == 0;
                        });
}

void OVElementsDialog::ShortcutChanged(const std::string& shortcut)
{
    OVElement* element = Selected();
    if (element && IsShortcutFree(shortcut))
        element->SetShortcut(shortcut);
    else
        Beep();
}

// Only an exact match counts, so "Scene" and "scene" may both exist. The selected element is
// compared as well, which is why ElementNameChanged returns for an unchanged name before it asks.
bool OVElementsDialog::IsNameUnique(const std::string& name) const
{
    for (const OVElement& element : mElementList.GetElements()) {
        if (element.GetName() == name) {
            OVDialogFactory::ShowMessageBox(ElementsLogicText("kElementsDuplicateName"),
                                            ElementsLogicText("kElementsDuplicateNameInfo"),
                                            OVDialogFactory::kOKButtons, kStopDialogType);
            return false;
        }
    }
    return true;
}

// No selection or an unchanged name ends quietly with true. An empty name also gives true but is
// not stored, so the element keeps its old name.
bool OVElementsDialog::ElementNameChanged()
{
    OVElement* element = Selected();
    if (!element)
        return true;
    const std::string name = GetElementName();
    const std::string old = element->GetName();
    if (name == old)
        return true;
    if (!IsNameUnique(name))
        return false;
    if (name.empty())
        return true;
    element->SetName(name);
    // Return in an element that led to the old name leads to the new one,
    // not to a name no element has.
    for (OVElement& other : mElementList.GetElements())
        if (other.GetReturnKey() == old)
            other.SetReturnKey(name);
    // The pop-up lists names, so it is filled again and its choice set anew. The return key is
    // read after the loop: an element whose Return led to itself now shows its new name.
    LoadElementPopup();
    SetNextElement(element->GetReturnKey());
    return true;
}

std::string OVElementsDialog::FirstFreeShortcut() const
{
    // Tries single characters from '0' up to code 255. With the digits all taken the next
    // candidate is ':', and a lower-case letter is taken whenever its capital is. When nothing is
    // free the shortcut is empty.
    for (int code = '0'; code < 256; ++code) {
        const std::string shortcut(1, static_cast<char>(code));
        if (IsShortcutFree(shortcut))
            return shortcut;
    }
    return std::string();
}

std::string OVElementsDialog::NewElementName() const
{
    return MakeUniqueName(mElementList.GetElements(),
                          OVStringResource(kNewElementNameText).GetString(),
                          [](const OVElement& element) { return element.GetName(); });
}

void OVElementsDialog::NewElement()
{
    PostUsageEvent("New custom element");
    const OVElement* action = mElementList.GetAction();
    if (!action)
        return;
    // A full copy, taken before push_back, which may move the elements and leave pointers into the
    // list dangling.
    OVElement element = *action;
    element.SetName(NewElementName());
    // Name and shortcut are chosen while the new element is still outside the list, so it is not
    // compared with itself.
    element.SetShortcut(FirstFreeShortcut());
    element.SetPaginateAs(kActionName);
    // A null style sheet: the script gives the element engine styles of its
    // own when the list is applied.
    element.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID(0, 0, true));
    mElementList.GetElements().push_back(element);
    // The list is filled before its new last row is selected, and the pop-up before
    // ShowSelectedElement, which chooses the next element in it by name.
    PopulateElementsList();
    SelectElement(static_cast<int>(mElementList.GetElements().size()) - 1);
    LoadElementPopup();
    ShowSelectedElement();
    FocusElementName();
}

void OVElementsDialog::DeleteElement()
{
    const OVElement* selected = Selected();
    if (!selected || !IsCustom())
        return;
    const std::string name = selected->GetName();
    const int index = GetSelectedElement();
    std::vector<OVElement>& elements = mElementList.GetElements();
    // Without this, Return in those elements would lead to a name no element has.
    for (OVElement& element : elements)
        if (element.GetReturnKey() == name)
            element.SetReturnKey(kActionName);
    elements.erase(elements.begin() + index);
    PopulateElementsList();
    LoadElementPopup();
    // After the erase the same row holds the following element. With 9 elements, deleting row 7
    // selects the former row 8; deleting row 8 leaves 8 elements, so row 7 is selected.
    if (index >= static_cast<int>(elements.size()))
        SelectElement(static_cast<int>(elements.size()) - 1);
    else
        SelectElement(index);
    ShowSelectedElement();
}

void OVElementsDialog::AdoptStyleSheetID(OVElement& element)
{
    if (const OVElement* same = mElementList.FindByName(element.GetName()))
        element.GetParagraphSpec().SetStyleSheetID(same->GetParagraphSpec().GetStyleSheetID());
}

bool OVElementsDialog::ApplyTemplate(const OVFileSpec& spec)
{
    PostUsageEvent("Apply a Template");
    if (!spec.Exists())
        return false;
    OVXMLDocumentFactory* factory = OVXMLDocumentFactory::Instance();
    std::unique_ptr<OVXMLDocument> document = factory ? factory->OpenFile(OVFile(spec)) : nullptr;
    // Only a script of the program holds element settings; anything else
    // would leave the default elements alone in place of the user's.
    if (!document || document->GetDocumentType() != "Script") {
        OVDialogFactory::ShowMessageBox(OVNotAOrvaneFileException().GetMessage(), std::string(),
                                        OVDialogFactory::kOKButtons, kStopDialogType);
        return false;
    }
    // The file is read into a separate list, so AdoptStyleSheetID can still look up names in the
    // old copy. Replacing the copy before that loop would lose the user's style sheets.
    OVElementList list;
    BuildDefaultElements(list);
    OVXMLElementNodeReader(&document->GetXML(), &list).ReadElements();
    for (OVElement& element : list.GetElements())
        AdoptStyleSheetID(element);
    mElementList.GetElements() = list.GetElements();
    return true;
}

void OVElementsDialog::ApplyTo(OVSPDocument& document) const
{
    // The whole change is one undo step, which puts the old list back.
    OVSPText* scriptText = document.GetSPText();
    OVUndoMgr* manager = scriptText ? scriptText->GetUndoMgr() : nullptr;
    OVScript* before = document.GetScript();
    // The undo object takes the list as it is now, so it must be made before SetElements. When a
    // group is already open, no other is opened or ended here; without a text, undo manager or
    // script the change goes unrecorded.
    const bool record = manager && before && !manager->HasOpenGroup();
    if (record)
        manager->SetOpenGroup(
            std::make_unique<OVElementsUndoObject>(document, before->GetElementList()));
    document.SetElements(mElementList);
    if (record)
        manager->EndUndoGroup(scriptText);
    // The script is asked for again after SetElements, so the styles go to the one the document
    // holds now.
    if (OVScript* script = document.GetScript())
        script->ApplyElementStyles(true);
    if (OVSPText* text = document.GetSPText())
        text->Invalidate();
    document.SetDirty(true);
}
