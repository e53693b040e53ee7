/*
 * Lets shared code ask for a character without knowing about Qt: Install registers this factory,
 * and PickCharacter then runs a picker over the front script.
 */
#include "OMCharacterPickerDlgFactory.h"

#include "FrontScript.h"
#include "OMCharacterPicker.h"
#include "OMStringConversion.h"

#include <QApplication>

std::string OMCharacterPickerDlgFactory::PickCharacter(const std::string& title)
{
    OVScript* script = GetFrontScript();
    if (!script)
        return std::string();
    OMCharacterPicker picker(*script, QApplication::activeWindow());
    picker.setWindowTitle(StdStringToQString(title));
    // An empty string means no choice, whether the user cancelled or no script was in front.
    return picker.Run() ? picker.GetStringValue() : std::string();
}

void OMCharacterPickerDlgFactory::Install()
{
    OVCharacterPickerDlgFactory::SetInstance(new OMCharacterPickerDlgFactory);
}

void OMCharacterPickerDlgFactory::Remove()
{
    OVCharacterPickerDlgFactory::DeleteInstance();
}
