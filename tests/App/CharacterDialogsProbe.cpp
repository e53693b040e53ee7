// The character dialogs from the Document menu of the running program, on
// the offscreen platform with a home of its own. A script where ALICE, BOB
// and CARL speak: Cast List…, the custom order, CARL dragged to the top and
// OK put CARL first in every scene list where he speaks. Highlight
// Characters…, " Bright Green" from BOB's swatch and OK draw BOB's speech on
// that green. Saved and reopened, the file keeps both. With
// ORVANE_CHARACTER_SHOT, ORVANE_CAST_LIST_SHOT or ORVANE_HIGHLIGHT_PAGE_SHOT
// set, the sheet, the cast list dialog or the highlighted window is saved to
// that image file.

#include "CastListTestSupport.h"
#include "ModalDialogTestSupport.h"
#include "OMCastHighlightingTableViewController.h"
#include "OMCastListTableViewController.h"
#include "OMContextMenuImp.h"
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMHighlightCharactersDlgController.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OMScriptCastListDlgController.h"
#include "OVCharacterHighlightList.h"
#include "OVColor.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Built on the first call and kept until the process ends, so the checks in the driven code, the
// exit code chosen from Passed() and the final Finish() all refer to one record of results.
ProgramProbe& CharacterDialogsProbe()
{
    static ProgramProbe probe("character_dialogs");
    return probe;
}

// Gives nothing back, so a caller that needs the checked object afterwards tests it again and
// returns by itself. Checks that nothing later depends on just let the run go on.
void CharacterCheck(bool condition, const std::string& what)
{
    CharacterDialogsProbe().Check(condition, what);
}

// Binary mode keeps the bytes as they are on disk, without newline translation. A file that can't
// be opened gives an empty string, so the searches for the saved marks then fail.
std::string CharacterFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the model's rows from the top, so the result shows the present order, also after a drag. A
// null table gives an empty list, which equals none of the expected casts.
std::vector<std::string> CharacterTableNames(QTableView* table, int column)
{
    std::vector<std::string> names;
    for (int row = 0; table && row < table->model()->rowCount(); ++row)
        names.push_back(
            table->model()->data(table->model()->index(row, column)).toString().toStdString());
    return names;
}

// The table's row dragged and dropped at the top edge of another row, as
// the view receives it from the window system.
void DropCastRowAbove(QTableView* table, int dragged, int target)
{
    QAbstractItemModel* model = table->model();
    // The model packs the dragged row itself, so the drop carries the same data as a real drag.
    // The caller owns the packed data, and it must outlive the three events, which only point to
    // it.
    std::unique_ptr<QMimeData> data(model->mimeData({model->index(dragged, 1)}));
    const QRect cell = table->visualRect(model->index(target, 1));
    // One pixel inside the target's top edge, the view takes the drop as an insertion above that
    // row; at the cell's centre it would be a drop on the row itself.
    const QPointF at(cell.center().x(), cell.top() + 1);
    // Enter, move and drop are sent in the order of a real drag, as the view prepares for the drop
    // during the first two. They go to the viewport because visualRect answers in its coordinates.
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &drop);
}

// Pixels of the colour in the window's picture.
int CountColorPixels(QWidget* window, const QColor& color)
{
    // RGB32 has no transparency, so each pixel reads back fully opaque and can equal an opaque
    // QColor exactly. Blended pixels, such as the soft edges of letters, don't match and aren't
    // counted.
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == color)
                ++count;
    return count;
}

// Scenes without CARL are passed over, such as the third one with BOB alone. A script without
// scenes would answer true, so the check of the scene count has to come first.
bool SceneListsStartWithCarl(OVScript& script)
{
    bool all = true;
    for (int index = 0; index < script.GetSceneCount(); ++index) {
        const std::vector<std::string> cast = Members(script.GetScene(index).GetCastList());
        const bool speaks = std::find(cast.begin(), cast.end(), "CARL") != cast.end();
        // Taking the front is allowed because CARL was found, so the list has at least one name.
        if (speaks && cast.front() != "CARL")
            all = false;
    }
    return all;
}

