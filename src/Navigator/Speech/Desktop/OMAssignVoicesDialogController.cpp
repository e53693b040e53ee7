/*
 * Builds the Assign Voices sheet and carries each choice on it straight into the dialog's data,
 * except the narrator's actor, which is read from its table on OK. Rows of the three actor tables
 * are indices into the one actor list, so a table must be rebuilt when actors are added or
 * removed, and choosing a tab refills its lists. Code that fills a control blocks its signals,
 * because the same signals store the writer's choices and start previews. Both accept and reject
 * finish their work on the data before they close the sheet, which then deletes itself and the
 * dialog.
 */
#include "OMAssignVoicesDialogController.h"

#include "OMAssignVoicesDialog.h"
#include "OMStringConversion.h"
#include "OVActor.h"
#include "OVDialogFactory.h"
#include "OVException.h"
#include "OVMacRoman.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVSPText.h"
#include "OVStringResourceMgr.h"
#include "OVTextInterface.h"
#include "OVTextNotifications.h"
#include "OVTextToSpeechEngine.h"
#include "OVUserLiason.h"
#include "OVVoiceSpec.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The dialog always stores these gender and age levels with a voice.
constexpr std::int32_t kAssignedVoiceGender = 0;
constexpr std::int32_t kAssignedVoiceAge = 2;

void BeepForActorName()
{
    if (OVUserLiason* liaison = OVUserLiason::Instance())
        liaison->Beep(0);
}

// Answers null when there is no engine. Callers must check for it: the previews then do nothing
// and the voice list stays empty.
OVTextToSpeechEngine* VoicesEngine()
{
    return OVTextToSpeechEngine::HasInstance() ? OVTextToSpeechEngine::Instance() : nullptr;
}

QSlider* NewLevelSlider(const char* name)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QString::fromLatin1(name));
    // Steps of 20 from 20 to 100 give five stops: 20, 40, 60, 80 and 100. SliderValueForLevel and
    // LevelForSliderValue convert between these values and the levels kept in a voice.
    slider->setRange(20, 100);
    slider->setSingleStep(20);
    slider->setPageStep(20);
    slider->setTickInterval(20);
    slider->setTickPosition(QSlider::TicksBelow);
    // One change, and one preview, when the knob is let go.
    slider->setTracking(false);
    return slider;
}

QListWidget* NewVoicesList(const char* name)
{
    auto* list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QPushButton* NewVoicesButton(const char* title, const char* name)
{
    auto* button = new QPushButton(QString::fromLatin1(title));
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default, so Return would press whichever has the focus.
    // Turning that off leaves Return to the OK button.
    button->setAutoDefault(false);
    return button;
}

int SelectedRow(const QListWidget& list)
{
    // Asks for the selection and not the current row, since a list can keep a current row after
    // clearSelection. Answers -1 when nothing is selected.
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.front());
}

void SetSliderLevel(QSlider& slider, int level)
{
    // A level with no slider value leaves the knob where it is. The signal is blocked because
    // valueChanged would store the voice in the actor and speak it, though the writer only chose a
    // row.
    if (const std::optional<int> value = OVSpeechEditNarratorPanel::SliderValueForLevel(level)) {
        const QSignalBlocker quiet(&slider);
        slider.setValue(*value);
    }
}

} // namespace

