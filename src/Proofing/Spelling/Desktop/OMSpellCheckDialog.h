#pragma once

#include "OVSpellCheckDialog.h"

#include <memory>

class OMSpellingController;

// The application's one Spelling window over the walk: the walk's window
// operations go to the window's controller.
class OMSpellCheckDialog : public OVSpellCheckDialog
{
public:
    OMSpellCheckDialog();
    ~OMSpellCheckDialog() override;

    // The one dialog, made on first use.
    static OMSpellCheckDialog& GetInstance();
    // Whether it has been made.
    static OMSpellCheckDialog* FindInstance();
    // Drops the window before the application goes.
    static void DestroyInstance();
    // Brings the window forward; without a front text display it is emptied
    // and disabled. With start, a walk begins when the text is not empty.
    static void ShowSpellingWindow(bool start);

    void SelectionChanged() override;
    void SetSpellingProblem(int code) override;
    void EnableStartButton(bool enable) override;
    void EnableLearnButton(bool enable) override;
    void EnableChangeToField(bool enable) override;
    void EnableGuessTable(bool enable) override;
    void ClearSuggestions() override;
    void SetErrorWord(const std::string& word) override;
    void SetChangeTo(const std::string& text) override;
    bool IsWindowVisible() override;

    OMSpellingController* GetController() const { return mWindow.get(); }

private:
    std::unique_ptr<OMSpellingController> mWindow;
};
