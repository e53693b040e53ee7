/*
 * Turns a navigation key and its modifiers into a newly allocated handler for the pane. Each
 * Create method reads the word-navigation preference at the time of the key, so a changed setting
 * applies from the next key on. The modifier tests run from the most specific combination to the
 * least, and the first match returns, so their order decides the result. Arrow keys without
 * command or option go to the engine's own caret movement, while Home, End and the page keys get a
 * navigator, a selection extender or a scroller. Nothing here keeps or deletes the handler it
 * returns.
 */
#include "OMNavigationKeyHandlerFactory.h"

#include "OMDocScroller.h"
#include "OVCorePreferenceKeys.h"
#include "OVDocEndNavigator.h"
#include "OVDocEndSelectionExtender.h"
#include "OVDocStartNavigator.h"
#include "OVDocStartSelectionExtender.h"
#include "OVEndOfLineSelectionExtender.h"
#include "OVKeyEvent.h"
#include "OVLineEndNavigator.h"
#include "OVLineStartNavigator.h"
#include "OVNextPageNavigator.h"
#include "OVNextPageSelectionExtender.h"
#include "OVNextParagraphEndNavigator.h"
#include "OVNextParagraphEndSelectionExtender.h"
#include "OVNextParagraphNavigator.h"
#include "OVNextParagraphSelectionExtender.h"
#include "OVNextWordEndNavigator.h"
#include "OVNextWordEndSelectionExtender.h"
#include "OVNextWordStartNavigator.h"
#include "OVNextWordStartSelectionExtender.h"
#include "OVNullNavigator.h"
#include "OVPreference.h"
#include "OVPreviousPageNavigator.h"
#include "OVPreviousPageSelectionExtender.h"
#include "OVPreviousParagraphNavigator.h"
#include "OVPreviousParagraphSelectionExtender.h"
#include "OVPreviousWordNavigator.h"
#include "OVPreviousWordSelectionExtender.h"
#include "OVStartOfLineSelectionExtender.h"
#include "OVTextCharacterKeyHandler.h"

namespace {

// A key the engine moves the caret for: it goes through the text's own key
// entry, which hands it to the engine as one keystroke at the selection and
// also reports the move (selection notifications, Scribefill's hooks).
OVKeyHandler* EngineKeyHandler(const OVKeyEvent& event, OVTextPane* pane)
{
    return new OVTextCharacterKeyHandler(event, pane);
}

} // namespace

OMNavigationKeyHandlerFactory::~OMNavigationKeyHandlerFactory() = default;

bool OMNavigationKeyHandlerFactory::MimicsWordNavigation()
{
    // The default is put in first, so it stands if GetBool leaves the variable unwritten.
    bool mimic = kNavigationKeysMimicWordDefault;
    OVPreference().GetBool(kNavigationKeysMimicWordPrefKey, mimic);
    return mimic;
}

OVKeyHandler* OMNavigationKeyHandlerFactory::CreateRightArrowHandler(const OVKeyEvent& event,
                                                                     OVTextPane* pane)
{
    const bool shift = event.IsShiftDown();
    const bool command = event.IsCommandDown();
    const bool option = event.IsOptionDown();
    if (MimicsWordNavigation()) {
        // In this mode command and option mean the same thing. Shift alone matches neither test
        // and falls through to the engine, which gets the whole event.
        if (shift && (command || option))
            return new OVNextWordStartSelectionExtender(pane);
        if (command || option)
            return new OVNextWordStartNavigator(pane);
        return EngineKeyHandler(event, pane);
    }
    // Here the two modifiers differ: command works on the line, option on the word. Command is
    // tested first at both levels, so holding both acts as command. Option stops at the end of the
    // next word, whereas the mode above goes to the start of the next one.
    if (shift && command)
        return new OVEndOfLineSelectionExtender(pane, event);
    if (shift && option)
        return new OVNextWordEndSelectionExtender(pane);
    if (command)
        return new OVLineEndNavigator(pane);
    if (option)
        return new OVNextWordEndNavigator(pane);
    return EngineKeyHandler(event, pane);
}

OVKeyHandler* OMNavigationKeyHandlerFactory::CreateLeftArrowHandler(const OVKeyEvent& event,
                                                                    OVTextPane* pane)
{
    const bool shift = event.IsShiftDown();
    const bool command = event.IsCommandDown();
    const bool option = event.IsOptionDown();
    if (MimicsWordNavigation()) {
        if (shift && (command || option))
            return new OVPreviousWordSelectionExtender(pane);
        if (command || option)
            return new OVPreviousWordNavigator(pane);
        return EngineKeyHandler(event, pane);
    }
    // Only command differs from the mode above, going to the line's start; option picks the same
    // previous-word handlers in both modes.
    if (shift && command)
        return new OVStartOfLineSelectionExtender(pane, event);
    if (shift && option)
        return new OVPreviousWordSelectionExtender(pane);
    if (command)
        return new OVLineStartNavigator(pane);
    if (option)
        return new OVPreviousWordNavigator(pane);
    return EngineKeyHandler(event, pane);
}

