/*
 * Checks that an object attached to a window keeps context menus off its text fields, those
 * already there and those that arrive later. Each check sends a widget the event a right click
 * causes and looks for an open popup. The first test does this without the object, to prove that a
 * menu would be noticed. The object is a child of the window and is deleted with it.
 */
#include "OMNoContextMenuFields.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sends a right click's context-menu request to the widget and answers
// whether a menu popped up; closes any that did.
bool ShowsContextMenu(QWidget* widget)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            widget->mapToGlobal(QPoint(2, 2)));
    // sendEvent delivers the event before it returns, so a menu opened in answer to it is already
    // the active popup on the next line.
    QApplication::sendEvent(widget, &event);
    QWidget* popup = QApplication::activePopupWidget();
    const bool shown = popup != nullptr;
    // Repeats because closing one popup can uncover another, and one left open would be counted by
    // the next check.
    while ((popup = QApplication::activePopupWidget()) != nullptr)
        popup->close();
    return shown;
}

// Where the right click lands: a text edit takes it on its viewport.
QWidget* ClickTarget(QWidget* field)
{
    // QTextEdit and QPlainTextEdit are both scroll areas, whose mouse and menu events arrive at
    // the viewport child.
    if (auto* text = qobject_cast<QAbstractScrollArea*>(field))
        return text->viewport();
    return field;
}

class OMNoContextMenuFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mWindow = std::make_unique<QWidget>();
        mLayout = new QVBoxLayout(mWindow.get());
        mLine = new QLineEdit(mWindow.get());
        mLayout->addWidget(mLine);
    }

    std::unique_ptr<QWidget> mWindow;
    QVBoxLayout* mLayout = nullptr;
    QLineEdit* mLine = nullptr;
};

TEST_F(OMNoContextMenuFieldsTest, AFieldOfAnOrdinaryWindowHasAMenu)
{
    // Shows that the check below can see a menu at all.
    mWindow->show();
    EXPECT_TRUE(ShowsContextMenu(mLine));
}

TEST_F(OMNoContextMenuFieldsTest, FieldsPresentAndAddedLaterShowNoMenu)
{
    auto* box = new QGroupBox(mWindow.get());
    auto* boxLayout = new QVBoxLayout(box);
    auto* text = new QTextEdit(box);
    boxLayout->addWidget(text);
    mLayout->addWidget(box);

    // Attached while mLine and text are in place, so these two can't be caught by watching for new
    // children. The window owns the object, so no pointer is kept.
    new OMNoContextMenuFields(mWindow.get());

    // Added afterwards: directly, nested, and moved in from elsewhere.
    auto* later = new QLineEdit(mWindow.get());
    mLayout->addWidget(later);
    auto* nested = new QPlainTextEdit(box);
    boxLayout->addWidget(nested);
    auto* moved = new QLineEdit;
    // Created without a parent, so the field enters the window through setParent and not through
    // its constructor.
    moved->setParent(box);
    boxLayout->addWidget(moved);
    auto* button = new QPushButton(QStringLiteral("OK"), mWindow.get());
    mLayout->addWidget(button);

    mWindow->show();
    for (QWidget* field :
         {static_cast<QWidget*>(mLine), static_cast<QWidget*>(text), static_cast<QWidget*>(later),
          static_cast<QWidget*>(nested), static_cast<QWidget*>(moved)}) {
        EXPECT_EQ(field->contextMenuPolicy(), Qt::PreventContextMenu)
            << field->metaObject()->className();
        // The policy alone could be right while a menu still opens through the viewport, so the
        // click is tried too.
        EXPECT_FALSE(ShowsContextMenu(ClickTarget(field))) << field->metaObject()->className();
    }
    // Other widgets keep what they had.
    EXPECT_EQ(button->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST_F(OMNoContextMenuFieldsTest, TheWindowsOwnMenuDoesNotShowOverAField)
{
    int windowMenus = 0;
    // With this policy Qt emits a signal in place of opening a menu, so a request that travels up
    // from the field shows in the count.
    mWindow->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(mWindow.get(), &QWidget::customContextMenuRequested,
                     [&windowMenus] { ++windowMenus; });
    new OMNoContextMenuFields(mWindow.get());
    mWindow->show();
    EXPECT_FALSE(ShowsContextMenu(mLine));
    // Qt::NoContextMenu on the field would pass the request on to its parent and make this 1;
    // PreventContextMenu stops it at the field.
    EXPECT_EQ(windowMenus, 0);
}

TEST_F(OMNoContextMenuFieldsTest, GoesWithItsWindow)
{
    QPointer<OMNoContextMenuFields> fields = new OMNoContextMenuFields(mWindow.get());
    mWindow.reset();
    EXPECT_TRUE(fields.isNull());
}

} // namespace
