/*
 * Exercises the header and footer sheet as a window: field buttons, undo, tabs, options, the start
 * page and the title-page mode. The fixture holds one script document, and the tests open the
 * sheet on it, or on a blank text document where page numbers are pushed to the ends of an int.
 * Edits go into the sheet's own copies of the header and footer; OK carries them to the text's
 * header manager and Cancel drops them. The tests therefore look at the copy while the sheet is up
 * and at the manager after it closes.
 */
#include "OMHeaderFooterViewController.h"
#include "OMHeaderSheet.h"
#include "OMHeaderSheetDialogController.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OVColor.h"
#include "OVHeaderMgr.h"
#include "OVMultiPageText.h"
#include "OVSPDocument.h"
#include "PageSetupTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>

class HeaderFooterSheetTest : public PageSetupTest
{
protected:
    HeaderFooterSheetTest()
        : mHost(NewScript()), mDocument(*Script(mHost).GetQuireDocument()),
          mText(*mDocument.GetMultiPageText())
    {
        mDocument.SetDirty(false);
    }

    OMHeaderSheetDialogController* Open(bool titlePage = false)
    {
        return OMHeaderSheet::Open(mHost.GetWindowWidget(), &mDocument, &mText, titlePage);
    }

    // The assertion returns from this helper alone: a missing button records a fatal failure
    // without a null dereference, and the calling test goes on to its next statement. Such
    // assertions need a function returning void.
    static void Click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        button->click();
    }

    static OVQuireText& HeaderCopy(OMHeaderSheetDialogController& sheet)
    {
        return *sheet.GetDialog().GetHeaderCopy();
    }

    OVHeaderMgr& Manager() { return mText.GetHeaderMgr(); }

    // The text with each header field as its kind in brackets.
    static std::string Entered(const OVQuireText& text)
    {
        std::string entered;
        // Handle of the field the last offset belonged to. Where a field covers several offsets
        // with the same handle, it adds its bracket only at the first; two different fields side
        // by side have different handles and add one each.
        const void* previous = nullptr;
        for (std::int32_t offset = 0; offset < text.GetTextLength(); ++offset) {
            const OVEmbeddedRef ref = text.GetEmbeddedRefAt(OVTextPosition(offset));
            if (ref.GetType() == OVEmbeddedRef::kHeaderField && ref.GetHandle()) {
                if (static_cast<const void*>(ref.GetHandle()) != previous)
                    entered += "[" +
                               std::to_string(OVEmbeddedHeaderObject(ref.GetHandle()).GetKind()) +
                               "]";
                previous = ref.GetHandle();
                continue;
            }
            previous = nullptr;
            entered += text.GetText(OVRangeSpec(offset, offset + 1), false, false);
        }
        return entered;
    }

    // The order of these three matters: members are initialised as declared, the document is
    // reached through the host and the text through the document.
    OMNSDocument& mHost;
    OVSPDocument& mDocument;
    OVMultiPageText& mText;
};

TEST_F(HeaderFooterSheetTest, FieldButtonsInsertTheirKindsEachAsOneUndoStep)
{
    OMHeaderSheetDialogController* sheet = Open();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    ASSERT_EQ(sheet->GetTabView()->count(), 3);
    EXPECT_EQ(sheet->GetTabView()->tabText(0), "Header");
    EXPECT_EQ(sheet->GetTabView()->tabText(1), "Footer");
    EXPECT_EQ(sheet->GetTabView()->tabText(2), "Options");
    OVQuireText& header = HeaderCopy(*sheet);
    // The default header: the page field and ".".
    EXPECT_EQ(FieldKinds(header), std::vector<int>{kHeaderFieldPage});

    const struct
    {
        const char* button;
        int kind;
    } buttons[] = {{"Page", 1},
                   {"Date", 2},
                   {"Scene", 3},
                   {"Label", 4},
                   {"Active Revision", 5},
                   {"Collated Revisions", 6},
                   {"File Name", 7}};
    OMHeaderFooterViewController& controller = *sheet->GetHeaderController();
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.button);
        // With the caret at the start the new field becomes kinds[0] and the default page field
        // moves to second place. For "Page" both are kind 1, so there the count of 2 is what shows
        // the insertion.
        header.SetSelectionRange(OVRangeSpec(0, 0), false);
        const int steps = sheet->GetDialog().GetUndoCount();
        Click(controller.GetFieldButton(button.button));
        const std::vector<int> kinds = FieldKinds(header);
        ASSERT_EQ(kinds.size(), 2u);
        EXPECT_EQ(kinds[0], button.kind);
        EXPECT_EQ(sheet->GetDialog().GetUndoCount(), steps + 1);
        // Undo takes the field out again.
        QApplication::setActiveWindow(sheet);
        // The undo goes through the view's keyboard, as a user would do it. Each round depends on
        // it: a field left behind would make three kinds in the next one.
        QTest::keyClick(controller.GetTextController()->GetQuireTextView(), Qt::Key_Z,
                        Qt::ControlModifier);
        EXPECT_EQ(FieldKinds(header), std::vector<int>{kHeaderFieldPage});
    }
    // Fields are in the manager only after OK.
    EXPECT_EQ(FieldKinds(Manager().GetHeader()), std::vector<int>{kHeaderFieldPage});
}

