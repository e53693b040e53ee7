#pragma once

// A process-wide count of the autosave passes under way. The autosave
// manager wraps each pass in a Begin/End pair, so that a pass started while
// another waits (on a question to the user) does not run: the first Begin
// suspends the application's autosave manager, and the End that brings the
// count back to 0 lets it run again.

void BeginAutoSaveActivity();
// Without a matching begin the count stays at 0.
void EndAutoSaveActivity();
int GetAutoSaveActivityCount();