OMAssignVoicesDialogController::OMAssignVoicesDialogController(
    std::unique_ptr<OMAssignVoicesDialog> dialog, QWidget* scriptWindow)
    : OMWindowController(scriptWindow), mDialog(std::move(dialog))
{
    // The dialog gets a plain pointer back to its owner; the sheet holds the dialog through
    // mDialog, so the two end together.
    mDialog->SetController(this);
    setObjectName(QStringLiteral("AssignVoicesDialog"));
    setWindowTitle(QStringLiteral("Assign Voices"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    // deleteLater waits for the event loop, so the sheet still exists while accept or reject and
    // the other receivers of finished are running.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);

    mMultiPanelView = new QTabWidget;
    mMultiPanelView->setObjectName(QStringLiteral("multiPanelView"));

    // Actors.
    auto* actors = new QWidget;
    // TabSelected tells the tabs apart by the object names of their pages, so a name changed here
    // must be changed there as well.
    actors->setObjectName(QStringLiteral("Actors"));
    mActorsTable = NewVoicesList("actorsTable");
    mNewButton = NewVoicesButton("New", "newButton");
    mDeleteButton = NewVoicesButton("Delete", "deleteButton");
    mActorsName = new QLineEdit;
    mActorsName->setObjectName(QStringLiteral("actorsName"));
    mVoiceList = new QComboBox;
    mVoiceList->setObjectName(QStringLiteral("voiceList"));
    mSpeedSlider = NewLevelSlider("speedSlider");
    mPitchSlider = NewLevelSlider("pitchSlider");
    mActorsPreview = NewVoicesButton("Preview", "actorsPreview");
    auto* actorsLayout = new QHBoxLayout(actors);
    auto* actorsList = new QVBoxLayout;
    actorsList->addWidget(mActorsTable, 1);
    auto* actorsButtons = new QHBoxLayout;
    actorsButtons->addWidget(mNewButton);
    actorsButtons->addWidget(mDeleteButton);
    actorsList->addLayout(actorsButtons);
    actorsLayout->addLayout(actorsList, 1);
    auto* actorForm = new QFormLayout;
    actorForm->addRow(QStringLiteral("Name:"), mActorsName);
    actorForm->addRow(QStringLiteral("Voice:"), mVoiceList);
    actorForm->addRow(QStringLiteral("Speed:"), mSpeedSlider);
    actorForm->addRow(QStringLiteral("Pitch:"), mPitchSlider);
    actorForm->addRow(QString(), mActorsPreview);
    actorsLayout->addLayout(actorForm, 1);
    mMultiPanelView->addTab(actors, QStringLiteral("Actors"));

    // Characters.
    auto* characters = new QWidget;
    characters->setObjectName(QStringLiteral("Characters"));
    mCharacterTable = NewVoicesList("characterTable");
    mActorsCharacterTable = NewVoicesList("actorsCharacterTable");
    mCharacterPreviewButton = NewVoicesButton("Preview", "characterPreviewButton");
    auto* charactersLayout = new QGridLayout(characters);
    charactersLayout->addWidget(new QLabel(QStringLiteral("Character")), 0, 0);
    charactersLayout->addWidget(new QLabel(QStringLiteral("Actor")), 0, 1);
    charactersLayout->addWidget(mCharacterTable, 1, 0);
    charactersLayout->addWidget(mActorsCharacterTable, 1, 1);
    charactersLayout->addWidget(mCharacterPreviewButton, 2, 1, Qt::AlignRight);
    mMultiPanelView->addTab(characters, QStringLiteral("Characters"));

    // Narrator.
    auto* narrator = new QWidget;
    narrator->setObjectName(QStringLiteral("Narrator"));
    mNaratorVoiceTable = NewVoicesList("naratorVoiceTable");
    mNaratorReadTable = NewVoicesList("naratorReadTable");
    mNaratorPreviewButton = NewVoicesButton("Preview", "naratorPreviewButton");
    auto* narratorLayout = new QGridLayout(narrator);
    narratorLayout->addWidget(new QLabel(QStringLiteral("Narrator")), 0, 0);
    narratorLayout->addWidget(new QLabel(QStringLiteral("Read aloud")), 0, 1);
    narratorLayout->addWidget(mNaratorVoiceTable, 1, 0);
    narratorLayout->addWidget(mNaratorReadTable, 1, 1);
    narratorLayout->addWidget(mNaratorPreviewButton, 2, 0, Qt::AlignRight);
    mMultiPanelView->addTab(narrator, QStringLiteral("Narrator"));

    mCancelButton = NewVoicesButton("Cancel", "cancelButton");
    mOkButton = new QPushButton(QStringLiteral("OK"));
    mOkButton->setObjectName(QStringLiteral("okButton"));
    mOkButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mMultiPanelView, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    layout->addLayout(buttons);

    // The tabs are filled before any signal is connected, so nothing is stored or spoken while the
    // sheet is being built. No actor is chosen yet, so InitActorsTab only disables the actor
    // controls, and it does not matter that the voice list is filled after it.
    InitCharactersTab();
    InitNarratorTab();
    InitActorsTab();
    BuildVoiceListPopup();
    mLastTableSelection = -1;

    connect(mActorsTable, &QListWidget::itemSelectionChanged, this, [this] { DataToControl(); });
    // Only the actor's own name field renames it.
    connect(mActorsName, &QLineEdit::textEdited, this, [this] { EditTextToCell(); });
    // activated is sent only when the user picks an entry, not by setCurrentIndex. It also comes
    // when the same voice is picked again, which repeats the preview.
    connect(mVoiceList, QOverload<int>::of(&QComboBox::activated), this,
            [this] { ActorControlChanged(); });
    connect(mSpeedSlider, &QSlider::valueChanged, this, [this] { ActorControlChanged(); });
    connect(mPitchSlider, &QSlider::valueChanged, this, [this] { ActorControlChanged(); });
    connect(mActorsPreview, &QPushButton::clicked, this, [this] { PreviewActorsVoice(); });
    connect(mNewButton, &QPushButton::clicked, this, [this] { NewActor(); });
    connect(mDeleteButton, &QPushButton::clicked, this, [this] { DeleteActor(); });
    connect(mCharacterTable, &QListWidget::itemSelectionChanged, this,
            [this] { ChangeCharacterSelect(); });
    connect(mActorsCharacterTable, &QListWidget::itemSelectionChanged, this,
            [this] { ChangeCharacterActorSelect(); });
    connect(mCharacterPreviewButton, &QPushButton::clicked, this,
            [this] { PreviewCharacterVoice(); });
    connect(mNaratorPreviewButton, &QPushButton::clicked, this, [this] { PreviewNarratorVoice(); });
    // Rows of this table are indices into the dialog's element flags, as BuildElementsTable adds
    // one item for each flag in order.
    connect(mNaratorReadTable, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // A ticked element is read aloud: it is not in the passed-over set.
        mDialog->SetElementInSet(mNaratorReadTable->row(item), item->checkState() != Qt::Checked);
    });
    connect(mMultiPanelView, &QTabWidget::currentChanged, this,
            [this](int index) { TabSelected(index); });
    // accept and reject are virtual, so these connections reach the overrides below although they
    // name QDialog.
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(mOkButton, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 400);
}

// Defined here, where OMAssignVoicesDialog is a complete type: the header only declares it, and
// the unique_ptr needs the whole class to delete it.
OMAssignVoicesDialogController::~OMAssignVoicesDialogController() = default;

void OMAssignVoicesDialogController::TabSelected(int index)
{
    // Each tab is refreshed when it is shown, because actors may have been renamed or added on the
    // Actors tab since its lists were filled.
    const QString name = mMultiPanelView->widget(index)->objectName();
    if (name == QLatin1String("Actors"))
        InitActorsTab();
    else if (name == QLatin1String("Characters"))
        UpdateCharactersTab();
    else if (name == QLatin1String("Narrator"))
        InitNarratorTab();
}

// ---- Actors ----

void OMAssignVoicesDialogController::InitActorsTab()
{
    BuildActorTable();
    DataToControl();
}

void OMAssignVoicesDialogController::BuildActorTable()
{
    // Clearing a list with a chosen row would otherwise run DataToControl in the middle of the
    // rebuild. The caller must bring the controls up to date afterwards, by calling it or by
    // choosing a row.
    const QSignalBlocker quiet(mActorsTable);
    mActorsTable->clear();
    for (int index = 0; index < mDialog->GetActorCount(); ++index)
        mActorsTable->addItem(StdStringToQString(mDialog->GetActor(index).GetName()));
    // The rows now stand for other actors: the next choice fills the
    // controls even at the same row.
    mLastTableSelection = -1;
}

int OMAssignVoicesDialogController::SelectedActorRow() const
{
    // With 2 actors, rows 0 and 1 pass and row 2 becomes -1. The -1 for no selection passes
    // through unchanged, so callers need only test for a negative row.
    const int row = SelectedRow(*mActorsTable);
    return row < mDialog->GetActorCount() ? row : -1;
}

void OMAssignVoicesDialogController::EnableActorControls(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             mDeleteButton, mActorsName, mVoiceList, mPitchSlider, mSpeedSlider, mActorsPreview})
        control->setEnabled(enabled);
}

