// The Elements dialog on a script opened again, in the running program, as a
// writer reaches it: a plain-text file opened through File > Open as a
// script, Scene Heading made bold through Document > Elements… and the
// program's font dialog, the script saved through the Save panel, closed
// and opened again through File > Open; Scene Heading then made italic. The
// change reaches exactly the scene headings, on the page and in the file
// saved again, and Edit > Undo takes it back in one step. Then an element
// the dialog deletes takes its paragraphs to Action, and Undo gives them
// their element back.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMEditElementsDialogController.h"
#include "OMFontDialog.h"
#include "OMNSDocument.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVOrvaneStrings.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScripts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Shared by the driver, the file panel answers and RunProgramProbe, so that they all count into
// one result.
ProgramProbe& ReopenProbe()
{
    static ProgramProbe probe("documents_never_cross_elements_reopen");
    return probe;
}

// Also handed to AnswerProbeFilePanelWith as its check function, so what goes wrong in a file
// panel is recorded in this probe.
void ReopenCheck(bool condition, const std::string& what)
{
    ReopenProbe().Check(condition, what);
}

// An unreadable file gives an empty string, for which FileRunStyles returns no runs, and the
// comparison with the five expected runs fails.
std::string ReopenFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Once the program shows a modal window of the class, hands it to the
// user's steps; keeps looking for a while.
template <typename Window> void WhenModalShown(std::function<void(Window&)> user)
{
    // The connected lambda holds a share of the counter, so it is freed along with the timer's
    // connection on either way out.
    auto attempts = std::make_shared<int>(0);
    // Owned by the application, so a timer still waiting when the program ends goes with it.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, user] {
        auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
        if (!window) {
            // 250 misses at 20 ms are about five seconds. Giving up is silent here; the caller
            // learns of it from a later check, such as the shown flag in ChangeElement.
            if (++*attempts > 250)
                timer->deleteLater();
            return;
        }
        // Stopped first because the steps may run nested event loops, in which a live timer would
        // find the same window and repeat them.
        timer->stop();
        timer->deleteLater();
        user(*window);
    });
    timer->start(20);
}

// Clicks the import question's "Script" button as soon as it is shown.
void AnswerScript()
{
    // The caption comes from the program's own string resource, so the probe follows a change of
    // wording. If no button bears it, nothing is clicked.
    const QString script = QString::fromStdString(GetResourceString(kOrvaneScriptPrintNameStr));
    WhenModalShown<QMessageBox>([script](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == script) {
                button->click();
                // Leaves at once, because the click ends the question and its buttons should not
                // be walked any further.
                return;
            }
    });
}

// The window's menu-bar item sending the action; null when none.
QAction* ItemSending(QWidget* window, const std::string& action)
{
    // Finds the item by the action it sends and not by its caption. Entries that open a submenu
    // are passed over, and the first match is taken. A null window gives null, which Choose
    // reports as false.
    QMenuBar* bar = window ? OMMainMenuBar::FindIn(window) : nullptr;
    if (!bar)
        return nullptr;
    for (QAction* item : bar->findChildren<QAction*>())
        if (!item->menu() && GetMenuItemAction(*item) == action)
            return item;
    return nullptr;
}

// Chooses the item, enabled as the menu shows it, and lets its command run.
bool Choose(QWidget* window, const std::string& action)
{
    // False means the item is missing or disabled; true means it was triggered and the events that
    // followed were settled, so a caller can check the outcome at once. Nothing touches the window
    // or the item after trigger(), which matters for "close:", where both may be gone.
    QAction* item = ItemSending(window, action);
    if (!item)
        return false;
    // Menus may bring their items up to date when about to show, so the signal has to come before
    // isEnabled() is read.
    if (QMenu* menu = qobject_cast<QMenu*>(item->parent()))
        emit menu->aboutToShow();
    // Qt ignores trigger() on a disabled action; without this test the call would look like a
    // success.
    if (!item->isEnabled())
        return false;
    item->trigger();
    SettleProbeEvents();
    return true;
}

