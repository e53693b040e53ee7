/*
 * Drives the names database window with simulated keys and clicks and compares what it shows with
 * what it stores. SetUp builds a small database and installs a name source that searches it, so a
 * look-up runs from the name field through that source into the table, the name list and the
 * count. Add then carries the chosen stored name into the character list of the script in front.
 * The liaison counts beeps in the fixture's mBeeps, which tells a refused prefix from one that
 * finds nothing.
 */
#include "OMDisplayMgr.h"
#include "OMNamesDatabaseDialog.h"
#include "OMNamesDatabaseDialogController.h"
#include "OVNameDatabase.h"
#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScribefillMgr.h"
#include "OVUserLiason.h"
#include "PlatformDocumentTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class NamesDialogBeeps : public OVUserLiason
{
public:
    // The counter is held by reference because the liaison is handed to OVUserLiason, while the
    // tests read and reset the number in the fixture.
    explicit NamesDialogBeeps(int& count) : mCount(count) {}
    void Beep(int) override { ++mCount; }

private:
    int& mCount;
};

} // namespace

// The names database window over a names file made by the build step from a
// small list, with a real script window behind it.
class NamesDatabaseDialogTest : public DocumentWindowTest
{
protected:
    void SetUp() override
    {
        OMDisplayMgr::Install();
        OVDisplayMgr::Instance()->StartObserving(*OVNotificationCenter::Instance());
        OVScribefillMgr::Install();
        // The stream is a temporary, so the list is flushed and closed at the end of this
        // statement, before Build reads it.
        std::ofstream(mFolder / "Names.txt", std::ios::binary)
            << "Adele\nJOHN\nJoan\nJo\njoe smith\nJonathan\nMARY ANN\nMary\n";
        OVNameDatabase::Build(FileAt("Names.txt"), FileAt(OVNameDatabase::kFileName));
        const OVFile database = FileAt(OVNameDatabase::kFileName);
        // The file is captured by value because the source is called long after SetUp has
        // returned.
        OMNamesDatabaseDialogController::SetNameSource([database](const std::string& prefix) {
            return OVNameDatabase::FindNamesIn(database, prefix);
        });
        OVUserLiason::SetInstance(new NamesDialogBeeps(mBeeps));
    }
    void TearDown() override
    {
        // The dialog goes first, while the name source, liaison and managers installed in SetUp
        // are still there. Clearing the source keeps the next test from searching this test's
        // folder.
        OMNamesDatabaseDialog::DeleteInstance();
        OMNamesDatabaseDialogController::SetNameSource(nullptr);
        OVUserLiason::DeleteInstance();
        OVScribefillMgr::Remove();
        OMDisplayMgr::Remove();
    }

    OMNamesDatabaseDialogController& Show()
    {
        ShowNamesDatabaseDialog();
        OMNamesDatabaseDialog* dialog = OMNamesDatabaseDialog::GetInstance();
        EXPECT_NE(dialog, nullptr);
        return *dialog->GetController();
    }
    // Types the prefix into the name field and presses Look Up.
    static void LookUp(OMNamesDatabaseDialogController& window, const QString& prefix)
    {
        // Both ways of entering text add to what the field holds, so the last prefix must go
        // first. Latin-1 and UTF-8 bytes agree just for ASCII text; an omega gives one byte in the
        // first and two in the second, and is therefore inserted directly.
        window.GetNameField()->clear();
        // The test keyboard types ASCII only.
        if (prefix.toLatin1() == prefix.toUtf8())
            QTest::keyClicks(window.GetNameField(), prefix);
        else
            window.GetNameField()->insert(prefix);
        QTest::mouseClick(window.GetLookUpButton(), Qt::LeftButton);
    }
    // Reads the row texts as the user sees them, title-cased; GetNameList gives the same rows in
    // their stored form.
    static std::vector<std::string> Shown(const OMNamesDatabaseDialogController& window)
    {
        std::vector<std::string> names;
        for (int row = 0; row < window.GetTable()->count(); ++row)
            names.push_back(window.GetTable()->item(row)->text().toStdString());
        return names;
    }
    // The script window has to be active, since Add works on the script in front.
    OVSPText& OpenScript()
    {
        OMNSDocument& host = NewScript(true);
        EXPECT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        return *Script(host).GetQuireDocument()->GetSPText();
    }
    static std::string AllText(const OVSPText& text)
    {
        return text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
    }
    static std::vector<std::string> CharacterList(const OVSPText& text)
    {
        std::vector<std::string> names;
        for (const OVCharacter& character : text.GetTextData().mCharacters)
            names.push_back(character.GetName());
        return names;
    }

    int mBeeps = 0;
};

