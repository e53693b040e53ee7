#pragma once

#include <functional>

// What the start-up leaves until the writer sees the first window: each
// action runs once, from the event loop, after the first paint of a
// document window, in the order given. Nothing runs without an application;
// an action given after that paint runs from the event loop at once.
class OMFirstDocumentPaint
{
public:
    static void Then(std::function<void()> action);
};
