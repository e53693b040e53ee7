#pragma once

// Platform objects that the cross-platform code carries but never looks into.
// The desktop layer puts its own pointers in them: a window and a view are
// QWidget*, a drawing context is QPainter*.
using OVNativeWindow = void*;
using OVNativeView = void*;
using OVNativeContext = void*;