void OMAssignVoicesDialogController::DataToControl()
{
    const int row = SelectedActorRow();
    if (row < 0) {
        EnableActorControls(false);
        return;
    }
    // A row that is deselected and then chosen again only has its controls enabled; they are not
    // filled a second time.
    if (row != mLastTableSelection) {
        mLastTableSelection = row;
        const OVActor& actor = mDialog->GetActor(row);
        // setText does not send textEdited, so showing the name does not count as renaming the
        // actor.
        mActorsName->setText(StdStringToQString(actor.GetName()));
        const OVVoiceSpec voice = actor.GetVoiceSpec();
        OVTextToSpeechEngine* engine = VoicesEngine();
        const std::string voiceName = engine ? engine->GetVoiceName(voice.GetMacVoice()) : "";
        const int item =
            voiceName.empty() ? -1 : mVoiceList->findText(StdStringToQString(voiceName));
        if (item >= 0) {
            const QSignalBlocker quiet(mVoiceList);
            mVoiceList->setCurrentIndex(item);
        }
        SetSliderLevel(*mPitchSlider, voice.GetPitch());
        SetSliderLevel(*mSpeedSlider, voice.GetRate());
    }
    EnableActorControls(true);
}

void OMAssignVoicesDialogController::DoSetCurrentActorInfo()
{
    const int row = SelectedActorRow();
    if (row < 0)
        return;
    OVTextToSpeechEngine* engine = VoicesEngine();
    const std::string title = QStringToStdString(mVoiceList->currentText());
    const std::string voice = engine ? engine->GetVoiceForName(title) : std::string();
    // The whole voice is built anew from the list and both sliders, so moving one slider stores
    // the other settings as shown too. The speed goes before the pitch in the constructor, and
    // both are plain levels, so swapping them would still compile.
    mDialog->GetActor(row).SetVoiceSpec(
        OVVoiceSpec(voice, OVSpeechEditNarratorPanel::LevelForSliderValue(mSpeedSlider->value()),
                    OVSpeechEditNarratorPanel::LevelForSliderValue(mPitchSlider->value()),
                    kAssignedVoiceGender, kAssignedVoiceAge));
}

