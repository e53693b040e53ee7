/*
 * Gives the program static calls for message boxes and text input that work whether or not a
 * dialog factory is installed. Each Show method looks up the instance at the time of the call and
 * forwards its arguments to the matching Run method. Without an instance it writes the text to
 * standard error and returns at once with a fixed answer, so callers need no null check of their
 * own.
 */
#include "OVDialogFactory.h"

#include <iostream>

// Built during static initialisation, so static initialisers in other source files cannot count on
// these four being ready.
const OVDialogType kNoteDialogType(new OVDialogTypeImp(0));
const OVDialogType kCautionDialogType(new OVDialogTypeImp(1));
const OVDialogType kStopDialogType(new OVDialogTypeImp(2));
const OVDialogType kQuestionDialogType(new OVDialogTypeImp(3));

namespace {

// With no factory installed (early start-up, late shut-down, headless tools)
// nobody can answer, but the text must not be lost.
void ReportUnshownMessage(const std::string& message, const std::string& informative)
{
    std::cerr << message;
    // Skipped when empty, so that no blank line follows the message.
    if (!informative.empty())
        std::cerr << "\n" << informative;
    std::cerr << std::endl;
}

} // namespace

OVDialogFactory::~OVDialogFactory() = default;

int OVDialogFactory::ShowMessageBox(const std::string& message, const std::string& informative,
                                    int buttonSet, const OVDialogType& type, OVWindow* parent,
                                    const std::string& firstTitle, const std::string& secondTitle)
{
    OVDialogFactory* factory = Instance();
    if (!factory) {
        ReportUnshownMessage(message, informative);
        // Nobody chose this, whatever the button set, so a caller's branch for it must suit an
        // unanswered question.
        return kOtherAnswer;
    }
    return factory->RunMessageBox(message, informative, buttonSet, type, parent, firstTitle,
                                  secondTitle);
}

int OVDialogFactory::ShowMessageBoxSafeByDefault(const std::string& message,
                                                 const std::string& informative, int buttonSet,
                                                 const OVDialogType& type, OVWindow* parent,
                                                 const std::string& firstTitle,
                                                 const std::string& secondTitle)
{
    OVDialogFactory* factory = Instance();
    if (!factory) {
        ReportUnshownMessage(message, informative);
        return kOtherAnswer;
    }
    return factory->RunMessageBoxSafeByDefault(message, informative, buttonSet, type, parent,
                                               firstTitle, secondTitle);
}

// The default shows the plain box; a factory overrides this to treat the safe variant differently.
// The Show method calls it rather than RunMessageBox so that such an override is reached.
int OVDialogFactory::RunMessageBoxSafeByDefault(const std::string& message,
                                                const std::string& informative, int buttonSet,
                                                OVDialogType type, OVWindow* parent,
                                                const std::string& firstTitle,
                                                const std::string& secondTitle)
{
    return RunMessageBox(message, informative, buttonSet, type, parent, firstTitle, secondTitle);
}

int OVDialogFactory::ShowMessageBoxEx(const std::string& title, const std::string& message,
                                      const std::string& informative,
                                      const std::string& defaultTitle,
                                      const std::string& alternateTitle,
                                      const std::string& otherTitle)
{
    OVDialogFactory* factory = Instance();
    if (!factory) {
        ReportUnshownMessage(message, informative);
        // This call has its own answer constant; the title is not part of the printed text.
        return kExOtherAnswer;
    }
    return factory->RunMessageBoxEx(title, message, informative, defaultTitle, alternateTitle,
                                    otherTitle);
}

OVInputDialogResult OVDialogFactory::ShowInputDialog(const std::string& prompt,
                                                     const std::string& title,
                                                     const std::string& initialText,
                                                     const std::string& okTitle,
                                                     const Filter& filter, bool flag)
{
    OVDialogFactory* factory = Instance();
    if (!factory) {
        ReportUnshownMessage(prompt, "");
        // Comes back as cancelled with the initial text unchanged and unfiltered, so callers must
        // look at the status before using the text.
        OVInputDialogResult cancelled;
        cancelled.mStatus = OVInputDialogResult::kCancelled;
        cancelled.mText = initialText;
        return cancelled;
    }
    return factory->RunInputDialog(prompt, title, initialText, okTitle, filter, flag);
}