OVKeyHandler* OMNavigationKeyHandlerFactory::CreateUpArrowHandler(const OVKeyEvent& event,
                                                                  OVTextPane* pane)
{
    const bool shift = event.IsShiftDown();
    const bool command = event.IsCommandDown();
    const bool option = event.IsOptionDown();
    if (MimicsWordNavigation()) {
        // Either modifier moves by paragraph in this mode.
        if (shift && (command || option))
            return new OVPreviousParagraphSelectionExtender(pane);
        if (command || option)
            return new OVPreviousParagraphNavigator(pane);
        return EngineKeyHandler(event, pane);
    }
    // Outside that mode command reaches for the start of the document, while option still moves by
    // paragraph.
    if (shift && command)
        return new OVDocStartSelectionExtender(pane);
    if (shift && option)
        return new OVPreviousParagraphSelectionExtender(pane);
    if (command)
        return new OVDocStartNavigator(pane);
    if (option)
        return new OVPreviousParagraphNavigator(pane);
    return EngineKeyHandler(event, pane);
}

OVKeyHandler* OMNavigationKeyHandlerFactory::CreateDownArrowHandler(const OVKeyEvent& event,
                                                                    OVTextPane* pane)
{
    const bool shift = event.IsShiftDown();
    const bool command = event.IsCommandDown();
    const bool option = event.IsOptionDown();
    // Unlike the up arrow, the preference changes only the command branches here. Option goes to
    // the next paragraph's end in both modes, so command and option are not interchangeable even
    // when mimicking: Command+Down uses the next-paragraph navigator, Option+Down the
    // paragraph-end one.
    const bool mimic = MimicsWordNavigation();
    if (shift && command)
        return mimic ? static_cast<OVKeyHandler*>(new OVNextParagraphSelectionExtender(pane))
                     : new OVDocEndSelectionExtender(pane);
    if (shift && option)
        return new OVNextParagraphEndSelectionExtender(pane);
    if (command)
        return mimic ? static_cast<OVKeyHandler*>(new OVNextParagraphNavigator(pane))
                     : new OVDocEndNavigator(pane);
    if (option)
        return new OVNextParagraphEndNavigator(pane);
    return EngineKeyHandler(event, pane);
}

OVKeyHandler* OMNavigationKeyHandlerFactory::CreateHomeHandler(const OVKeyEvent& event,
                                                               OVTextPane* pane)
{
    const bool shift = event.IsShiftDown();
    const bool command = event.IsCommandDown();
    if (MimicsWordNavigation()) {
        // Option is not read for this key. Shift extends the selection instead of moving, and
        // command widens the reach from the line to the document.
        if (shift && command)
            return new OVDocStartSelectionExtender(pane);
        if (shift)
            return new OVStartOfLineSelectionExtender(pane, event);
        if (command)
            return new OVDocStartNavigator(pane);
        return new OVLineStartNavigator(pane);
    }
    // Command is tested before shift, so Command+Shift+Home also gets the null navigator and
    // extends nothing.
    if (command)
        return new OVNullNavigator(pane);
    if (shift)
        return new OVDocStartSelectionExtender(pane);
    // Plain Home moves the view and not the caret in this mode, so the selection may end up out of
    // sight.
    return new OMDocScroller(pane, OMDocScroller::kToTop);
}

OVKeyHandler* OMNavigationKeyHandlerFactory::CreateEndHandler(const OVKeyEvent& event,
                                                              OVTextPane* pane)
{
    const bool shift = event.IsShiftDown();
    const bool command = event.IsCommandDown();
    if (MimicsWordNavigation()) {
        // The combined test must come before the single ones; otherwise Command+Shift+End would
        // stop at the end of the line.
        if (shift && command)
            return new OVDocEndSelectionExtender(pane);
        if (shift)
            return new OVEndOfLineSelectionExtender(pane, event);
        if (command)
            return new OVDocEndNavigator(pane);
        return new OVLineEndNavigator(pane);
    }
    // As with Home, command wins over shift here, leaving the document-end extension to shift
    // without command.
    if (command)
        return new OVNullNavigator(pane);
    if (shift)
        return new OVDocEndSelectionExtender(pane);
    return new OMDocScroller(pane, OMDocScroller::kToBottom);
}

OVKeyHandler* OMNavigationKeyHandlerFactory::CreatePageUpHandler(const OVKeyEvent& event,
                                                                 OVTextPane* pane)
{
    // Without mimicking, the modifiers are not looked at: Shift+Page Up scrolls like Page Up and
    // does not extend the selection.
    if (!MimicsWordNavigation())
        return new OMDocScroller(pane, OMDocScroller::kPageUp);
    if (event.IsShiftDown())
        return new OVPreviousPageSelectionExtender(pane);
    return new OVPreviousPageNavigator(pane);
}

OVKeyHandler* OMNavigationKeyHandlerFactory::CreatePageDownHandler(const OVKeyEvent& event,
                                                                   OVTextPane* pane)
{
    // The same split as for Page Up: scrolling alone in one mode, moving or extending by a page in
    // the other.
    if (!MimicsWordNavigation())
        return new OMDocScroller(pane, OMDocScroller::kPageDown);
    if (event.IsShiftDown())
        return new OVNextPageSelectionExtender(pane);
    return new OVNextPageNavigator(pane);
}