void OMAssignVoicesDialogController::ActorControlChanged()
{
    // The preview reads the controls and not the actor, so what is heard is what has just been
    // stored.
    DoSetCurrentActorInfo();
    PreviewActorsVoice();
}

void OMAssignVoicesDialogController::BuildVoiceListPopup()
{
    // The entries are voice names, not the voices themselves; GetVoiceForName turns the chosen
    // name back into a voice when it is stored or previewed.
    const QSignalBlocker quiet(mVoiceList);
    mVoiceList->clear();
    OVTextToSpeechEngine* engine = VoicesEngine();
    if (!engine)
        return;
    for (const std::string& voice :
         engine->GetVoices(OVVoiceSpec::kAllGenders, OVVoiceSpec::kAllAges))
        mVoiceList->addItem(StdStringToQString(engine->GetVoiceName(voice)));
}

void OMAssignVoicesDialogController::EditTextToCell()
{
    const int row = SelectedActorRow();
    if (row < 0)
        return;
    // Runs at every keystroke. Typing "Al" over a selected name tries "A" first and then "Al"; if
    // "A" is turned down, the actor keeps its old name until "Al" is accepted. The field itself is
    // left as typed.
    const std::string name = QStringToStdString(mActorsName->text());
    OVActor& actor = mDialog->GetActor(row);
    if (name == actor.GetName() || !mDialog->IsValidActorName(name, row, false)) {
        BeepForActorName();
        return;
    }
    actor.SetName(name);
    const QSignalBlocker quiet(mActorsTable);
    // The row must follow the new name: accept looks each actor up in this table by its text and
    // removes those it does not find.
    mActorsTable->item(row)->setText(StdStringToQString(name));
    mActorsTable->setCurrentRow(row);
}

