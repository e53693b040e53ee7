/*
 * Drives the dialog that starts a new document from a template, using a templates folder built on
 * disk for each test. The dialog lists the folders as categories when it is constructed, reads a
 * category's templates when it is selected, and opens the chosen row as an untitled document. A
 * successful opening also makes that template the default in the shared preferences. The tests
 * look for these effects in the document controller, the preferences and the recorded message
 * boxes and links. The last test uses the shipped templates instead.
 */
#include "OMNewDocDialog.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMOrvaneApplication.h"
#include "OVAppPrefs.h"
#include "OVApplicationLauncher.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVFileSpec.h"
#include "OVOrvaneStrings.h"
#include "OVString.h"
#include "ProgramDocumentTestSupport.h"
#include "TemplateCatalog.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Collects the pages the dialog asks to open.
class TemplateRecordingLauncher : public OVApplicationLauncher
{
public:
    explicit TemplateRecordingLauncher(std::vector<std::string>& opened) : mOpened(opened) {}
    void OpenURL(const std::string& url) override { mOpened.push_back(url); }
    void OpenFile(const std::string& path) override { mOpened.push_back(path); }

private:
    // A reference to the fixture's list, so the launcher must be gone before the fixture's members
    // are; the fixture's destructor sees to that.
    std::vector<std::string>& mOpened;
};

// A templates folder of its own: "Scripts" with a template and a folder
// "Features" inside it holding another, "Text Documents" with one, and
// "Odd" with no template but a text file.
class OMNewDocDialogTest : public ProgramDocumentTest
{
protected:
    // The preferences object is shared by the whole process and the tests change its default
    // template, so the value is saved here and put back in the destructor.
    OMNewDocDialogTest() : mSavedDefault(OVAppPrefs::GetInstance().mDefaultTemplate)
    {
        OVApplicationLauncher::SetInstance(new TemplateRecordingLauncher(mOpened));
        const std::string root = mFolder / "Templates";
        std::filesystem::create_directories(root + "/Scripts/Features");
        std::filesystem::create_directories(root + "/Text Documents");
        std::filesystem::create_directories(root + "/Odd");
        WriteWholeFile(root + "/Scripts/Short.ovxt", ScriptXML(true));
        WriteWholeFile(root + "/Scripts/Features/Feature.ovxt", ScriptXML(true));
        WriteWholeFile(root + "/Text Documents/Letter.ovxt", ScriptXML(true));
        WriteWholeFile(root + "/Odd/notes.txt", "x");
        // Lies directly in the root and so belongs to no category; the expected category lists
        // leave it out.
        WriteWholeFile(root + "/Loose.ovxt", ScriptXML(true));
    }
    ~OMNewDocDialogTest() override
    {
        OVAppPrefs::GetInstance().mDefaultTemplate = mSavedDefault;
        OVApplicationLauncher::DeleteInstance();
    }

    // A name that was not created gives the dialog a missing folder to deal with.
    OVDirectory Templates(const std::string& name = "Templates")
    {
        return OVDirectory(OVDirectoryFactory::Instance()->GetDirectorySpecForPath(mFolder / name));
    }
    static std::vector<std::string> Names(const std::vector<OVTemplateCategory>& categories)
    {
        std::vector<std::string> names;
        for (const OVTemplateCategory& category : categories)
            names.push_back(category.mName);
        return names;
    }
    // The file names as the table shows them, in row order, so an index in this list is also a row
    // number. They are in column 1.
    static std::vector<std::string> Rows(OMNewDocDialog& dialog)
    {
        auto* table = dialog.findChild<QTableView*>("templateItemsTable");
        std::vector<std::string> rows;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            rows.push_back(table->model()->index(row, 1).data().toString().toStdString());
        return rows;
    }
    // Returns -1 when no category has the name, so a test that is not sure of the folder has to
    // check before using the result.
    static int CategoryIndex(const OMNewDocDialog& dialog, const std::string& name)
    {
        const auto& categories = dialog.GetCategories();
        for (std::size_t i = 0; i < categories.size(); ++i)
            if (categories[i].mName == name)
                return static_cast<int>(i);
        return -1;
    }
    static void SelectRow(OMNewDocDialog& dialog, const std::string& name)
    {
        auto* table = dialog.findChild<QTableView*>("templateItemsTable");
        const std::vector<std::string> rows = Rows(dialog);
        const auto found = std::find(rows.begin(), rows.end(), name);
        // A failed assertion leaves only this helper, not the calling test, which goes on with no
        // new row selected.
        ASSERT_NE(found, rows.end()) << name;
        table->selectRow(static_cast<int>(found - rows.begin()));
    }

