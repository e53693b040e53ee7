#pragma once

// Into the script document's hand-offs: a file that is no data stream of
// today's versions is tried as a version-4 script.
void InstallFourFileReader();
void RemoveFourFileReader();
