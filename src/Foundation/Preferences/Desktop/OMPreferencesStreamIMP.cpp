/*
 * Keeps the bytes of one preference in a memory buffer, on which reads, writes, moves and resizes
 * work. The constructor fills the buffer through Load and the destructor hands it back through
 * Save. Write sets the flag without which Save stores nothing.
 */
#include "OMPreferencesStreamIMP.h"

#include "OMCBundle.h"
#include "OMPreference.h"

#include <QByteArray>
#include <QVariant>

#include <new>

namespace {

constexpr std::int32_t kPreferencesBufferGrowthStep = 256;

std::string GetDomain()
{
    // The same domain as OMPreferencesFactory gives, so both reach the same values.
    return OMCBundle().GetIdentifierString();
}

} // namespace

OMPreferencesStreamIMP::OMPreferencesStreamIMP(const std::string& key)
    : mBuffer(0, kPreferencesBufferGrowthStep), mKey(key), mIsDirty(false)
{
    Load();
}

OMPreferencesStreamIMP::~OMPreferencesStreamIMP()
{
    Save();
}

std::int32_t OMPreferencesStreamIMP::GetPosition() const
{
    return mBuffer.GetPosition();
}

void OMPreferencesStreamIMP::SetPosition(std::int32_t position)
{
    mBuffer.SetPosition(position);
}

std::int32_t OMPreferencesStreamIMP::GetSize() const
{
    return mBuffer.GetLength();
}

void OMPreferencesStreamIMP::SetSize(std::int32_t size)
{
    mBuffer.SetLength(size);
}

void OMPreferencesStreamIMP::Read(void* destination, std::int32_t length)
{
    mBuffer.Read(destination, length);
}

void OMPreferencesStreamIMP::Write(const void* source, std::int32_t length)
{
    mBuffer.Write(source, length);
    mIsDirty = true;
}

void OMPreferencesStreamIMP::Load()
{
    const QVariant stored = OMPreference::ReadValue(GetDomain(), mKey);
    if (stored.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = stored.toByteArray();
        // Goes to the buffer directly, since loading is not a change to store.
        mBuffer.Write(bytes.constData(), static_cast<std::int32_t>(bytes.size()));
        // Back to the start, so that the caller's first read begins at the first stored byte.
        mBuffer.SetPosition(0);
    }
    mIsDirty = false;
}

void OMPreferencesStreamIMP::Save()
{
    if (!mIsDirty)
        return;
    mIsDirty = false;
    // Runs from the destructor: a value that cannot be made is not stored.
    try {
        // The caller may have left the position anywhere, and the whole buffer is to be copied.
        mBuffer.SetPosition(0);
        QByteArray bytes(static_cast<qsizetype>(mBuffer.GetLength()), '\0');
        mBuffer.Read(bytes.data(), mBuffer.GetLength());
        OMPreference::WriteValue(GetDomain(), mKey, bytes);
    } catch (const std::bad_alloc&) {
    }
}
