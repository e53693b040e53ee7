/*
 * Chooses the command object for an id in a fixed order of tests. Ids on the refused list and
 * every id in a secure script become a disabled command. After that the named ids get their own
 * classes and the scene colours share one class, told apart by the id it is given. An id that
 * matches nothing yields an empty command, which differs from a disabled one: it lets the caller
 * look elsewhere.
 */
#include "OVScenePaneCommandFactory.h"

#include "OVDisabledCommand.h"
#include "OVInsertScenePaneNonSpeakingCharacterCommand.h"
#include "OVSPText.h"
#include "OVSceneColorCommand.h"
#include "OVScenePane.h"
#include "OVScenePaneClearCommand.h"
#include "OVScenePaneCopyCommand.h"
#include "OVScenePaneCutCommand.h"
#include "OVScenePaneFontCommand.h"
#include "OVScenePaneInsertNewSceneCommand.h"
#include "OVScenePanePasteCommand.h"
#include "OVScenePaneSelectAllCommand.h"

#include <algorithm>
#include <iterator>

namespace {

// Commands that act on the script's text and its formatting: they mean
// nothing in a scene view.
constexpr int kScenePaneRefusedCommands[] = {
    -10682372, -10682371, -10682370, -10682369, -9371654, -9371653, -9371652, -9371651, -9371650,
    -9371649,  402,       403,       404,       412,      413,      414,      415,      1101,
    1102,      1103,      1201,      1203,      1204,     1205,     1206,     1300,     1301,
    1302,      1304,      1306,      1308,      1313,     1400,     1401,     1405,     1406,
    1410,      1411,      1412,      1413,      1414,     1415,     1421,     1423,     1450,
    1500,      1501,      1503,      1903,      2000,     2001,     2003,     2101,     2200,
    2201,      2202,      2203,      2204,      2205,     2300,     2301,     2302,     2303,
    2400,      2402,      2403,      2500,      2501,     2502,     2503,     2504,     2505,
    2506,      2507,      2600,      2601,      2602,     2603,     2604,     2605,     2607,
    2615,      2616,      2617,      2618,      5012,     7501,     7502,     13121,    13122,
    13123,     13124,     13125,     13126,     13127,    13128,    13129,
};

} // namespace

OVScenePaneCommandFactory::~OVScenePaneCommandFactory() = default;

bool OVScenePaneCommandFactory::IsRefused(int commandId)
{
    // A plain linear search, so the table needs no particular order when an id is added.
    return std::find(std::begin(kScenePaneRefusedCommands), std::end(kScenePaneRefusedCommands),
                     commandId) != std::end(kScenePaneRefusedCommands);
}

OVCommand OVScenePaneCommandFactory::CreateCommand(int commandId, OVScenePane& pane)
{
    // This comes first, so an id in the table stays disabled even if a case below names it.
    if (IsRefused(commandId))
        return OVCommand(new OVDisabledCommand);
    const OVSPText* text = pane.GetScriptText();
    // A pane without script text passes this test, so the commands made below have to cope with a
    // missing script themselves.
    if (text != nullptr && text->IsSecure())
        return OVCommand(new OVDisabledCommand);
    switch (commandId) {
    case kCut:
        return OVCommand(new OVScenePaneCutCommand(pane));
    case kCopy:
        return OVCommand(new OVScenePaneCopyCommand(pane));
    case kPaste:
        return OVCommand(new OVScenePanePasteCommand(pane));
    case kClear:
        return OVCommand(new OVScenePaneClearCommand(pane));
    case kFont:
        return OVCommand(new OVScenePaneFontCommand(pane));
    case kInsertNewScene:
        return OVCommand(new OVScenePaneInsertNewSceneCommand(pane));
    case kSelectAll:
        return OVCommand(new OVScenePaneSelectAllCommand(pane));
    case kInsertNonSpeakingCharacter:
        return OVCommand(new OVInsertScenePaneNonSpeakingCharacterCommand(pane.GetScript(), pane));
    default:
        break;
    }
    // Both ends are included: 1424 through 1431 share this class, and 1424 is the id that its
    // ColorIndexOf turns into 0.
    if (commandId >= kFirstSceneColor && commandId <= kLastSceneColor)
        return OVCommand(new OVSceneColorCommand(pane, commandId));
    return OVCommand();
}