void OMAssignVoicesDialogController::NewActor()
{
    const std::string name =
        mDialog->MakeNewActorName(GetResourceString(kOrvaneNewCharacterNameStr));
    // The voices are listed again before the new row is chosen, so that DataToControl can find the
    // new actor's voice among them.
    BuildVoiceListPopup();
    const std::vector<OVActor> defaults = OVActor::MakeDefaultActors();
    const OVVoiceSpec voice = defaults.empty() ? OVVoiceSpec() : defaults.front().GetVoiceSpec();
    // Adding to the vector may move its elements, so a reference from GetActor must not be held
    // across this line.
    mDialog->GetActors()->emplace_back(name, voice);
    BuildActorTable();
    const int last = mDialog->GetActorCount() - 1;
    // This selection is not blocked: it runs DataToControl, which fills and enables the controls
    // for the new actor. The table was rebuilt just before, so the row counts as not yet shown.
    mActorsTable->setCurrentRow(last);
    mActorsTable->scrollToItem(mActorsTable->item(last));
    mActorsName->setFocus();
}

void OMAssignVoicesDialogController::DeleteActor()
{
    const int row = SelectedActorRow();
    if (row < 0)
        return;
    const int answer = OVDialogFactory::ShowMessageBox(
        GetResourceString(kOrvaneDeleteCharacterQuestionStr), std::string(),
        OVDialogFactory::kOKCancelButtons, kCautionDialogType, nullptr);
    if (answer != OVDialogFactory::kOKAnswer)
        return;
    // The actor leaves the text's own list now; Cancel brings it back from the copy. Deleting row
    // 1 of 3 moves the last actor from index 2 to 1, so all three actor tables are rebuilt below.
    mDialog->GetActors()->erase(mDialog->GetActors()->begin() + row);
    BuildActorTable();
    // The rebuilt table has no selection, so this disables the controls that still show the
    // deleted actor.
    DataToControl();
    BuildNarratorActorTable();
    BuildCharacterActorTable();
}

// ---- Characters ----

void OMAssignVoicesDialogController::InitCharactersTab()
{
    // The actor list must be filled first, because BuildCharacterTable chooses the first character
    // and then marks its actor in that list.
    UpdateCharactersTab();
    BuildCharacterTable();
}

void OMAssignVoicesDialogController::UpdateCharactersTab()
{
    BuildCharacterActorTable();
    // The rebuilt list shows the chosen character's actor again.
    const int character = SelectedRow(*mCharacterTable);
    if (character >= 0 && character < mDialog->GetCharacterCount()) {
        const int actor = mDialog->FindActor(mDialog->GetCharacter(character).GetActor());
        // Showing the actor must not pass for the writer choosing it, which would go through
        // ChangeCharacterActorSelect and write to the character.
        const QSignalBlocker quiet(mActorsCharacterTable);
        if (actor >= 0)
            mActorsCharacterTable->setCurrentRow(actor);
    }
    // With the signal blocked nothing else updates the button after the row is marked.
    UpdatePreviewButton();
}

void OMAssignVoicesDialogController::BuildCharacterActorTable()
{
    const QSignalBlocker quiet(mActorsCharacterTable);
    mActorsCharacterTable->clear();
    for (int index = 0; index < mDialog->GetActorCount(); ++index)
        mActorsCharacterTable->addItem(StdStringToQString(mDialog->GetActor(index).GetName()));
    UpdatePreviewButton();
}

