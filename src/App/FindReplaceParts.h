#pragma once

// The Find/Replace window of the proofing tools joined to the application
// shell and the views, which cannot see it: the shell makes it at start-up
// and runs Find Next and Use Selection for Find on it, the page placard and
// the scene button show its Go To kinds, and the Go To page's paragraph
// finder searches with the front text's searcher.
void InstallFindReplaceParts();
void RemoveFindReplaceParts();
