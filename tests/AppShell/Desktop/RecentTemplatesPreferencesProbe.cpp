#include "LaunchedProgramTestSupport.h"
#include "ModalDialogTestSupport.h"
#include "OMAppPreferencesDialog.h"
#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMMainMenuBar.h"
#include "OMNewDocDialog.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMRecentOpenedMgr.h"
#include "OVAppPrefs.h"
#include "OVCorePreferenceKeys.h"
#include "OVDirectoryFactory.h"
#include "OVPreference.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The program's folders, with the templates in a folder of the probe's own.
class ProbeTemplatesDirectoryFactory : public OMOrvaneDirectoryFactory
{
public:
    explicit ProbeTemplatesDirectoryFactory(std::string templates)
        : mTemplates(std::move(templates))
    {}
    OVDirectorySpecImp* NewTemplatesDirectorySpec() override
    {
        return NewDirectorySpecForPath(mTemplates);
    }

private:
    std::string mTemplates;
};

// The writer's road in the launched program: a saved script comes back
// through File > Open Recent, a template in a nested category folder starts
// a script and then every File > New, and the preferences keep the number of
// recent documents and take a backup count only within 1 to 100.
class RecentTemplatesPreferencesProbe : public LaunchedProgramTest
{
protected:
    RecentTemplatesPreferencesProbe() : mSavedDefault(OVAppPrefs::GetInstance().mDefaultTemplate)
    {
        const std::string nested = mFolder / "Templates/Scripts/Features";
        std::filesystem::create_directories(nested);
        WriteWholeFile(nested + "/Feature.ovxt", TemplateWith("FEATURE TEMPLATE"));
        WriteWholeFile(mFolder / "Templates/Scripts/Short.ovxt", TemplateWith("SHORT TEMPLATE"));
        OVDirectoryFactory::SetInstance(new ProbeTemplatesDirectoryFactory(mFolder / "Templates"));
    }
    ~RecentTemplatesPreferencesProbe() override
    {
        OVAppPrefs::GetInstance().mDefaultTemplate = mSavedDefault;
    }

    static std::string TemplateWith(const std::string& action)
    {
        std::string file =
            ScriptFile("<Paragraph Type=\"Action\"><Text>" + action + "</Text></Paragraph>");
        const std::string plain = "Template=\"No\"";
        file.replace(file.find(plain), plain.size(), "Template=\"Yes\"");
        return file;
    }
    static std::string TextOf(OMNSDocument* document)
    {
        OVSPText& text = *ScriptOf(document)->GetText();
        return text.GetText(OVRangeSpec(0, text.GetTextLength()), false, true);
    }
    // The window's menu item with the action, or in the submenu with the id.
    static QAction* Item(QWidget* window, const std::string& action)
    {
        QMenuBar* bar = OMMainMenuBar::FindIn(window);
        for (QMenu* menu : bar->findChildren<QMenu*>())
            for (QAction* item : menu->actions())
                if (GetMenuItemAction(*item) == action)
                    return item;
        return nullptr;
    }
    static QMenu* OpenRecent(QWidget* window)
    {
        QMenu* file = OMMainMenuBar::FindIn(window)->actions().front()->menu();
        for (QAction* item : file->actions())
            if (item->menu() && item->data().toInt() == 1001)
                return item->menu();
        return nullptr;
    }

    OVFileSpec mSavedDefault;
};