void DriveCharacterDialogs(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    // The cast gives null for a document of another kind, and the check below then ends the run
    // before the script is used.
    auto* script = host ? dynamic_cast<OMSPDocument*>(host->GetOMDocument()) : nullptr;
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    CharacterCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;

    OVSPDocument& document = *script->GetQuireDocument();
    OVScript& model = *document.GetScript();
    // The three headings make three scenes. CARL speaks in the first two and comes last by
    // alphabet in both, so his move to the front can't be mistaken for the order the lists had
    // before.
    const std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kSceneHeadingType, "INT. HALL - DAY"},
        {OVElement::kCharacterType, "ALICE"},
        {OVElement::kDialogueType, "Who left the door open?"},
        {OVElement::kCharacterType, "BOB"},
        {OVElement::kDialogueType, "Not me, I came in through the window."},
        {OVElement::kCharacterType, "CARL"},
        {OVElement::kDialogueType, "Me."},
        {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
        {OVElement::kCharacterType, "ALICE"},
        {OVElement::kDialogueType, "Again?"},
        {OVElement::kCharacterType, "CARL"},
        {OVElement::kDialogueType, "Again."},
        {OVElement::kSceneHeadingType, "EXT. ROAD - DAY"},
        {OVElement::kCharacterType, "BOB"},
        {OVElement::kDialogueType, "Alone at last."}};
    // No return after the last: the untitled script's one paragraph is a
    // scene heading, which an empty paragraph at the end would stay.
    std::string bytes;
    // The return goes in front of each paragraph but the first, which is known by the still empty
    // string. This works because the first paragraph has text.
    for (const auto& paragraph : paragraphs)
        bytes += (bytes.empty() ? "" : "\r") + paragraph.second;
    document.GetSPText()->ReplaceText(bytes, OVDocumentRangeSpec(), false, false);
    // Walks the paragraph starts in step with the joined text, adding one for each return. "INT.
    // HALL - DAY" has 15 characters, so ALICE starts at 16, and her 5 letters put the dialogue at
    // 22. The text is plain ASCII, so bytes and positions agree.
    std::int32_t start = 0;
    for (const auto& paragraph : paragraphs) {
        // An empty range at the paragraph's start is enough to name the paragraph that gets the
        // type.
        model.SetElementType(paragraph.first, OVRangeSpec(start, start), true);
        start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
    }
    // The order matters: scenes follow from the headings, whose types were set just now, and each
    // cast list belongs to a scene.
    model.RebuildScenes();
    model.RebuildAllSceneCastLists();
    CharacterCheck(model.GetSceneCount() == 3, "the script has three scenes (it has " +
                                                   std::to_string(model.GetSceneCount()) + ")");
    CharacterCheck(Members(model.GetScene(0).GetCastList()) ==
                       std::vector<std::string>{"ALICE", "BOB", "CARL"},
                   "the first scene's cast is alphabetical");

    CharacterCheck(ActivateProbeWindow(window), "the script's window is active");
    QAction* castList = FindProbeMenuItem(window, QStringLiteral("Cast List…"));
    CharacterCheck(castList != nullptr, "the Document menu has Cast List…");
    if (!castList)
        return;
    // Stays false when no modal window comes up or when it is another dialog, and the check after
    // the trigger reports that.
    bool sawDialog = false;
    // Has to be set up before the menu item is triggered, because the modal dialog holds the
    // trigger until it closes. The steps inside run meanwhile, so the locals they capture are
    // still there.
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = dynamic_cast<OMScriptCastListDlgController*>(modal);
        sawDialog = dialog != nullptr;
        if (!dialog)
            return;
        auto* alphabetical =
            dialog->findChild<QRadioButton*>(QStringLiteral("sortOrderMatrixRow0"));
        auto* custom = dialog->findChild<QRadioButton*>(QStringLiteral("sortOrderMatrixRow2"));
        QTableView* table = dialog->GetCastListTable();
        CharacterCheck(alphabetical && alphabetical->isChecked(),
                       "the dialog shows the script's alphabetical order");
        CharacterCheck(!table->isEnabled(), "the table waits for the custom order");
        CharacterCheck(CharacterTableNames(table, 1) ==
                           std::vector<std::string>{"ALICE", "BOB", "CARL"},
                       "the table lists the script's cast");
        // The click goes near the left edge, at the round indicator. A radio button reacts only
        // within its indicator and label, and the widget can be wider than these, so its centre
        // might miss.
        if (custom)
            QTest::mouseClick(custom, Qt::LeftButton, Qt::NoModifier,
                              QPoint(6, custom->height() / 2));
        CharacterCheck(table->isEnabled(), "the custom order enables the table");
        // Row 2 goes above row 0: ALICE, BOB, CARL becomes CARL, ALICE, BOB.
        DropCastRowAbove(table, 2, 0);
        CharacterCheck(CharacterTableNames(table, 1) ==
                           std::vector<std::string>{"CARL", "ALICE", "BOB"},
                       "CARL dragged to the top");
        // The picture is taken before OK, while the dialog is still on the screen.
        if (const char* shot = std::getenv("ORVANE_CAST_LIST_SHOT"))
            CharacterCheck(dialog->grab().save(QString::fromUtf8(shot)), "the dialog's picture");
        // OK ends the modal dialog, which lets the trigger below return and the checks on the
        // script go on.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okButton")),
                          Qt::LeftButton);
    });
    castList->trigger();
    SettleProbeEvents();
    CharacterCheck(sawDialog, "Cast List… opened the cast list dialog");
    // 2 is the order chosen with the button sortOrderMatrixRow2 above.
    CharacterCheck(model.GetCastListSortOrder() == 2, "the script keeps the custom order");
    CharacterCheck(model.GetCustomCastOrder() == std::vector<std::string>{"CARL", "ALICE", "BOB"},
                   "the custom order is CARL, ALICE, BOB");
    // The lists aren't rebuilt here after OK, so this also shows that the dialog's result reached
    // the scenes.
    CharacterCheck(SceneListsStartWithCarl(model),
                   "every scene list where CARL speaks starts with him");

    // The script keeps 16 bits a channel and the screen 8, so the upper byte is taken: 13107 gives
    // 51 and 65535 gives 255, which makes the colour (51, 255, 0).
    const QColor green(13107 >> 8, 65535 >> 8, 0);
    // With none of this green in the window beforehand, the green counted after OK must come from
    // the highlight.
    CharacterCheck(CountColorPixels(window, green) == 0, "no speech is green yet");
    QAction* highlight = FindProbeMenuItem(window, QStringLiteral("Highlight Characters…"));
    CharacterCheck(highlight != nullptr, "the Document menu has Highlight Characters…");
    if (!highlight)
        return;
    // The sheet is modal to its window only and the trigger returns while it is up, so it is
    // driven from here on and not from a callback as the cast list was.
    highlight->trigger();
    SettleProbeEvents();
    OMHighlightCharactersDlgController* sheet = nullptr;
    // Sheets that exist but are hidden are passed over, so a click can't go to one that isn't
    // shown.
    for (auto* each : window->findChildren<OMHighlightCharactersDlgController*>())
        if (each->isVisible())
            sheet = each;
    CharacterCheck(sheet && sheet->windowModality() == Qt::WindowModal,
                   "Highlight Characters… opened a sheet on the script's window");
    if (!sheet)
        return;
    QTableView* table = sheet->GetTable();
    CharacterCheck(CharacterTableNames(table, 2) ==
                       std::vector<std::string>{"ALICE", "BOB", "CARL"},
                   "the sheet lists the speaking characters alphabetically");
    if (const char* shot = std::getenv("ORVANE_CHARACTER_SHOT"))
        CharacterCheck(sheet->grab().save(QString::fromUtf8(shot)), "the sheet's picture");
    std::vector<std::string> menuTitles;
    // Stands in for showing the menu: it notes each title and returns the action a user would
    // pick, or null when " Bright Green" isn't among them. Separators are noted as "-" and count
    // among the 17 entries.
    OMContextMenuImp::SetMenuRunner([&menuTitles](QMenu& menu, const QPoint&) {
        QAction* chosen = nullptr;
        for (QAction* item : menu.actions()) {
            menuTitles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
            if (item->text() == QStringLiteral(" Bright Green"))
                chosen = item;
        }
        return chosen;
    });
    // Row 1 is BOB in the alphabetical list and column 1 holds the swatch; the names are in column
    // 2.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(1, 1)).center());
    // The runner refers to the local list of titles, so it is taken away as soon as the click is
    // done.
    OMContextMenuImp::SetMenuRunner({});
    CharacterCheck(menuTitles.size() == 17 && menuTitles.front() == " None" &&
                       menuTitles.back() == " Custom...",
                   "a click on BOB's swatch opened the colour menu");
    CharacterCheck(sheet->IsDocumentDirty(), "the new colour made the sheet dirty");
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    SettleProbeEvents();
    // The entry at index 1 is expected to be BOB, the second name by alphabet. The name is checked
    // along with the colour, so another order can't pass unnoticed.
    const CharacterHighlightInfo bob = model.GetCharacterHighlights().GetEntry(1);
    CharacterCheck(bob.mName == "BOB" && bob.mVisible && bob.mColor == OVColor(13107, 65535, 0),
                   "the script highlights BOB in bright green");
    // A lower bound and not an exact count, as letters cover part of the green and the area
    // depends on the font.
    CharacterCheck(CountColorPixels(window, green) > 50, "BOB's speech is drawn on bright green");
    if (const char* shot = std::getenv("ORVANE_HIGHLIGHT_PAGE_SHOT"))
        CharacterCheck(window->grab().save(QString::fromUtf8(shot)), "the window's picture");

    const std::filesystem::path path = home / "Characters.ovx";
    CharacterCheck(
        host->SaveToURL(path.string(), kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs),
        "the script is saved");
    const std::string saved = CharacterFileBytes(path);
    CharacterCheck(saved.find("Custom order") != std::string::npos,
                   "the file keeps the custom order");
    // The channels are written as four hex digits each: 13107 is 3333, 65535 is FFFF and 0 is
    // 0000.
    CharacterCheck(saved.find("#3333FFFF0000") != std::string::npos,
                   "the file keeps BOB's bright green");
    // A second document without a window reads the file, so what is checked next comes from the
    // disk and not from the script still open.
    OMSPDocument reopened;
    CharacterCheck(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(path.string()))),
                   "the file opens again");
    OVScript& read = *reopened.GetQuireDocument()->GetScript();
    CharacterCheck(read.GetCastListSortOrder() == 2 &&
                       read.GetCustomCastOrder() ==
                           std::vector<std::string>{"CARL", "ALICE", "BOB"},
                   "the reopened script has CARL first in its custom order");
    const OVCharacterHighlightList highlights = read.GetCharacterHighlights();
    bool bobGreen = false;
    // The entry is looked up by name, so the order of the list in the file doesn't matter. The
    // flag stays false when BOB is missing.
    for (int index = 0; index < highlights.GetCount(); ++index) {
        const CharacterHighlightInfo entry = highlights.GetEntry(index);
        if (entry.mName == "BOB")
            bobGreen = entry.mVisible && entry.mColor == OVColor(13107, 65535, 0);
    }
    CharacterCheck(bobGreen, "the reopened script shows BOB's bright green");
}

} // namespace

// Answers 2 when no home could be made, before the program is started; otherwise the answer is
// that of Finish(), after the home is removed.
int CharacterDialogsProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("character-dialogs");
    if (home.empty())
        return 2;

    // The argument list has the form main gets: writable characters and a null pointer after the
    // last entry.
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [home] {
        // The drive may return early after a failed check, but the exit below is still reached, so
        // the program ends. It ends with 3 when a check failed, which makes the check on its
        // answer fail too.
        DriveCharacterDialogs(home);
        QCoreApplication::exit(CharacterDialogsProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    CharacterCheck(result == 0,
                   "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return CharacterDialogsProbe().Finish();
}
