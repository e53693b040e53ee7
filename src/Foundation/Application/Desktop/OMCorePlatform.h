#pragma once

// Installs the platform's implementations of the core's process-wide
// services, in the order in which they depend on each other.
class OMCorePlatform
{
public:
    static void Install();
    // Deletes the installed services, in the reverse order.
    static void Remove();
};
