/*
 * Keeps the application's session controller, made lazily, and answers from it whether a session
 * runs and on which document. The byte-order pair below is static and needs no factory.
 */
#include "OVCollabControllerFactory.h"

#include "OVCollabChatDialog.h"
#include "OVCollabController.h"
#include "OVNetworkSocketImp.h"

#include <cstring>

OVCollabControllerFactory::OVCollabControllerFactory() = default;

OVCollabControllerFactory::~OVCollabControllerFactory() = default;

OVCollabControllerFactory* OVCollabControllerFactory::Get()
{
    return dynamic_cast<OVCollabControllerFactory*>(OVCollabFactory::Get());
}

OVCollabController& OVCollabControllerFactory::GetController()
{
    if (!mController)
        mController = std::make_unique<OVCollabController>();
    return *mController;
}

std::string OVCollabControllerFactory::GetProtocolVersion() const
{
    return "9.0.9";
}

bool OVCollabControllerFactory::IsCollaborating(const OVDocument* document) const
{
    // Tests mController rather than calling GetController, so that asking never makes a controller
    // as a side effect.
    return mController && mController->IsActive() && mController->IsSessionDocument(document);
}

bool OVCollabControllerFactory::IsSessionRunning() const
{
    return mController && mController->IsActive();
}

std::uint32_t OVCollabControllerFactory::HostToNetwork32(std::uint32_t value)
{
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
        static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    // The value whose bytes in memory are the big-endian ones.
    std::uint32_t wire = 0;
    // Copying the bytes makes the result right on either kind of machine: 0x01020304 is stored as
    // 01 02 03 04, which a little-endian machine reads back as 0x04030201.
    std::memcpy(&wire, bytes, sizeof wire);
    return wire;
}

std::uint32_t OVCollabControllerFactory::NetworkToHost32(std::uint32_t value)
{
    unsigned char bytes[4];
    std::memcpy(bytes, &value, sizeof bytes);
    // Each byte is widened to 32 unsigned bits before its shift; promoted to int instead, a first
    // byte of 0x80 or more would be shifted into the sign bit.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}