    // An empty text document saved as a template by the program's writer.
    static std::string TextTemplateXML()
    {
        // The shipped template is compared with this text in full, so the writer has to give the
        // same output for an empty document each time.
        OVRTDocument text(nullptr);
        text.SetSaveAsTemplate(true);
        return OVXMLDocumentRoad::Get()->WriteToString(text);
    }

    OVFileSpec mSavedDefault;
    std::vector<std::string> mOpened;
};

TEST(TemplateCategoryIconTest, KnownFoldersHaveTheirIconsAndOthersTheProgramsIcon)
{
    // The match is on the exact folder name: "Scripts" has its own icon, while "scripts" falls
    // back to the program's.
    const struct
    {
        const char* mFolder;
        const char* mIcon;
    } cases[] = {
        {"Scripts", "Film_Template"},        {"TV Templates", "TV_Template"},
        {"Text Documents", "Text_Template"}, {"Graphic Novels", "GraphicNovel_Template"},
        {"Stage Plays", "appicon"},          {"scripts", "appicon"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemplateCategoryIconName(c.mFolder), c.mIcon) << c.mFolder;
}

TEST_F(OMNewDocDialogTest, EveryFolderIsACategoryInTheWalksOrderAndTheFirstIsChosen)
{
    OVDirectory templates = Templates();
    OMNewDocDialog dialog(templates, nullptr);
    std::vector<std::string> names = Names(dialog.GetCategories());
    // A nested folder follows its parent at once; files are no categories.
    const auto scripts = std::find(names.begin(), names.end(), "Scripts");
    // Both assertions guard the dereference below: the parent must exist and must not be the last
    // entry.
    ASSERT_NE(scripts, names.end());
    ASSERT_NE(scripts + 1, names.end());
    EXPECT_EQ(*(scripts + 1), "Features");
    // Sorted before comparing, because the order of sibling folders is not something the test
    // fixes; only the child following its parent is.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Features", "Odd", "Scripts", "Text Documents"}));
    const OVTemplateCategory& text =
        dialog.GetCategories()[static_cast<std::size_t>(CategoryIndex(dialog, "Text Documents"))];
    EXPECT_EQ(text.mIconName, "Text_Template");

    // The browser shows them as icons; the first is chosen and fills the
    // table at once.
    auto* browser = dialog.findChild<QListView*>("imageBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->viewMode(), QListView::IconMode);
    EXPECT_EQ(browser->model()->rowCount(), 4);
    EXPECT_EQ(browser->currentIndex().row(), 0);
    EXPECT_EQ(dialog.GetSelectedCategory(), 0);
    // Which folder comes first is left open, so the expected number of templates is taken from
    // whatever category is at index 0.
    EXPECT_EQ(dialog.GetTemplates().size(),
              ListCategoryTemplates(dialog.GetCategories()[0]).size());

    // A category's templates are found in its nested folders too, each with
    // the document icon at 24 by 24.
    dialog.SelectCategory(CategoryIndex(dialog, "Scripts"));
    std::vector<std::string> rows = Rows(dialog);
    std::sort(rows.begin(), rows.end());
    // Short.ovxt lies in the folder itself and Feature.ovxt in the one nested inside it.
    EXPECT_EQ(rows, (std::vector<std::string>{"Feature.ovxt", "Short.ovxt"}));
    auto* table = dialog.findChild<QTableView*>("templateItemsTable");
    EXPECT_FALSE(table->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(table->iconSize(), QSize(24, 24));
    // The folder holds only notes.txt, which is no template: it counts as a category but has no
    // rows.
    dialog.SelectCategory(CategoryIndex(dialog, "Odd"));
    EXPECT_TRUE(Rows(dialog).empty());
}

TEST_F(OMNewDocDialogTest, NewOpensTheChosenNestedTemplateUntitledAndMakesItFileNewsStart)
{
    OVDirectory templates = Templates();
    OMNewDocDialog dialog(templates, nullptr);
    dialog.show();
    dialog.SelectCategory(CategoryIndex(dialog, "Scripts"));
    auto* newButton = dialog.findChild<QPushButton*>("newTemplateItemButton");
    // Choosing a category selects no row, so there is nothing to open yet.
    EXPECT_FALSE(newButton->isEnabled());
    SelectRow(dialog, "Feature.ovxt");
    EXPECT_TRUE(newButton->isEnabled());
    QTest::mouseClick(newButton, Qt::LeftButton);

    ASSERT_EQ(OpenCount(), 1u);
    // An empty file URL means the document is not tied to the template file, so saving it cannot
    // simply write over the template.
    EXPECT_EQ(OMDocumentController::Instance()->GetDocuments().front()->GetFileURL(), "");
    EXPECT_EQ(OVAppPrefs::GetInstance().mDefaultTemplate.GetPath(),
              mFolder / "Templates/Scripts/Features/Feature.ovxt");
    EXPECT_FALSE(dialog.isVisible());
    // The same result as after Cancel, so a caller cannot tell from it whether a document was
    // opened.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());

    // File > New starts from it too.
    OMOrvaneApplication::Instance()->NewDocument();
    // No dialog takes part here: the start comes from the default template set by the click above.
    ASSERT_EQ(OpenCount(), 2u);
    EXPECT_EQ(OMDocumentController::Instance()->GetDocuments().back()->GetFileURL(), "");
}

TEST_F(OMNewDocDialogTest, ADoubleClickOpensTheTemplateAsNewDoes)
{
    OVDirectory templates = Templates();
    OMNewDocDialog dialog(templates, nullptr);
    dialog.show();
    dialog.SelectCategory(CategoryIndex(dialog, "Text Documents"));
    auto* table = dialog.findChild<QTableView*>("templateItemsTable");
    // The first click of a double-click selects the row.
    SelectRow(dialog, "Letter.ovxt");
    // Emits the table's signal directly instead of simulating the mouse. Letter.ovxt is the only
    // template in this category, so it is row 0.
    emit table->doubleClicked(table->model()->index(0, 1));
    EXPECT_EQ(OpenCount(), 1u);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(OVAppPrefs::GetInstance().mDefaultTemplate.GetPath(),
              mFolder / "Templates/Text Documents/Letter.ovxt");
}

TEST_F(OMNewDocDialogTest, NoRowTellsTheUserToChooseAndTheDialogStays)
{
    OVDirectory templates = Templates();
    OMNewDocDialog dialog(templates, nullptr);
    dialog.show();
    // -1 stands for no selected row. The call must refuse with a notice and leave the dialog open
    // so that the user can still choose.
    EXPECT_FALSE(dialog.OpenTemplate(-1));
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes.front();
    EXPECT_EQ(box.mMessage, OVString(kOrvaneNewFromTemplateConfirmStr).mString + " \"OK\"");
    EXPECT_EQ(box.mInformative, "");
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_TRUE(box.mType.IsSameAs(kNoteDialogType));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(OpenCount(), 0u);

    // No templates folder at all: no categories, and the same notice.
    OVDirectory missing = Templates("Nowhere");
    OMNewDocDialog empty(missing, nullptr);
    EXPECT_TRUE(empty.GetCategories().empty());
    EXPECT_FALSE(empty.OpenTemplate(0));
    // The fake keeps every box, so the second notice brings the total to two.
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes.size(), 2u);
}

TEST_F(OMNewDocDialogTest, CancelAndATemplateThatDoesNotOpenChangeNothing)
{
    // Kept as a path and compared after both halves of the test, since neither cancelling nor a
    // failed opening may change it.
    const std::string before = OVAppPrefs::GetInstance().mDefaultTemplate.GetPath();
    {
        // The scope removes the first dialog before the second half builds its own.
        OVDirectory templates = Templates();
        OMNewDocDialog dialog(templates, nullptr);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 0);
    }
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_EQ(OVAppPrefs::GetInstance().mDefaultTemplate.GetPath(), before);

    // Broken since it was listed: the user is told why, the dialog stays and
    // the default template stays.
    OVDirectory templates = Templates();
    OMNewDocDialog dialog(templates, nullptr);
    dialog.show();
    dialog.SelectCategory(CategoryIndex(dialog, "Text Documents"));
    // Written after the category was selected, so the row is already listed and the failure comes
    // only when the template is opened. The text breaks off inside a tag and is not well-formed
    // XML.
    WriteWholeFile(mFolder / "Templates/Text Documents/Letter.ovxt", "<Orvane");
    SelectRow(dialog, "Letter.ovxt");
    QTest::mouseClick(dialog.findChild<QPushButton*>("newTemplateItemButton"), Qt::LeftButton);
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_TRUE(dialog.isVisible());
    // One box in total also shows that cancelling raised none.
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_EQ(OVAppPrefs::GetInstance().mDefaultTemplate.GetPath(), before);
}

TEST_F(OMNewDocDialogTest, AFolderThatCannotBeReadListsNothing)
{
    OVDirectory templates = Templates();
    OMNewDocDialog dialog(templates, nullptr);
    // Gone since the dialog listed it.
    std::filesystem::remove_all(mFolder / "Templates/Text Documents");
    // The category is still there because the folders were listed in the constructor, but its
    // templates are looked up only now. The missing folder must give an empty table.
    dialog.SelectCategory(CategoryIndex(dialog, "Text Documents"));
    EXPECT_TRUE(Rows(dialog).empty());
}

TEST_F(OMNewDocDialogTest, TheLinkOpensTheMakersTemplatePage)
{
    OVDirectory templates = Templates();
    OMNewDocDialog dialog(templates, nullptr);
    auto* link = dialog.findChild<QLabel*>("templatesLink");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains("Download more templates"));
    EXPECT_TRUE(link->text().contains("https://orvane.org/templates"));
    // Emitting the signal stands in for a click on the link. The recording launcher only notes the
    // address, so no browser is started.
    emit link->linkActivated("https://orvane.org/templates");
    EXPECT_EQ(mOpened, (std::vector<std::string>{"https://orvane.org/templates"}));
}

