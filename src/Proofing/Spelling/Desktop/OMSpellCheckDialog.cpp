/*
 * Keeps one spelling dialog for the application and joins the walk of its base class to the
 * controller's widgets. The dialog owns the controller and hands it a plain pointer back to
 * itself, so the writer's answers travel from the window to the walk, and the walk's display calls
 * are passed on to the window. ShowSpellingWindow makes the pair when needed, shows it and may
 * start a walk.
 */
#include "OMSpellCheckDialog.h"

#include "OMSpellingController.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"

#include <QApplication>

namespace {

// Nothing but paragraph marks: a new script's text is its one closing mark.
// A walk over it would only announce its end.
bool IsTextWithoutWords(OVQuireText& text)
{
    const std::int32_t length = text.GetTextLength();
    // A text of "\r\r" finds nothing else and counts as wordless, while "\rA" finds a character at
    // 1. A space counts as content too, as only returns are passed over.
    return length == 0 ||
           text.GetText(OVRangeSpec(0, length), false, false).find_first_not_of('\r') ==
               std::string::npos;
}

std::unique_ptr<OMSpellCheckDialog>& SpellingWindowInstance()
{
    static std::unique_ptr<OMSpellCheckDialog> instance;
    return instance;
}

} // namespace

OMSpellCheckDialog::OMSpellCheckDialog() : mWindow(std::make_unique<OMSpellingController>())
{
    mWindow->SetDialog(this);
}

OMSpellCheckDialog::~OMSpellCheckDialog()
{
    // The controller, a member, is destroyed after this body, so it loses its pointer back while
    // the dialog is still whole.
    mWindow->SetDialog(nullptr);
}

OMSpellCheckDialog& OMSpellCheckDialog::GetInstance()
{
    std::unique_ptr<OMSpellCheckDialog>& instance = SpellingWindowInstance();
    if (!instance) {
        instance = std::make_unique<OMSpellCheckDialog>();
        // The window goes with the application's loop, while Qt still stands.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { DestroyInstance(); });
    }
    return *instance;
}

OMSpellCheckDialog* OMSpellCheckDialog::FindInstance()
{
    return SpellingWindowInstance().get();
}

void OMSpellCheckDialog::DestroyInstance()
{
    SpellingWindowInstance().reset();
}

void OMSpellCheckDialog::ShowSpellingWindow(bool start)
{
    OMSpellCheckDialog& dialog = GetInstance();
    OMSpellingController& window = *dialog.mWindow;
    window.show();
    window.raise();
    window.activateWindow();
    if (!dialog.GetTextDisplay()) {
        dialog.ClearWindow();
        return;
    }
    // Reset empties the error word, which makes the StartSkip below begin a walk; with a word
    // still in place it would ignore that word instead.
    window.Reset();
    window.ReadUserDictionary();
    OVQuireText* text = dialog.GetQuireText();
    if (start && text && !IsTextWithoutWords(*text))
        window.StartSkip();
}

void OMSpellCheckDialog::SelectionChanged()
{
    mWindow->SelectionChanged();
}

void OMSpellCheckDialog::SetSpellingProblem(int code)
{
    mWindow->EnableLearnButton(CanLearn(code));
    mWindow->SetSpellingProblem(code);
    mWindow->SetErrorWord(std::string());
    mWindow->SetChangeTo(std::string());
}

void OMSpellCheckDialog::EnableStartButton(bool enable)
{
    mWindow->EnableStartButton(enable);
}

void OMSpellCheckDialog::EnableLearnButton(bool enable)
{
    mWindow->EnableLearnButton(enable);
}

void OMSpellCheckDialog::EnableChangeToField(bool enable)
{
    mWindow->EnableChangeToField(enable);
}

void OMSpellCheckDialog::EnableGuessTable(bool enable)
{
    mWindow->EnableGuessTable(enable);
}

void OMSpellCheckDialog::ClearSuggestions()
{
    mWindow->ClearSuggestions();
}

void OMSpellCheckDialog::SetErrorWord(const std::string& word)
{
    mWindow->SetErrorWord(word);
}

void OMSpellCheckDialog::SetChangeTo(const std::string& text)
{
    mWindow->SetChangeTo(text);
}

bool OMSpellCheckDialog::IsWindowVisible()
{
    return mWindow->isVisible();
}
