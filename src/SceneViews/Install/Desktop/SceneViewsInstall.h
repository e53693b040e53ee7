#pragma once

// The scene views join the script window: the split view's factory makes
// index-card panes through the maker installed here.
void InstallSceneViews();
void RemoveSceneViews();