TEST_F(RecentTemplatesPreferencesProbe, RecentFilesTemplatesAndPreferencesOnTheWritersRoad)
{
    OMDocumentController& controller = *OMDocumentController::Instance();
    // Save A.ovx, close it, and bring it back from Open Recent in another
    // window (one stays open, so that closing A does not end the program).
    OMNSDocument* untitled = controller.NewDocument();
    ASSERT_NE(untitled, nullptr);
    OMNSDocument* a = controller.NewDocument();
    ASSERT_NE(a, nullptr);
    const std::string aPath = mFolder / "A.ovx";
    ASSERT_TRUE(a->SaveToURL(aPath, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    a->Close();
    Settle();
    ASSERT_EQ(controller.FindDocument(aPath), nullptr);
    QWidget* window = untitled->GetWindowWidget();
    QMenu* recent = OpenRecent(window);
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    ASSERT_GE(recent->actions().size(), 3);
    EXPECT_EQ(recent->actions().front()->text(), "A.ovx");
    recent->actions().front()->trigger();
    Settle();
    OMNSDocument* reopened = controller.FindDocument(aPath);
    ASSERT_NE(reopened, nullptr);

    // File > New From Template...: a template of a nested category folder.
    const std::string feature = mFolder / "Templates/Scripts/Features/Feature.ovxt";
    const std::size_t before = controller.GetDocuments().size();
    bool chosen = false;
    WhenModalShown([&chosen](QWidget* modal) {
        auto* dialog = dynamic_cast<OMNewDocDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        const auto& categories = dialog->GetCategories();
        for (std::size_t i = 0; i < categories.size(); ++i)
            if (categories[i].mName == "Features")
                dialog->SelectCategory(static_cast<int>(i));
        ASSERT_EQ(dialog->GetTemplates().size(), 1u);
        dialog->findChild<QTableView*>("templateItemsTable")->selectRow(0);
        QTest::mouseClick(dialog->findChild<QPushButton*>("newTemplateItemButton"), Qt::LeftButton);
        chosen = true;
    });
    QAction* fromTemplate = Item(window, "newFromTemplate:");
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_TRUE(ValidateMenuItem(*fromTemplate, window));
    PerformMenuItem(*fromTemplate, window);
    Settle();
    EXPECT_TRUE(chosen);
    ASSERT_EQ(controller.GetDocuments().size(), before + 1);
    OMNSDocument* fromFeature = controller.GetDocuments().back();
    EXPECT_TRUE(fromFeature->GetFileURL().empty());
    EXPECT_NE(TextOf(fromFeature).find("FEATURE TEMPLATE"), std::string::npos);
    EXPECT_EQ(OVAppPrefs::GetInstance().mDefaultTemplate.GetPath(), feature);

    // File > New now starts from it.
    PerformMenuItem(*Item(window, "newDocument:"), window);
    Settle();
    ASSERT_EQ(controller.GetDocuments().size(), before + 2);
    EXPECT_NE(TextOf(controller.GetDocuments().back()).find("FEATURE TEMPLATE"), std::string::npos);

    // Edit > Preferences...: 3 recent documents kept, 0 backups refused
    // with the message while the dialog stays, then 2 taken.
    OMRecentOpenedMgr::GetCurrent()->SetMaximum(3);
    mDialogs.Factory().mMessageBoxes.clear();
    int answered = 0;
    WhenModalShown([this, &answered](QWidget* modal) {
        auto* dialog = dynamic_cast<OMAppPreferencesDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QComboBox*>("recentItemsPopUp")->currentText(), "3");
        auto* count = dialog->findChild<QLineEdit*>("fileCountField");
        auto* ok = dialog->findChild<QPushButton*>("okButton");
        count->setText("0");
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
        EXPECT_EQ(mDialogs.Factory().mMessageBoxes.front().mMessage,
                  "Enter a number of backups between 1 and 100.");
        EXPECT_TRUE(dialog->isVisible());
        count->setText("2");
        QTest::mouseClick(ok, Qt::LeftButton);
        answered = dialog->result();
    });
    QAction* preferences = Item(window, "preferences:");
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(ValidateMenuItem(*preferences, window));
    PerformMenuItem(*preferences, window);
    Settle();
    EXPECT_EQ(answered, 1);
    // Read back as the next launch reads them.
    OMRecentOpenedMgr next;
    EXPECT_EQ(next.GetMaximum(), 3);
    int stored = 0;
    OVPreference().GetInt(kBackupMaximumFilesPrefKey, stored);
    EXPECT_EQ(stored, 2);
}
