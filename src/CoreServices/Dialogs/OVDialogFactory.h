#pragma once

#include "OVAbstractSingleton.h"
#include "OVDialogType.h"
#include "OVInputDialogResult.h"

#include <memory>
#include <string>

class Filter;
class OVAskBeforeAutosaveDlgImp;
class OVChooseDirectoryDialogImp;
class OVDeprecatedFileWarningDlgImp;
class OVDirectorySpec;
class OVProgressDialog;
class OVProgressUpdaterImp;
class OVWindow;

// Makes the common dialogs for the cross-platform code. The platform layer
// installs its instance at start-up; every dialog it makes belongs to the
// caller.
class OVDialogFactory : public OVAbstractSingleton<OVDialogFactory>
{
public:
    ~OVDialogFactory() override;

    // Button sets of a message box.
    static constexpr int kOKButtons = 0;
    static constexpr int kOKCancelButtons = 1;
    static constexpr int kYesNoButtons = 2;
    static constexpr int kYesNoCancelButtons = 3;
    // Two buttons answered as kOKCancelButtons are, for a choice whose second
    // button throws the writer's work away: only that button itself answers
    // kCancelAnswer; Escape and closing the box answer the first.
    static constexpr int kKeepOrDiscardButtons = 4;

    // Answers of a message box.
    static constexpr int kOKAnswer = 0;
    static constexpr int kCancelAnswer = 1;
    static constexpr int kYesAnswer = 2;
    static constexpr int kNoAnswer = 3;
    static constexpr int kOtherAnswer = 4;

    // Answers of an extended message box.
    static constexpr int kExOtherAnswer = 0;
    static constexpr int kExDefaultButtonAnswer = 1;
    static constexpr int kExAlternateButtonAnswer = 2;
    static constexpr int kExOtherButtonAnswer = 3;

    // Shows the message box of the installed factory and answers what the
    // user chose. Without a factory the message goes to standard error and
    // the answer is kOtherAnswer.
    static int ShowMessageBox(const std::string& message, const std::string& informative,
                              int buttonSet, const OVDialogType& type, OVWindow* parent = nullptr,
                              const std::string& firstTitle = std::string(),
                              const std::string& secondTitle = std::string());
    // The same for a question whose first button throws someone's work away
    // (OK writing over another program's file): Return presses the last
    // button, the safe answer, as Escape does.
    static int ShowMessageBoxSafeByDefault(const std::string& message,
                                           const std::string& informative, int buttonSet,
                                           const OVDialogType& type, OVWindow* parent = nullptr,
                                           const std::string& firstTitle = std::string(),
                                           const std::string& secondTitle = std::string());
    // Shows the extended message box of the installed factory. Without a
    // factory the message goes to standard error and the answer is
    // kExOtherAnswer.
    static int ShowMessageBoxEx(const std::string& title, const std::string& message,
                                const std::string& informative, const std::string& defaultTitle,
                                const std::string& alternateTitle, const std::string& otherTitle);

    // Runs the one-line input dialog of the installed factory. Without a
    // factory nobody can answer: the answer is cancelled, with the initial
    // text.
    static OVInputDialogResult ShowInputDialog(const std::string& prompt, const std::string& title,
                                               const std::string& initialText,
                                               const std::string& okTitle, const Filter& filter,
                                               bool flag);

    // The question asked before an autosave: the message in the window, the
    // title on it; an empty save-button title keeps the button's own.
    virtual std::unique_ptr<OVAskBeforeAutosaveDlgImp>
    CreateAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                                  const std::string& saveButtonTitle) = 0;
    // The warning about a file in a deprecated format.
    virtual std::unique_ptr<OVDeprecatedFileWarningDlgImp>
    CreateDeprecatedFileWarningDialog(const std::string& message, const std::string& title) = 0;
    // A progress window with a known amount of work, not shown until it is
    // started; it observes the progress notifications.
    virtual std::unique_ptr<OVProgressDialog>
    CreateProgressDialog(const std::string& title, bool firstFlag, bool secondFlag) = 0;
    // The platform display behind an OVProgressUpdater.
    virtual std::unique_ptr<OVProgressUpdaterImp> CreateProgressUpdater() = 0;
    // A progress window that runs without a known amount of work, already
    // shown with the caption.
    virtual std::unique_ptr<OVProgressDialog>
    CreateStartedProgressDialog(const std::string& caption, const std::string& text) = 0;
    // A folder chooser that starts in the initial folder.
    virtual std::unique_ptr<OVChooseDirectoryDialogImp>
    CreateChooseDirectoryDialog(const OVDirectorySpec& initial, const std::string& prompt) = 0;
    // A modal one-line input dialog: the prompt (without its '&'), the
    // initial text in the field, the OK button's title (an empty one keeps
    // "OK"). The filter says what the field takes and may keep the dialog
    // open on OK; the caller's filter outlives the call. The flag is not
    // used. Answers kConfirmed on OK, kCancelled otherwise, with the field's
    // text either way.
    virtual OVInputDialogResult RunInputDialog(const std::string& prompt, const std::string& title,
                                               const std::string& initialText,
                                               const std::string& okTitle, const Filter& filter,
                                               bool flag) = 0;

    // A modal message box: the message, an informative line below it (none
    // when empty) and the buttons of the set. A non-empty first title
    // replaces the first button's; a non-empty second title replaces the
    // last button's, or adds a second button to a lone OK. The parent window
    // is not used. Answers kOKAnswer to kOtherAnswer.
    virtual int RunMessageBox(const std::string& message, const std::string& informative,
                              int buttonSet, OVDialogType type, OVWindow* parent,
                              const std::string& firstTitle, const std::string& secondTitle) = 0;
    // The box of ShowMessageBoxSafeByDefault: as RunMessageBox, with the last
    // button the default where the platform has one.
    virtual int RunMessageBoxSafeByDefault(const std::string& message,
                                           const std::string& informative, int buttonSet,
                                           OVDialogType type, OVWindow* parent,
                                           const std::string& firstTitle,
                                           const std::string& secondTitle);
    // A modal message box with up to three buttons of the caller's titles;
    // an empty default title keeps the platform's own, an empty alternate or
    // other title leaves that button out. The title is not shown. Answers
    // kExOtherAnswer to kExOtherButtonAnswer.
    virtual int RunMessageBoxEx(const std::string& title, const std::string& message,
                                const std::string& informative, const std::string& defaultTitle,
                                const std::string& alternateTitle,
                                const std::string& otherTitle) = 0;
};

// The predefined message-box kinds. A message box recognises the stop kind
// by identity (OVDialogType::IsSameAs), not by its kind number.
extern const OVDialogType kNoteDialogType;     // notices and most error texts
extern const OVDialogType kCautionDialogType;  // warnings and confirmations
extern const OVDialogType kStopDialogType;     // errors
extern const OVDialogType kQuestionDialogType; // questions answered Yes or No
