/*
 * Asks the user for one character of a script in a small modal window. The constructor builds the
 * pop-up and buttons and then fills the list from the script's cast, so the picker doesn't need
 * the script afterwards. Run blocks until the window ends, and only then is GetStringValue worth
 * reading.
 */
#include "OMCharacterPicker.h"

#include "OMStringConversion.h"
#include "OVCastList.h"
#include "OVCastListHelper.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString PickerText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

} // namespace

OMCharacterPicker::OMCharacterPicker(OVScript& script, QWidget* parent) : QDialog(parent)
{
    setObjectName("CharacterPicker");
    // A panel, as the palette is: the script whose cast it offers stays the
    // front document meanwhile, so the palette's lists keep showing it.
    setWindowFlags(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    mCastList = new QComboBox(this);
    mCastList->setObjectName("castListPopUpButton");
    layout->addWidget(mCastList);
    auto* buttons = new QDialogButtonBox(this);
    mCancel =
        buttons->addButton(PickerText("kCharacterPickerCancel"), QDialogButtonBox::RejectRole);
    mOK = buttons->addButton(PickerText("kCharacterPickerOK"), QDialogButtonBox::AcceptRole);
    mOK->setObjectName("okButton");
    mOK->setDefault(true);
    layout->addWidget(buttons);
    // The name is copied before done ends the window; Cancel and the close box skip this step and
    // leave the string empty.
    QObject::connect(mOK, &QPushButton::clicked, this, [this] {
        mCharacterSelected = QStringToStdString(mCastList->currentText());
        done(QDialog::Accepted);
    });
    QObject::connect(mCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Filling comes last because Fill also switches the OK button off, which must exist by then.
    Fill(script);
}

void OMCharacterPicker::Fill(OVScript& script)
{
    // Byte order whatever the script's own sort.
    OVCastList cast = OVCastListHelper(&script).GetScriptCastList();
    cast.Sort(OVCastList::kSortByName);
    for (auto member = cast.Begin(); member != cast.End(); ++member)
        mCastList->addItem(StdStringToQString(member->GetName()));
    // With an empty cast OK stays disabled, so the window can't be accepted with no name.
    if (cast.Size() > 0)
        mCastList->setCurrentIndex(0);
    else
        mOK->setEnabled(false);
}

bool OMCharacterPicker::Run()
{
    return exec() == QDialog::Accepted;
}
