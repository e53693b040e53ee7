// The program's Tools > Thesaurus… from its entry, on the offscreen platform
// (or a virtual display) with a home of its own and the shipped en_US
// thesaurus. The untitled script's one Action reads "I am happy." with the
// caret in "happy": the window's edit field holds "happy", the first history
// item is "happy", disabled, and the result starts with a bold "1) "; a word
// of the first list double-clicked and Replace: the Action reads
// "I am <word>." with the word selected and the window closed; one Undo
// gives "I am happy." back. With ORVANE_THESAURUS_SHOT set, the window is
// saved to that image file as it shows "happy".

#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OMThesaurusDialogController.h"
#include "OMThesaurusQuireText.h"
#include "OVDisplayMgr.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextDisplay.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "QuickClickTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

ProgramProbe& ThesaurusProbe()
{
    static ProgramProbe probe("thesaurus_window");
    return probe;
}

void ThesaurusCheck(bool condition, const std::string& what)
{
    ThesaurusProbe().Check(condition, what);
}

// The Tools menu's items are brought up to date as the menu opens.
QAction* ThesaurusMenuItem(QWidget* window, const QString& text)
{
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    for (QAction* top : bar->actions())
        if (top->menu())
            emit top->menu()->aboutToShow();
    return FindProbeMenuItem(window, text);
}

// The offset just after the first ": " that follows a return: the first
// word of the result's first list.
int FirstListWordOffset(const std::string& result)
{
    const std::string::size_type line = result.find('\r');
    if (line == std::string::npos)
        return -1;
    const std::string::size_type colon = result.find(": ", line);
    return colon == std::string::npos ? -1 : static_cast<int>(colon + 2);
}

void DriveThesaurus()
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    auto* script = host ? dynamic_cast<OMSPDocument*>(host->GetOMDocument()) : nullptr;
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    ThesaurusCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    OVSPDocument& document = *script->GetQuireDocument();
    OVSPText& text = *document.GetSPText();
    text.ReplaceText("I am happy.", OVDocumentRangeSpec(), false, false);
    document.GetScript()->SetElementType(OVElement::kActionType, OVRangeSpec(0, 0), true);
    ThesaurusCheck(ActivateProbeWindow(window), "the script's window is active");
    OVTextDisplay* display = OVDisplayMgr::Instance()->GetFrontTextPane();
    ThesaurusCheck(display != nullptr, "the script's pane is the front text");
    if (!display)
        return;
    display->SetSelection(OVRangeSpec(7, 7), true);
    if (OVUndoMgr* undo = text.GetUndoMgr())
        undo->Clear();

    QAction* item = ThesaurusMenuItem(window, QStringLiteral("Thesaurus…"));
    ThesaurusCheck(item && item->isEnabled(), "the Tools menu has Thesaurus…, enabled");
    if (!item || !item->isEnabled())
        return;
    item->trigger();
    SettleProbeEvents();
    OMThesaurusDialogController* dialog = OMThesaurusDialogController::FindSharedInstance();
    ThesaurusCheck(dialog && dialog->isVisible(), "Thesaurus… opened the Thesaurus window");
    if (!dialog)
        return;
    ThesaurusCheck(dialog->GetEditText()->text() == QStringLiteral("happy"),
                   "the edit field holds \"happy\" (it holds \"" +
                       dialog->GetEditText()->text().toStdString() + "\")");
    QComboBox* history = dialog->GetHistoryPopUp();
    auto* model = qobject_cast<QStandardItemModel*>(history->model());
    ThesaurusCheck(history->count() >= 1 && history->itemText(0) == QStringLiteral("happy") &&
                       history->currentIndex() == 0 && model && !model->item(0)->isEnabled(),
                   "the first history item is \"happy\", disabled and selected");
    OVQuireText& result = *dialog->GetDefinitionText();
    const std::string shown = result.GetText(OVRangeSpec(0, result.GetTextLength()), false, true);
    ThesaurusCheck(shown.rfind("1) ", 0) == 0 &&
                       (result.GetFontDesc(OVRangeSpec(0, 3)).GetStyle() & kBoldStyle) != 0,
                   "the result starts with a bold \"1) \"");
    if (const char* shot = std::getenv("ORVANE_THESAURUS_SHOT"))
        ThesaurusCheck(dialog->grab().save(QString::fromUtf8(shot)), "the window's picture");

    const int at = FirstListWordOffset(shown);
    ThesaurusCheck(at > 0, "the result has a list");
    if (at <= 0)
        return;
    std::string::size_type end = shown.find_first_of(",\r", static_cast<std::size_t>(at));
    const std::string word = shown.substr(static_cast<std::size_t>(at), end - at);
    const OVGenericRect<int> rect = result.GetCharRect(OVTextPosition(at + 1));
    // The clicks come a moment apart, as a writer's do.
    const QPoint point(rect.mX + 1, rect.mY + rect.mHeight / 2);
    QTest::mouseClick(dialog->GetTextQuire(), Qt::LeftButton, Qt::NoModifier, point);
    FollowClickQuickly();
    QTest::mouseDClick(dialog->GetTextQuire(), Qt::LeftButton, Qt::NoModifier, point);
    SettleProbeEvents();
    ThesaurusCheck(dialog->GetReplaceWord() == word && !word.empty(),
                   "the double-clicked \"" + word + "\" is the replacement (it is \"" +
                       dialog->GetReplaceWord() + "\")");
    QTest::mouseClick(dialog->GetReplace(), Qt::LeftButton);
    SettleProbeEvents();
    const std::string replaced = text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
    ThesaurusCheck(replaced.rfind("I am " + word + ".", 0) == 0,
                   "the Action reads \"I am " + word + ".\" (it reads \"" + replaced + "\")");
    const int wordEnd = 5 + static_cast<int>(word.size());
    ThesaurusCheck(display->GetSelection() == OVGenericRange<int>(5, wordEnd),
                   "the new word is selected");
    ThesaurusCheck(!dialog->isVisible(), "the window closed");
    OVUndoMgr* undo = text.GetUndoMgr();
    ThesaurusCheck(undo && undo->GetUndoCount() == 1, "the replacement is one undo step");
    if (!undo)
        return;
    undo->Undo();
    const std::string undone = text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
    ThesaurusCheck(undone.rfind("I am happy.", 0) == 0,
                   "one Undo gives \"I am happy.\" back (it reads \"" + undone + "\")");
}

} // namespace

int ThesaurusWindowProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("thesaurus-window");
    if (home.empty())
        return 2;
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [] {
        DriveThesaurus();
        QCoreApplication::exit(ThesaurusProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    ThesaurusCheck(result == 0,
                   "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return ThesaurusProbe().Finish();
}