// The program's own templates: a writer can start a script and a text
// document.
TEST_F(OMNewDocDialogTest, TheShippedTemplatesOfferAScriptAndATextDocument)
{
    OVDirectory templates(OVDirectoryFactory::Instance()->GetDirectorySpecForPath(
        std::string(ORVANE_SHIPPED_RESOURCES_DIR) + "/Data/Templates"));
    // This is the real shipped file, not a copy in the temporary folder. With the environment
    // variable set, the test overwrites it, and does so before the dialog lists the folder.
    const std::string shipped = std::string(ORVANE_SHIPPED_RESOURCES_DIR) +
                                "/Data/Templates/Text Documents/Text Document.ovxt";
    // Remade from the writer on request, when the text format changes.
    if (qEnvironmentVariableIsSet("ORVANE_WRITE_TEXT_TEMPLATE"))
        WriteWholeFile(shipped, TextTemplateXML());
    OMNewDocDialog dialog(templates, nullptr);
    const int text = CategoryIndex(dialog, "Text Documents");
    // Checked before use because a missing category would come back as -1.
    ASSERT_GE(text, 0);
    ASSERT_GE(CategoryIndex(dialog, "Scripts"), 0);
    dialog.SelectCategory(text);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Text Document.ovxt"}));
    // Row 0 is the only template, as the line above has checked. Opening it must give a text
    // document and not a script.
    ASSERT_TRUE(dialog.OpenTemplate(0));
    ASSERT_EQ(OpenCount(), 1u);
    EXPECT_EQ(KindOf(OMDocumentController::Instance()->GetDocuments().front()),
              FactoryOpens::kText);
    // Written by the program's own writer: an empty text document template.
    EXPECT_EQ(ReadWholeFile(shipped), TextTemplateXML());
}
