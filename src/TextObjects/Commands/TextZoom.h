#pragma once

// The text views' nine zoom steps, as percent, as the text's internal scale
// (1000 is actual size) and as the zoom command that picks each. A saved
// document stores the percent; the text keeps the scale.

// The step a scale falls on: 75, 90, 100, 125, 150, 175, 200, 250 or 300.
int ScaleToPercent(int scale);
// The scale of the step nearest the percent; anything from 264 up is 300 %.
int PercentToScale(int percent);
// The scale a zoom command sets; 0 for an id that is no zoom command.
int ZoomCommandToScale(int commandID);
