// Tools > Replace Character… in the running program, with a home of its own:
// the untitled script holds JOHN in its cues, action, possessive and quoted
// forms, header, footer, title page, a dual-dialogue block, an omitted
// scene, a note, a Scribefill entry, a scene title, summary and arc beats;
// the menu item opens the window, JOHN is picked and "Jack" typed. Saved as
// ".ovx", the file holds no JOHN outside JOHNNY, the possessive as JACK with
// a curly apostrophe, and, opened again, JACK in the header, title page and
// arc beats, with nothing to undo. With ORVANE_REPLACE_CHARACTER_SHOT set,
// the screen is saved to that image file while the window is up.

#include "OMDocumentTypes.h"
#include "OMNSDocument.h"
#include "OMReplaceCharacterDlgController.h"
#include "OMSPDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVHeaderMgr.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVUndoMgr.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Built at the first call and shared by all the checks; RunProgramProbe is handed this same
// object.
ProgramProbe& RenameProbe()
{
    static ProgramProbe probe("replace_character");
    return probe;
}

// A plain function and not a lambda, so that it can also be passed to CheckFrontProbeScript, whose
// checks then count in this probe.
void RenameCheck(bool condition, const std::string& what)
{
    RenameProbe().Check(condition, what);
}

std::string AllOf(const OVTextInterface& text)
{
    return text.GetText(OVRangeSpec(0, text.GetTextLength()), false, true);
}

// The search goes on one character after each match, so overlapping matches would count too;
// "JOHN" cannot overlap itself.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// JOHN in every place a name lives.
void WriteJohnScript(OVSPDocument& quire)
{
    // The order matters to the code below, which fetches scenes by index: house 0, barn 1, cellar
    // 2, road 3. JOHNNY is here as the longer name that must survive, OLD JOHN as a cue that holds
    // the name as one of its words.
    const std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
        {OVElement::kCharacterType, "JOHN"},
        {OVElement::kDialogueType, "They call me 'JOHN' here."},
        {OVElement::kActionType, "John waves. JOHN'S hat. JOHNNY laughs."},
        {OVElement::kCharacterType, "JOHNNY"},
        {OVElement::kDialogueType, "Hi."},
        {OVElement::kSceneHeadingType, "EXT. BARN - NIGHT"},
        {OVElement::kCharacterType, "JOHN"},
        {OVElement::kDialogueType, "Hello."},
        {OVElement::kCharacterType, "MARY"},
        {OVElement::kDialogueType, "Hello John."},
        {OVElement::kSceneHeadingType, "INT. CELLAR - NIGHT"},
        {OVElement::kActionType, "John hides."},
        {OVElement::kSceneHeadingType, "EXT. ROAD - DAY"},
        {OVElement::kCharacterType, "OLD JOHN"},
        {OVElement::kDialogueType, "Wait."}};
    OVSPText& text = *quire.GetSPText();
    OVScript& script = *quire.GetScript();
    std::string all;
    for (const auto& [type, line] : paragraphs)
        all += (all.empty() ? "" : "\r") + line;
    text.ReplaceText(all, OVDocumentRangeSpec(), false, false);
    std::int32_t offset = 0;
    // The elements are set in a second pass, once the whole text is in, each through an empty
    // range at its paragraph's start. The first heading has 16 characters, so the cue after it is
    // set at 17, and the speech after "JOHN" at 22.
    for (const auto& [type, line] : paragraphs) {
        script.SetElementType(type, OVRangeSpec(offset, offset), true);
        offset += static_cast<std::int32_t>(line.size()) + 1;
    }
    // Comes after the text was put in with straight apostrophes; the checks on the saved file want
    // the renamed possessive with a curly one.
    text.SetUsesSmartQuotes(true);
    script.RebuildScenes();
    // The speech's first word picks out the barn: the house cue is followed by "They" and the road
    // cue by "Wait.".
    const int barnCue = static_cast<int>(AllOf(text).find("JOHN\rHello."));
    RenameCheck(text.InsertDualDialogue(OVTextPosition(barnCue)) >= 0,
                "the barn's speeches became a dual-dialogue block");
    // The scenes are rebuilt after each change to the structure, before one is fetched by index.
    script.RebuildScenes();
    script.GetScene(2).Omit();
    script.RebuildScenes();
    script.RebuildAllSceneCastLists();
    OVScene house = script.GetScene(0);
    // 0xD5 is the curly apostrophe in Mac Roman, the form the text has in memory. The hex escape
    // ends at "s" only because that is no hexadecimal digit.
    house.SetTitle("John\xD5s day");
    house.SetSummary("JOHN meets MARY.");
    house.SetCharacterArc("JOHN", "Tired");
    // The name stands inside another character's beat here, while the line above has it as the
    // key; the reopened file is checked for both.
    house.SetCharacterArc("MARY", "Loves JOHN");
    script.GetScene(3).SetCharacterArc("OLD JOHN", "Slow");
    text.GetHeaderMgr().GetHeader().ReplaceText("JOHN draft", OVDocumentRangeSpec(), false, false);
    text.GetHeaderMgr().GetFooter().ReplaceText("by John", OVDocumentRangeSpec(), false, false);
    quire.GetTitlePage()->ReplaceText("The JOHN Story", OVDocumentRangeSpec(), false, false);
    OVScriptNote note;
    note.GetText()->InsertTextAt("Ask JOHN.", OVTextPosition(0));
    text.GetScriptNoteMgr()->InsertScriptNote(note, OVColor(0xFFFF, 0, 0), "JOHN", "", 0, 0, false);
    text.GetTextData().mCharacters.emplace_back("JOHN");
    SettleProbeEvents();
}