void OMAssignVoicesDialogController::BuildCharacterTable()
{
    const QSignalBlocker quiet(mCharacterTable);
    mCharacterTable->clear();
    // Capitals are for display only; the character keeps its name as written, and rows are matched
    // by index, not by text.
    const bool upper = mDialog->IsCharacterUpperCase();
    for (int index = 0; index < mDialog->GetCharacterCount(); ++index) {
        const std::string name = mDialog->GetCharacter(index).GetName();
        mCharacterTable->addItem(StdStringToQString(upper ? OVMacRoman::ToUpper(name) : name));
    }
    if (mDialog->GetCharacterCount() > 0) {
        mCharacterTable->setCurrentRow(0);
        // Called by hand because the table's signals are still blocked here, so choosing row 0
        // does not run it.
        ChangeCharacterSelect();
    }
}

void OMAssignVoicesDialogController::ChangeCharacterSelect()
{
    const int character = SelectedRow(*mCharacterTable);
    if (character >= 0 && character < mDialog->GetCharacterCount()) {
        const int actor = mDialog->FindActor(mDialog->GetCharacter(character).GetActor());
        // When FindActor gives no row, the selection is cleared; otherwise the actor of the
        // previously chosen character would stay marked and could be previewed for this one.
        const QSignalBlocker quiet(mActorsCharacterTable);
        if (actor >= 0)
            mActorsCharacterTable->setCurrentRow(actor);
        else
            mActorsCharacterTable->clearSelection();
    }
    UpdatePreviewButton();
}

void OMAssignVoicesDialogController::ChangeCharacterActorSelect()
{
    const int character = SelectedRow(*mCharacterTable);
    const int actor = SelectedRow(*mActorsCharacterTable);
    // The character stores the actor's name, not its row, and FindActor leads back from name to
    // row. Losing the selection stores nothing, so the character keeps the actor it had.
    if (character >= 0 && character < mDialog->GetCharacterCount() && actor >= 0 &&
        actor < mDialog->GetActorCount())
        mDialog->GetCharacter(character).SetActor(mDialog->GetActor(actor).GetName());
    UpdatePreviewButton();
}

void OMAssignVoicesDialogController::UpdatePreviewButton()
{
    mCharacterPreviewButton->setEnabled(SelectedRow(*mActorsCharacterTable) >= 0);
}

// ---- Narrator ----

void OMAssignVoicesDialogController::InitNarratorTab()
{
    BuildElementsTable();
    BuildNarratorActorTable();
}

void OMAssignVoicesDialogController::BuildElementsTable()
{
    const QSignalBlocker quiet(mNaratorReadTable);
    mNaratorReadTable->clear();
    for (int index = 0; index < mDialog->GetElementPrefCount(); ++index) {
        const OVElementPrefs& pref = mDialog->GetElementPref(index);
        auto* item = new QListWidgetItem(StdStringToQString(pref.mElement.GetDisplayName()));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The tick is the reverse of the flag: mInSet true means passed over and shows unticked.
        // The connected itemChanged handler applies the same reversal when the writer changes a
        // tick.
        item->setCheckState(pref.mInSet ? Qt::Unchecked : Qt::Checked);
        mNaratorReadTable->addItem(item);
    }
}

void OMAssignVoicesDialogController::BuildNarratorActorTable()
{
    const QSignalBlocker quiet(mNaratorVoiceTable);
    mNaratorVoiceTable->clear();
    for (int index = 0; index < mDialog->GetActorCount(); ++index)
        mNaratorVoiceTable->addItem(StdStringToQString(mDialog->GetActor(index).GetName()));
    // The narrator's present actor is the one chosen until the writer picks
    // another.
    const int present = mDialog->FindActor(mDialog->GetVoicePrefs()->GetNarrator().GetActor());
    if (present >= 0)
        mNaratorVoiceTable->setCurrentRow(present);
    // Enabled whenever there are actors, even with no row chosen; PreviewNarratorVoice then
    // returns without speaking.
    mNaratorPreviewButton->setEnabled(mDialog->GetActorCount() > 0);
}

