/*
 * Holds the statistics sheet's Qt widgets and gives OMStatReportSheet access to them.
 */
#pragma once

#include "OMReportDialogController.h"

class OVSPDocument;
class QCheckBox;
class QLabel;

// The statistics report's sheet: the sections to include, then the font
// pop-up.
class OMStatReportSheetController : public OMReportDialogController
{
public:
    OMStatReportSheetController(int commandID, OVSPDocument* document, QWidget* parent);
    ~OMStatReportSheetController() override;

    QLabel* GetElementsLabel() const { return mElementsLabel; }
    QCheckBox* GetCharacter() const { return mCharacter; }
    QCheckBox* GetScene() const { return mScene; }
    QCheckBox* GetProfanity() const { return mProfanity; }

private:
    // Set once in the constructor and not deleted here, since Qt's parent widgets own what the
    // layout holds.
    QLabel* mElementsLabel;
    QCheckBox* mCharacter;
    QCheckBox* mScene;
    QCheckBox* mProfanity;
};