TEST_F(NamesDatabaseDialogTest, LookUpListsTheNamesOfThePrefixTitleCasedWithTheirCount)
{
    OMNamesDatabaseDialogController& window = Show();
    // Qt reports a focus widget just for an active window, so the focus check below would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Names Database"));
    EXPECT_EQ(QApplication::focusWidget(), window.GetNameField());
    EXPECT_EQ(window.GetCountLabel()->text(), QStringLiteral("0"));

    // mShown and mStored describe the same rows, so they must have equal length and order.
    struct LookUpCase
    {
        QString mPrefix;
        std::vector<std::string> mShown;
        std::vector<std::string> mStored;
        int mBeeps;
    };
    // Names come in the order of the source file, not sorted: JOHN stands before Joan. "MARY a"
    // matches across the blank and leaves out Mary. An empty prefix is silent, "4x" beeps because
    // it does not begin with a letter, and "zz" is a proper prefix that merely finds nothing.
    const std::vector<LookUpCase> cases{
        {QStringLiteral("jo"),
         {"John", "Joan", "Jo", "Joe Smith", "Jonathan"},
         {"JOHN", "Joan", "Jo", "joe smith", "Jonathan"},
         0},
        {QStringLiteral("MARY a"), {"Mary Ann"}, {"MARY ANN"}, 0},
        {QString(), {}, {}, 0},
        {QStringLiteral("4x"), {}, {}, 1},
        {QStringLiteral("zz"), {}, {}, 0},
        // Outside Mac OS Roman: "?", not a letter.
        {QStringLiteral("\u03A9a"), {}, {}, 1},
    };
    for (const LookUpCase& c : cases) {
        // One window serves all cases, so a case that expects no rows also shows that the rows of
        // the case before were cleared. The beep count has to be reset by hand.
        mBeeps = 0;
        LookUp(window, c.mPrefix);
        EXPECT_EQ(Shown(window), c.mShown) << c.mPrefix.toStdString();
        EXPECT_EQ(window.GetNameList(), c.mStored) << c.mPrefix.toStdString();
        EXPECT_EQ(window.GetCountLabel()->text(), QString::number(c.mShown.size()));
        EXPECT_EQ(mBeeps, c.mBeeps) << c.mPrefix.toStdString();
        // No script in front: nothing to add to.
        EXPECT_FALSE(window.GetAddButton()->isEnabled());
    }
}

TEST_F(NamesDatabaseDialogTest, AddPutsTheStoredNameIntoTheFrontScriptsCharacterList)
{
    OVSPText& text = OpenScript();
    // Both the text and the character list are recorded first: adding a name must extend the list
    // and leave the script's text alone.
    const std::string before = AllText(text);
    const std::vector<std::string> listBefore = CharacterList(text);
    OMNamesDatabaseDialogController& window = Show();
    LookUp(window, QStringLiteral("jo"));
    ASSERT_TRUE(window.GetAddButton()->isEnabled());

    // Nothing chosen: nothing added.
    QTest::mouseClick(window.GetAddButton(), Qt::LeftButton);
    EXPECT_EQ(CharacterList(text), listBefore);

    // Row 3 shows "Joe Smith" and row 0 shows "John", but the rows stand for "joe smith" and
    // "JOHN" in the stored list. The names are appended in the order of the clicks.
    window.GetTable()->setCurrentRow(3);
    QTest::mouseClick(window.GetAddButton(), Qt::LeftButton);
    window.GetTable()->setCurrentRow(0);
    QTest::mouseClick(window.GetAddButton(), Qt::LeftButton);
    std::vector<std::string> expected = listBefore;
    expected.push_back("joe smith");
    expected.push_back("JOHN");
    EXPECT_EQ(CharacterList(text), expected) << "the stored form, not the title-cased one";
    EXPECT_EQ(AllText(text), before);
    EXPECT_TRUE(window.isVisible());

    // The script is still in front here, so it is the empty result that turns the button off.
    LookUp(window, QString());
    EXPECT_FALSE(window.GetAddButton()->isEnabled());
}

TEST_F(NamesDatabaseDialogTest, EscapeClosesAndReopeningStartsAfreshWhileAnOpenOneKeepsItsResults)
{
    OMNamesDatabaseDialogController& window = Show();
    LookUp(window, QStringLiteral("jo"));
    window.GetTable()->setCurrentRow(2);

    // Shown again while open: the same window with its results.
    ShowNamesDatabaseDialog();
    EXPECT_EQ(&*OMNamesDatabaseDialog::GetInstance()->GetController(), &window);
    EXPECT_EQ(window.GetNameField()->text(), QStringLiteral("jo"));
    EXPECT_EQ(Shown(window).size(), 5U);
    EXPECT_EQ(window.GetTable()->currentRow(), 2);

    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.GetNameField(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());

    ShowNamesDatabaseDialog();
    // The same controller comes back, so the empty field, table and count below must come from a
    // reset and not from a newly made window.
    EXPECT_EQ(OMNamesDatabaseDialog::GetInstance()->GetController(), &window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.GetNameField()->text().isEmpty());
    EXPECT_TRUE(Shown(window).empty());
    EXPECT_TRUE(window.GetNameList().empty());
    EXPECT_EQ(window.GetCountLabel()->text(), QStringLiteral("0"));
    EXPECT_FALSE(window.GetAddButton()->isEnabled());
}

TEST_F(NamesDatabaseDialogTest, AMissingOrDamagedNamesFileListsNothing)
{
    // Five bytes hold the first word of a names file and a single byte of the index after it. The
    // explicit length keeps the leading zeros in the string.
    std::ofstream(mFolder / "Damaged.ovdat", std::ios::binary) << std::string("\0\0\0\x68\xFF", 5);
    for (const char* name : {"Missing.ovdat", "Damaged.ovdat"}) {
        const OVFile file = FileAt(name);
        OMNamesDatabaseDialogController::SetNameSource([file](const std::string& prefix) {
            return OVNameDatabase::FindNamesIn(file, prefix);
        });
        OMNamesDatabaseDialogController& window = Show();
        LookUp(window, QStringLiteral("jo"));
        EXPECT_TRUE(Shown(window).empty()) << name;
        EXPECT_EQ(window.GetCountLabel()->text(), QStringLiteral("0")) << name;
    }
}