// ---- previews ----

void OMAssignVoicesDialogController::Speak(const std::string& name, const OVVoiceSpec& voice)
{
    OVTextToSpeechEngine* engine = VoicesEngine();
    if (!engine)
        return;
    // Only OVException is caught, so an exception of another type still reaches the caller.
    try {
        engine->Speak(GetResourceString(kOrvaneVoiceSampleTextStr) + name, voice, nullptr);
    } catch (const OVException&) {
        // No voice is installed: the preview stays silent.
    }
}

void OMAssignVoicesDialogController::PreviewActorsVoice()
{
    OVTextToSpeechEngine* engine = VoicesEngine();
    if (!engine)
        return;
    // Speaks the name of the voice, while the other two previews speak the name of the actor. It
    // uses the controls as they stand, whether or not an actor is selected.
    const std::string title = QStringToStdString(mVoiceList->currentText());
    Speak(title, OVVoiceSpec(engine->GetVoiceForName(title),
                             OVSpeechEditNarratorPanel::LevelForSliderValue(mSpeedSlider->value()),
                             OVSpeechEditNarratorPanel::LevelForSliderValue(mPitchSlider->value()),
                             kAssignedVoiceGender, kAssignedVoiceAge));
}

void OMAssignVoicesDialogController::PreviewCharacterVoice()
{
    const int actor = SelectedRow(*mActorsCharacterTable);
    if (actor < 0 || actor >= mDialog->GetActorCount())
        return;
    const OVActor& chosen = mDialog->GetActor(actor);
    Speak(chosen.GetName(), chosen.GetVoiceSpec());
}

void OMAssignVoicesDialogController::PreviewNarratorVoice()
{
    // Uses the row chosen now, which becomes the narrator's actor only on OK.
    const int actor = SelectedRow(*mNaratorVoiceTable);
    if (actor < 0 || actor >= mDialog->GetActorCount())
        return;
    const OVActor& chosen = mDialog->GetActor(actor);
    Speak(chosen.GetName(), chosen.GetVoiceSpec());
}

// ---- OK and Cancel ----

void OMAssignVoicesDialogController::accept()
{
    // Must come before actors are removed below, since the row is an index into the list as the
    // table shows it. If the narrator's actor was deleted and no other row was chosen, the row is
    // -1 and the old name is kept for the moment.
    mDialog->SaveNarrator(SelectedRow(*mNaratorVoiceTable));
    std::vector<OVActor>& actors = *mDialog->GetActors();
    // Goes from the last index down, so that an erase moves only actors already looked at:
    // removing index 1 of 4 shifts 2 and 3, which are done.
    for (int index = static_cast<int>(actors.size()) - 1; index >= 0; --index) {
        const QString name = StdStringToQString(actors[static_cast<std::size_t>(index)].GetName());
        // The match is exact and case-sensitive, so a row "anna" does not keep an actor named
        // "Anna".
        if (mActorsTable->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
            actors.erase(actors.begin() + index);
    }
    // Runs after the removal, so it checks against the final list and clears a narrator's name
    // that SaveNarrator kept but no actor bears any more.
    mDialog->DropNarratorActorNotListed();
    // The script's document now holds changes to save.
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        centre->Post(kTextChangedNotification,
                     static_cast<const void*>(static_cast<OVTextInterface*>(&mDialog->GetText())));
    // Closing comes last, as it leads to the deletion of the sheet and of the dialog used above.
    QDialog::accept();
}

void OMAssignVoicesDialogController::reject()
{
    // Escape and the window's close button arrive here too, as QDialog sends both to reject. The
    // text gets its copies back before the sheet closes, and no change is announced.
    mDialog->RevertVoices();
    QDialog::reject();
}