// Undo covers one tab at a time: the history built in the header is dropped on the way to the
// footer, and the footer's on the way back.
TEST_F(HeaderFooterSheetTest, SwitchingBetweenHeaderAndFooterLeavesNothingToUndo)
{
    OMHeaderSheetDialogController* sheet = Open();
    ASSERT_NE(sheet, nullptr);
    Click(sheet->GetHeaderController()->GetFieldButton("Date"));
    EXPECT_TRUE(sheet->GetDialog().CanUndo());
    sheet->GetTabView()->setCurrentIndex(1);
    EXPECT_FALSE(sheet->GetDialog().CanUndo());
    Click(sheet->GetFooterController()->GetFieldButton("Scene"));
    EXPECT_EQ(FieldKinds(*sheet->GetDialog().GetFooterCopy()), std::vector<int>{kHeaderFieldScene});
    sheet->GetTabView()->setCurrentIndex(0);
    EXPECT_FALSE(sheet->GetDialog().CanUndo());
}

// Each first-page box is enabled only while its show box is on. The clicks toggle the header off,
// the footer on and the header on again, and the enabled state has to follow without OK.
TEST_F(HeaderFooterSheetTest, FirstPageBoxesFollowTheirShowBoxesAtOnce)
{
    OMHeaderSheetDialogController* sheet = Open();
    ASSERT_NE(sheet, nullptr);
    sheet->GetTabView()->setCurrentIndex(2);
    // A new document: header shown, footer not.
    EXPECT_TRUE(sheet->GetShowHeader()->isChecked());
    EXPECT_TRUE(sheet->GetShowHeaderFirstPage()->isEnabled());
    EXPECT_FALSE(sheet->GetShowFooter()->isChecked());
    EXPECT_FALSE(sheet->GetShowFooterFirstPage()->isEnabled());
    EXPECT_EQ(sheet->GetStartPage()->text(), "1");
    Click(sheet->GetShowHeader());
    EXPECT_FALSE(sheet->GetShowHeaderFirstPage()->isEnabled());
    Click(sheet->GetShowFooter());
    EXPECT_TRUE(sheet->GetShowFooterFirstPage()->isEnabled());
    Click(sheet->GetShowHeader());
    EXPECT_TRUE(sheet->GetShowHeaderFirstPage()->isEnabled());
}

// OK stores the number shown less one, so "12" gives 11 and "-3" gives -4, while an empty field
// counts as 0 and gives -1. Typing is checked key by key, so "3a" keeps its 3; a paste is taken or
// refused whole, so "12 x" leaves nothing. Spaces round a number are kept in the field and ignored
// in the value.
TEST_F(HeaderFooterSheetTest, TheStartPageTakesOnlyWholeIntegers)
{
    const struct
    {
        const char* typed;
        bool paste;
        const char* shown;
        int offset;
    } cases[] = {
        {"12", false, "12", 11}, {"abc", false, "", -1}, {"+-", false, "", -1},
        {"3a", false, "3", 2},   {"12 x", true, "", -1}, {"-3", true, "-3", -4},
        {" 7 ", true, " 7 ", 6}, {"", false, "", -1},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.typed);
        // Every case starts from offset 0, so the result of the case before cannot pass for this
        // one's.
        Manager().SetFirstPageNumber(0);
        OMHeaderSheetDialogController* sheet = Open();
        ASSERT_NE(sheet, nullptr);
        sheet->GetTabView()->setCurrentIndex(2);
        QLineEdit* field = sheet->GetStartPage();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        if (item.paste) {
            QApplication::clipboard()->setText(item.typed);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(field, item.typed);
        }
        EXPECT_EQ(field->text().toStdString(), item.shown);
        Click(sheet->GetOkButton());
        Settle();
        EXPECT_EQ(Manager().GetFirstPageNumber(), item.offset);
    }
}

