#pragma once

#include <QWidget>

#include <string>
#include <vector>

class OVPrintSpec;
class OVScript;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The "Orvane" tab of a script's print panel: the pages or scenes to print,
// the revision pages, odd or even pages, a character's sides, and the
// title page, colour, order and Format Assistant switches. It opens with
// the printing preferences; Save writes the choices back to them and the
// page-range text to the print record.
class OMScreenplayPrintAccessory : public QWidget
{
public:
    // Tags of the pages-or-scenes radio and of the revision radio.
    static constexpr int kPagesTag = 0;
    static constexpr int kScenesTag = 1;

    // Characters and revision sets are listed in the order given; the
    // revision pop-up starts on the named set.
    OMScreenplayPrintAccessory(std::vector<std::string> characters,
                               std::vector<std::string> revisions,
                               const std::string& initialSelectedRevision,
                               QWidget* parent = nullptr);
    ~OMScreenplayPrintAccessory() override;

    // The page-range text (or the pages of the scene list) into the record;
    // every other choice into the printing preferences, which are saved.
    void Save(OVScript* script, OVPrintSpec& spec);

    QLineEdit* GetPageField() const { return mCustomPageRange; }
    QLineEdit* GetSceneField() const { return mCustomSceneRange; }
    QButtonGroup* GetPagesOrScenes() const { return mPagesOrScenes; }
    QComboBox* GetOddOrEvenPages() const { return mOddOrEvenPages; }
    QComboBox* GetCharacterPopup() const { return mCharacterPopup; }
    QComboBox* GetRevisionPopup() const { return mRevisionPopup; }
    QButtonGroup* GetRevisionRadio() const { return mRevisionRadio; }
    QCheckBox* GetTopOfPage() const { return mTopOfPage; }
    QCheckBox* GetTitlePage() const { return mTitlePage; }
    QCheckBox* GetRevisionInColor() const { return mRevisionInColor; }
    QCheckBox* GetTextInColor() const { return mTextInColor; }
    QCheckBox* GetBackToFront() const { return mBackToFront; }
    QCheckBox* GetFormatScan() const { return mFormatScan; }

private:
    void LoadFromPrefs();
    void CharacterSide();
    void RevisionSet();
    void PagesOrScenesChange();
    void UpdatePagesOrScenesRadio(int tag);
    // Empty for the pop-up's own first item.
    std::string CharacterSideCharacter() const;

    std::vector<std::string> mCharacters;
    std::vector<std::string> mRevisions;
    std::string mInitialSelectedRevision;

    QLineEdit* mCustomPageRange;
    QComboBox* mOddOrEvenPages;
    QComboBox* mCharacterPopup;
    QComboBox* mRevisionPopup;
    QCheckBox* mTopOfPage;
    QButtonGroup* mRevisionRadio;
    QCheckBox* mTitlePage;
    QCheckBox* mRevisionInColor;
    QCheckBox* mTextInColor;
    QCheckBox* mBackToFront;
    QCheckBox* mFormatScan;
    QLineEdit* mCustomSceneRange;
    QButtonGroup* mPagesOrScenes;
};