// Matches the exact file name or a part of the display name: "kitchen.ovx" can match by its path,
// while "kitchen" is not the file name of kitchen.txt and has to match by the display name. The
// first match in the controller's order is returned, whichever window is in front.
OMNSDocument* FrontDocumentNamed(const std::string& fileName)
{
    for (OMNSDocument* document : OMDocumentController::Instance()->GetDocuments())
        if (std::filesystem::path(document->GetFileURL()).filename() == fileName ||
            document->GetDisplayName().find(fileName) != std::string::npos)
            return document;
    return nullptr;
}

// Document > Elements…: the named element's font style boxes of the tags
// set through Set Font…, then OK, or the named element deleted.
bool ChangeElement(QWidget* window, const std::string& element, const std::vector<int>& boxes,
                   bool remove = false)
{
    // The steps use shown and the arguments by reference, so the window has to be answered within
    // the Choose() call below, before this function returns.
    bool shown = false;
    WhenModalShown<OMEditElementsDialogController>([&](OMEditElementsDialogController& dialog) {
        shown = true;
        QListWidget* list = dialog.GetElementView();
        // A name not in the list leaves the dialog's own selection in place; the listings compared
        // afterwards would show that the wrong element was changed.
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().toStdString() == element)
                list->setCurrentRow(row);
        if (remove) {
            QTest::mouseClick(dialog.GetDeleteButton(), Qt::LeftButton);
        } else {
            // Each click turns a box over and leaves the others alone. Tag 1 is bold and tag 2
            // italic, so {2} on an element that is already bold gives bold and italic.
            WhenModalShown<OMFontDialog>([boxes](OMFontDialog& font) {
                for (int tag : boxes)
                    font.GetStyleBox(tag)->click();
                font.GetOkButton()->click();
            });
            QTest::mouseClick(dialog.GetSetFontButton(), Qt::LeftButton);
        }
        QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    });
    // Both are needed: the command may run without the window ever coming up.
    const bool chosen = Choose(window, "elementsDialogue:");
    return chosen && shown;
}

// Masks out other style bits, so that comparisons see just these three.
constexpr std::int32_t kShownStyles = kBoldStyle | kItalicStyle | kUnderlineStyle;

// Each paragraph's element and the style bits of its text, as "Element:BI".
std::string Listing(OVSPText& text)
{
    // Walks the text paragraph by paragraph, taking mEnd as the place of the closing return: "FADE
    // IN:" covers 0 to 8, so the next paragraph starts at 9.
    std::ostringstream out;
    const std::int32_t length = text.GetTextLength();
    for (std::int32_t at = 0; at < length;) {
        const OVGenericRange<int> paragraph = text.GetParagraphTextRange(at);
        const OVElement* element = text.GetElementAt(OVTextPosition(paragraph.mStart));
        // An empty paragraph has no characters to ask for a font, so it is listed without letters.
        const std::int32_t style =
            paragraph.mEnd > paragraph.mStart
                ? text.GetFontDesc(OVRangeSpec(paragraph.mStart, paragraph.mEnd)).GetStyle() &
                      kShownStyles
                : 0;
        // The space after each entry keeps comparisons exact: "Action: " does not match the start
        // of "Action:B ".
        out << (element ? element->GetName() : std::string("?")) << ':'
            << ((style & kBoldStyle) ? "B" : "") << ((style & kItalicStyle) ? "I" : "")
            << ((style & kUnderlineStyle) ? "U" : "") << ' ';
        // The next start must lie beyond the present one, or the loop would not end.
        if (paragraph.mEnd + 1 <= at)
            break;
        at = paragraph.mEnd + 1;
    }
    return out.str();
}

// The style of each "Text" run of the file's script, in order.
std::vector<std::string> FileRunStyles(const std::string& bytes)
{
    // Looks between the Content tags alone, so a match elsewhere in the file is not counted as a
    // run of the script. When nothing more is found, find() gives npos, which is not less than
    // end, and the loop stops.
    std::vector<std::string> styles;
    const std::size_t content = bytes.find("<Content>");
    const std::size_t end = bytes.find("</Content>");
    for (std::size_t at = bytes.find("<Text", content); at < end;
         at = bytes.find("<Text", at + 1)) {
        const std::size_t close = bytes.find('>', at);
        const std::string tag = bytes.substr(at, close - at);
        const std::size_t style = tag.find("Style=\"");
        // "-" stands for a tag without the attribute, and 7 is the length of Style=" with its
        // quote. In <Text Style="Bold" the attribute starts at 6, the value at 13 and the closing
        // quote is at 17, so 17 - 6 - 7 = 4 characters are taken.
        styles.push_back(style == std::string::npos
                             ? std::string("-")
                             : tag.substr(style + 7, tag.find('"', style + 7) - style - 7));
    }
    return styles;
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const std::string& part : parts)
        joined += part + ' ';
    return joined;
}