// Cancel runs first because it must leave everything as it was, and the OK round relies on that:
// the counts of two header fields and one footer field hold only if the first round wrote nothing.
TEST_F(HeaderFooterSheetTest, OkWritesTextsAndOptionsAndCancelWritesNothing)
{
    Manager().SetFirstPageNumber(4);
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        OMHeaderSheetDialogController* sheet = Open();
        ASSERT_NE(sheet, nullptr);
        Click(sheet->GetHeaderController()->GetFieldButton("Scene"));
        // Invisibles and a red background are set on the copy alone, to show after the loop that
        // OK does not carry them into the manager.
        HeaderCopy(*sheet).SetShowInvisibles(true);
        HeaderCopy(*sheet).SetBackgroundColor(OVColor{65535, 0, 0});
        sheet->GetTabView()->setCurrentIndex(1);
        Click(sheet->GetFooterController()->GetFieldButton("Date"));
        sheet->GetTabView()->setCurrentIndex(2);
        Click(sheet->GetShowFooter());
        sheet->GetStartPage()->setText("9");
        Click(ok ? sheet->GetOkButton() : sheet->GetCancelButton());
        Settle();
        EXPECT_EQ(mDocument.IsDirty(), ok);
        EXPECT_EQ(Manager().DrawsFooter(), ok);
        EXPECT_EQ(Manager().GetFirstPageNumber(), ok ? 8 : 4);
        EXPECT_EQ(FieldKinds(Manager().GetFooter()),
                  ok ? std::vector<int>{kHeaderFieldDate} : std::vector<int>{});
        EXPECT_EQ(FieldKinds(Manager().GetHeader()).size(), ok ? 2u : 1u);
    }
    // The copies go in white, without invisibles, the caret at the start.
    EXPECT_FALSE(Manager().GetHeader().IsShowingInvisibles());
    EXPECT_EQ(Manager().GetHeader().GetBackgroundColor(), OVColor::White());
    EXPECT_EQ(Manager().GetHeader().GetSelection().mStart, 0);
    EXPECT_EQ(Manager().GetHeader().GetSelection().mEnd, 0);
    EXPECT_EQ(Manager().GetMeasuredHeaderHeight(), -1);
}

// The start page field is hidden in this mode, so OK has to leave the stored offset 6 as it is.
TEST_F(HeaderFooterSheetTest, TitlePageModeOffersPageDateAndFileNameAndKeepsTheStartPage)
{
    Manager().SetFirstPageNumber(6);
    OMHeaderSheetDialogController* sheet = Open(true);
    ASSERT_NE(sheet, nullptr);
    OMHeaderFooterViewController& header = *sheet->GetHeaderController();
    for (const char* shown : {"Page", "Date", "File Name"})
        EXPECT_TRUE(header.GetFieldButton(shown)->isVisibleTo(sheet)) << shown;
    for (const char* hidden : {"Scene", "Label", "Active Revision", "Collated Revisions"})
        EXPECT_FALSE(header.GetFieldButton(hidden)->isVisibleTo(sheet)) << hidden;
    EXPECT_FALSE(sheet->GetStartPage()->isVisibleTo(sheet));
    EXPECT_FALSE(sheet->GetStartPageLabel()->isVisibleTo(sheet));
    Click(header.GetFieldButton("File Name"));
    Click(sheet->GetOkButton());
    Settle();
    EXPECT_EQ(Manager().GetFirstPageNumber(), 6);
    EXPECT_EQ(FieldKinds(Manager().GetHeader()).front(), kHeaderFieldFileName);
}

TEST_F(HeaderFooterSheetTest, WhileUpTheSheetStopsTheDocumentsFileCommands)
{
    OMHeaderSheetDialogController* sheet = Open();
    ASSERT_NE(sheet, nullptr);
    for (const char* action :
         {"saveDocument:", "saveDocumentAs:", "backup:", "revertDocumentToSaved:",
          "saveDocumentTo:", "saveAsPDF:", "printDocument:", "printPreviewDialogue:"}) {
        SCOPED_TRACE(action);
        QAction item;
        item.setData(1);
        SetMenuItemAction(item, action);
        // Both ways are tried: the item has to be turned down by validation, and performing it
        // directly has to be refused as well.
        EXPECT_FALSE(ValidateMenuItem(item, sheet));
        EXPECT_FALSE(PerformMenuItem(item, sheet));
    }
    EXPECT_EQ(mPrintPanels, 0);
    EXPECT_FALSE(mDocument.IsDirty());
}

