#pragma once

// The online project client: its requests' workers, the main-thread
// notifier, the sign-in dialog and File > Sign In/Sign Out.
void InstallCollaborationParts();
// Ends the requests under way before what they call back goes.
void RemoveCollaborationParts();