void DriveElementsReopen(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    // This window stays open throughout, so there is still a menu to open the saved file from
    // after the script's own window is closed.
    QWidget* untitled = documents.empty() ? nullptr : documents.front()->GetWindowWidget();
    ReopenCheck(untitled && ActivateProbeWindow(untitled), "the untitled script's window is up");
    if (!untitled)
        return;

    const std::filesystem::path source = home / "kitchen.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program opens it.
    std::ofstream(source) << "FADE IN:\nINT. KITCHEN - DAY\nSteam rises from the kettle.\n"
                             "EXT. GARDEN - NIGHT\nAn owl calls.\n";
    // Both answers are set up before the command is sent, since the panel and the import question
    // may come up while it is still running.
    AnswerProbeFilePanelWith(source, ReopenCheck);
    AnswerScript();
    ReopenCheck(Choose(untitled, "openDocument:"), "File > Open… is there");
    OMNSDocument* imported = FrontDocumentNamed("kitchen");
    OVSPDocument* script = ProbeScriptDocument(imported);
    ReopenCheck(script != nullptr, "kitchen.txt opened as a script");
    if (!script)
        return;
    QWidget* window = imported->GetWindowWidget();
    ActivateProbeWindow(window);
    const std::string typed = "Transition: Scene Heading: Action: Scene Heading: Action: ";
    // rfind() with position 0 tests whether the listing starts with the text, which leaves room
    // for an empty paragraph after the file's last line end.
    ReopenCheck(Listing(*script->GetSPText()).rfind(typed, 0) == 0,
                "the text opened as its five elements (" + Listing(*script->GetSPText()) + ")");

    ReopenCheck(ChangeElement(window, "Scene Heading", {1}), "Elements… made Scene Heading bold");
    // The entries without a B matter as much: they show that the change kept to the headings.
    const std::string bold = "Transition: Scene Heading:B Action: Scene Heading:B Action: ";
    ReopenCheck(Listing(*script->GetSPText()).rfind(bold, 0) == 0,
                "the headings are bold (" + Listing(*script->GetSPText()) + ")");

    const std::filesystem::path saved = home / "kitchen.ovx";
    AnswerProbeFilePanelWith(saved, ReopenCheck);
    ReopenCheck(Choose(window, "saveDocument:"), "File > Save");
    ReopenCheck(std::filesystem::exists(saved), "the Save panel saved kitchen.ovx");
    ReopenCheck(Choose(window, "close:"), "File > Close");
    // Closing may destroy the window and its document. From here the old script pointer must not
    // be used either; it is set again once the file is reopened.
    window = nullptr;

    AnswerProbeFilePanelWith(saved, ReopenCheck);
    ActivateProbeWindow(untitled);
    ReopenCheck(Choose(untitled, "openDocument:"), "File > Open… again");
    OMNSDocument* reopened = FrontDocumentNamed("kitchen.ovx");
    script = ProbeScriptDocument(reopened);
    ReopenCheck(script != nullptr, "kitchen.ovx opened again");
    if (!script)
        return;
    window = reopened->GetWindowWidget();
    ActivateProbeWindow(window);
    OVSPText& text = *script->GetSPText();
    // Checked before the next change, so that bold lost in saving or reading is not mistaken for a
    // failure of the italic step.
    ReopenCheck(Listing(text).rfind(bold, 0) == 0,
                "the reopened headings are bold (" + Listing(text) + ")");

    // Clicks the italic box alone. The expected BI therefore also shows that the font dialog
    // started from the bold read back from the file.
    ReopenCheck(ChangeElement(window, "Scene Heading", {2}),
                "Elements… made Scene Heading italic too");
    const std::string both = "Transition: Scene Heading:BI Action: Scene Heading:BI Action: ";
    ReopenCheck(Listing(text).rfind(both, 0) == 0,
                "exactly the headings are bold and italic (" + Listing(text) + ")");
    ReopenCheck(Choose(window, "saveDocument:"), "File > Save again");
    const std::vector<std::string> runs = FileRunStyles(ReopenFileBytes(saved));
    // One run for each of the five paragraphs, none with a style of its own: the bold and italic
    // belong to the element. A named style here would mean the change had been written onto the
    // text itself.
    const std::vector<std::string> expected = {"-", "-", "-", "-", "-"};
    ReopenCheck(runs == expected,
                "the file's runs are written as their elements (" + Joined(runs) + ")");

    ReopenCheck(Choose(window, "undo:"), "Edit > Undo");
    ReopenCheck(Listing(text).rfind(bold, 0) == 0,
                "one Undo takes the italic back (" + Listing(text) + ")");
    const OVElement* heading =
        script->GetScript()->GetElementList().FindByType(OVElement::kSceneHeadingType);
    // The listing shows the text; this looks at the element's definition, which the same Undo has
    // to restore.
    ReopenCheck(heading && (heading->GetFontSpec().GetStyle() & kShownStyles) == kBoldStyle,
                "Scene Heading is bold alone again");

    // A deleted element's paragraphs become Action; Undo gives them their
    // element back.
    OVElement* shot = script->GetScript()->GetElementList().FindByName("Shot");
    // The offset found in the string is used directly as a text position, which suits these lines
    // of plain ASCII. If the words are missing, 0 keeps the range valid.
    const std::size_t found = text.GetText(kDocumentRangeSpec, false, false).find("An owl");
    const auto owl = static_cast<std::int32_t>(found == std::string::npos ? 0 : found);
    // Set directly in the script, not through a menu. The empty range at the line's first
    // character stands for its whole paragraph.
    if (shot)
        script->GetScript()->SetElement(shot, OVRangeSpec(owl, owl), true);
    ReopenCheck(shot && text.GetElementAt(OVTextPosition(owl)) == shot, "the owl's line is a Shot");
    // Taken with the Shot already in place, so undoing the deletion must lead back to here and not
    // to the state before the Shot was set.
    const std::string shotListing = Listing(text);
    // The list of boxes is empty because deleting does not go through the font dialog.
    ReopenCheck(ChangeElement(window, "Shot", {}, true), "Elements… deleted Shot");
    const OVElement* after = text.GetElementAt(OVTextPosition(owl));
    // Two results are needed: the paragraph moved to Action, and the element gone from the list.
    // From here on shot may point to a deleted element and is not used again.
    ReopenCheck(after && after->GetTypeCode() == OVElement::kActionType &&
                    !script->GetScript()->GetElementList().FindByName("Shot"),
                "the Shot went and its line is Action (" + Listing(text) + ")");
    ReopenCheck(Choose(window, "undo:"), "Edit > Undo of the deletion");
    const OVElement* back = text.GetElementAt(OVTextPosition(owl));
    // Compared by name, since Undo need not bring back the same object. The full listing shows
    // that the other paragraphs were left alone.
    ReopenCheck(back && back->GetName() == "Shot" && Listing(text) == shotListing,
                "Undo gives the line its Shot back (" + Listing(text) + ")");
    ReopenCheck(Choose(window, "redo:"), "Edit > Redo of the deletion");
    const OVElement* redone = text.GetElementAt(OVTextPosition(owl));
    ReopenCheck(redone && redone->GetTypeCode() == OVElement::kActionType &&
                    !script->GetScript()->GetElementList().FindByName("Shot"),
                "Redo deletes the Shot again (" + Listing(text) + ")");
    // The left side runs first, so the listing is read after the Undo has taken effect. This shows
    // that a redone deletion can be undone again.
    ReopenCheck(Choose(window, "undo:") && Listing(text) == shotListing,
                "Undo once more gives it back (" + Listing(text) + ")");
}

} // namespace

// The start, the home folder and the end of the program are left to RunProgramProbe; this probe
// supplies its tally, a name for the home and the driver.
int ElementsReopenProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(ReopenProbe(), "elements-reopen", DriveElementsReopen);
}