// A null document gives a null result, and the search of the host's window makes sure that no
// sheet was put up all the same.
TEST_F(HeaderFooterSheetTest, WithoutADocumentNothingOpens)
{
    EXPECT_EQ(OMHeaderSheet::Open(mHost.GetWindowWidget(), nullptr, &mText, false), nullptr);
    EXPECT_EQ(FindSheet<OMHeaderSheetDialogController>(mHost), nullptr);
}

TEST_F(HeaderFooterSheetTest, StartPagesBeyondAnIntAreHeldAtItsEnds)
{
    OMNSDocument* textHost = OMNSDocument::DocumentWithBlankTextDoc(false);
    ASSERT_NE(textHost, nullptr);
    auto& document = dynamic_cast<OVQuireDocument&>(*textHost->GetOMDocument()->GetDocument());
    OVMultiPageText& text = *document.GetMultiPageText();
    // The offset is the typed page less one, held within an int: 2147483648 gives exactly INT_MAX
    // and -2147483647 exactly INT_MIN, while the longer numbers are cut to the nearer end. The
    // label at index 1 is offset + 2, so INT_MIN gives -2147483646 and INT_MAX stays at
    // 2147483647.
    const struct
    {
        const char* typed;
        int offset;
        const char* secondPage;
    } cases[] = {
        {"2147483648", INT_MAX, "2147483647"},
        {"99999999999", INT_MAX, "2147483647"},
        {"-2147483647", INT_MIN, "-2147483646"},
        {"-99999999999", INT_MIN, "-2147483646"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.typed);
        OMHeaderSheetDialogController* sheet =
            OMHeaderSheet::Open(textHost->GetWindowWidget(), &document, &text, false);
        ASSERT_NE(sheet, nullptr);
        sheet->GetStartPage()->setText(item.typed);
        Click(sheet->GetOkButton());
        Settle();
        EXPECT_EQ(text.GetHeaderMgr().GetFirstPageNumber(), item.offset);
        // The page labels count on from there without overflowing.
        EXPECT_EQ(text.GetPageLabelForIndex(1, false), item.secondPage);
        // The lookup runs the other way, label less one less offset. For INT_MAX that is 4 -
        // 2147483647 = -2147483643, or INT_MIN + 5; for INT_MIN it is 4 + 2147483648, which is
        // past the top and held at INT_MAX.
        EXPECT_EQ(text.GetPageFromLabel("5"), item.offset == INT_MAX ? INT_MIN + 5 : INT_MAX);
    }
    // In title-page mode the offset goes back as it was, even at the end.
    OMHeaderSheetDialogController* title =
        OMHeaderSheet::Open(textHost->GetWindowWidget(), &document, &text, true);
    ASSERT_NE(title, nullptr);
    Click(title->GetOkButton());
    Settle();
    EXPECT_EQ(text.GetHeaderMgr().GetFirstPageNumber(), INT_MIN);
}

// Words typed and fields clicked in turn in the sheet's header stand in the
// order they were entered: the caret goes on after each field, and typing
// there puts in the letters alone.
TEST_F(HeaderFooterSheetTest, TypedWordsAndClickedFieldsStayInTheOrderEntered)
{
    OMHeaderSheetDialogController* sheet = Open();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(ShowActive(*sheet));
    OMHeaderFooterViewController& controller = *sheet->GetHeaderController();
    OMQuireTextView* view = controller.GetTextController()->GetQuireTextView();
    ASSERT_NE(view, nullptr);
    OVQuireText& header = HeaderCopy(*sheet);
    // The default header's text goes first, as a writer clears it.
    view->setFocus();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    for (std::int32_t left = header.GetTextLength(); left > 0; --left)
        QTest::keyClick(view, Qt::Key_Backspace);
    ASSERT_EQ(header.GetTextLength(), 0);

    QTest::keyClicks(view, "Printed ");
    Click(controller.GetFieldButton("Date"));
    QTest::keyClicks(view, " from ");
    Click(controller.GetFieldButton("File Name"));
    QTest::keyClicks(view, ".");
    EXPECT_EQ(Entered(header), "Printed [2] from [7].");
    EXPECT_EQ(FieldKinds(header), (std::vector<int>{kHeaderFieldDate, kHeaderFieldFileName}));
    // Before text, too.
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    Click(controller.GetFieldButton("Page"));
    QTest::keyClicks(view, "#");
    // The "#" has to land between the field and the old text, as ordinary text: had it gone in
    // before the field or become part of it, the string would differ.
    EXPECT_EQ(Entered(header), "[1]#Printed [2] from [7].");

    Click(sheet->GetOkButton());
    Settle();
    EXPECT_EQ(Entered(Manager().GetHeader()), "[1]#Printed [2] from [7].");
}