// The window that comes up answered through its widgets: JOHN picked,
// "Jack" typed, OK.
void AnswerReplaceCharacter(bool& answered)
{
    // Armed before the menu item is triggered, because the modal window holds up that call and the
    // shot is fired from the window's event loop. The flag is held by reference, so the caller's
    // variable must outlive the shot. If no such window is up after 300 ms, the flag stays false.
    QTimer::singleShot(300, [&answered] {
        auto* dialog =
            dynamic_cast<OMReplaceCharacterDlgController*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answered = true;
        // findText gives -1 when the name is not in the list, so comparing with 0 tests both that
        // it is there and that it comes first.
        const int john = dialog->GetCastListPopUp()->findText(QStringLiteral("JOHN"));
        RenameCheck(john == 0, "the pop-up offers JOHN first");
        dialog->GetCastListPopUp()->setCurrentIndex(john);
        QTest::keyClicks(dialog->GetNewNameField(), QStringLiteral("Jack"));
        if (const char* shot = std::getenv("ORVANE_REPLACE_CHARACTER_SHOT")) {
            QScreen* screen = QGuiApplication::primaryScreen();
            RenameCheck(screen && screen->grabWindow(0).save(QString::fromUtf8(shot)),
                        "the screen's picture");
        }
        // Last, since OK ends the window and the picture above needs it on the screen.
        QTest::mouseClick(dialog->GetOKButton(), Qt::LeftButton);
    });
}

void DriveRename(const std::filesystem::path& home)
{
    const FrontProbeScript front = CheckFrontProbeScript(RenameCheck);
    OVSPDocument* quire = front.mScript ? front.mScript->GetQuireDocument() : nullptr;
    if (!quire || !front.mWindow)
        return;
    WriteJohnScript(*quire);

    ActivateProbeWindow(front.mWindow);
    QAction* item = FindProbeMenuItem(front.mWindow, QStringLiteral("Replace Character\u2026"));
    RenameCheck(item != nullptr, "the Tools menu has Replace Character…");
    if (!item)
        return;
    SettleProbeEvents();
    RenameCheck(item->isEnabled(), "Replace Character… is enabled over a script");
    bool answered = false;
    AnswerReplaceCharacter(answered);
    item->trigger();
    SettleProbeEvents();
    RenameCheck(answered, "the Replace Character window came up");
    // Holds for the edits of WriteJohnScript as well: after the rename nothing at all may be left
    // to undo.
    RenameCheck(!quire->GetScript()->GetUndoMgr()->CanUndo(), "the rename cannot be undone");

    const std::filesystem::path path = home / "Renamed.ovx";
    RenameCheck(front.mDocument->SaveToURL(path.string(), kNativeDocumentType,
                                           OMNSDocument::SaveOperation::kSaveAs),
                "the script is saved");
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string saved = bytes.str();
    RenameCheck(!saved.empty(), "the saved file reads back");
    // Each JOHNNY contains one JOHN, so the two counts are equal only if no other JOHN is left:
    // two JOHNNY and one stray JOHN would give 3 against 2.
    RenameCheck(Count(saved, "JOHN") == Count(saved, "JOHNNY"),
                "the saved file holds no JOHN outside JOHNNY");
    // The file is searched for the Unicode apostrophe; the reopened text below is searched for the
    // single byte 0xD5 that stands for it in memory.
    RenameCheck(saved.find("JACK\u2019S") != std::string::npos,
                "the saved file holds JACK with a curly apostrophe");

    // A new document built here, not the one in the window, so what the checks below find was read
    // from the file.
    OMSPDocument reopened;
    OVSPDocument& again = *reopened.GetQuireDocument();
    RenameCheck(again.OpenXMLFile(OVFile(OVFileSpec(path.string()))), "the saved file opens again");
    OVSPText& text = *again.GetSPText();
    RenameCheck(AllOf(text).find("JACK\xD5S hat.") != std::string::npos,
                "the reopened possessive is JACK with 0xD5");
    RenameCheck(AllOf(text.GetHeaderMgr().GetHeader()) == "JACK draft",
                "the reopened header says JACK");
    RenameCheck(AllOf(*again.GetTitlePage()) == "The JACK Story",
                "the reopened title page says JACK");
    OVScript& script = *again.GetScript();
    script.RebuildScenes();
    // The arcs are looked up under the new names, so the keys must have been renamed as well as
    // the beats. The road is still scene 3, as the omitted cellar keeps its index.
    RenameCheck(script.GetScene(0).GetCharacterArc("JACK") == "Tired" &&
                    script.GetScene(0).GetCharacterArc("MARY") == "Loves JACK" &&
                    script.GetScene(3).GetCharacterArc("OLD JACK") == "Slow",
                "the reopened arc beats say JACK");
    // A document opened this way may have no undo manager, which counts as nothing to undo.
    RenameCheck(!script.GetUndoMgr() || !script.GetUndoMgr()->CanUndo(),
                "the reopened script has nothing to undo");
}

} // namespace

int ReplaceCharacterProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(RenameProbe(), "replace-character", DriveRename);
}
