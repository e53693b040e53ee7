/*
 * Forwards typed reads and writes to the platform store that the constructor gets from the
 * installed factory, which must therefore be in place before an OVPreference is made. No value is
 * kept here, so what happens on an absent key or a value of another kind is decided by the store
 * behind mImp.
 */
#include "OVPreference.h"

#include "OVAssert.h"
#include "OVPreferenceImp.h"
#include "OVPreferencesFactory.h"

OVPreference::OVPreference()
{
    OVPreferencesFactory* factory = OVPreferencesFactory::Instance();
    OV_ASSERT(factory != nullptr);
    // The factory gives up ownership here; the shared pointer then lets copies of this object use
    // the one store.
    mImp = factory->CreatePreference();
    OV_ASSERT(mImp != nullptr);
}

void OVPreference::GetDirectory(const std::string& key, OVDirectorySpec& value) const
{
    // The getters can be const although the store's are not, because a const shared pointer still
    // gives access to a non-const object.
    mImp->GetDirectory(key, value);
}

void OVPreference::GetFile(const std::string& key, OVFileSpec& value) const
{
    mImp->GetFile(key, value);
}

void OVPreference::GetBool(const std::string& key, bool& value) const
{
    mImp->GetBool(key, value);
}

void OVPreference::GetColor(const std::string& key, OVColor& value) const
{
    mImp->GetColor(key, value);
}

void OVPreference::GetRect(const std::string& key, OVGenericRect<int>& value) const
{
    mImp->GetRect(key, value);
}

void OVPreference::GetInt(const std::string& key, int& value) const
{
    mImp->GetInt(key, value);
}

void OVPreference::GetString(const std::string& key, std::string& value) const
{
    mImp->GetString(key, value);
}

void OVPreference::GetStringMap(const std::string& key,
                                std::map<std::string, std::string>& value) const
{
    mImp->GetStringMap(key, value);
}

bool OVPreference::HasKey(const std::string& key) const
{
    return mImp->HasKey(key);
}

void OVPreference::SetString(const std::string& key, const std::string& value)
{
    mImp->SetString(key, value);
}

void OVPreference::SetString(const std::string& key, const char* value)
{
    // The explicit std::string picks the other overload; passing the pointer on would make this
    // method call itself without end. The pointer must not be null.
    SetString(key, std::string(value));
}

void OVPreference::SetDirectory(const std::string& key, const OVDirectorySpec& value)
{
    mImp->SetDirectory(key, value);
}

void OVPreference::SetFile(const std::string& key, const OVFileSpec& value)
{
    mImp->SetFile(key, value);
}

void OVPreference::SetBool(const std::string& key, bool value)
{
    mImp->SetBool(key, value);
}

void OVPreference::SetColor(const std::string& key, const OVColor& value)
{
    mImp->SetColor(key, value);
}

void OVPreference::SetRect(const std::string& key, const OVGenericRect<int>& value)
{
    mImp->SetRect(key, value);
}

void OVPreference::SetInt(const std::string& key, int value)
{
    mImp->SetInt(key, value);
}

void OVPreference::SetStringMap(const std::string& key,
                                const std::map<std::string, std::string>& value)
{
    mImp->SetStringMap(key, value);
}

void OVPreference::GetWindowRect(const std::string& key, OVGenericRect<int>& value) const
{
    // Asks for the window form rather than GetRect, since a store may keep frames in a form of its
    // own. A key written with SetWindowRect should be read back with this method.
    mImp->GetWindowRect(key, value);
}

void OVPreference::SetWindowRect(const std::string& key, const OVGenericRect<int>& value)
{
    mImp->SetWindowRect(key, value);
}

void OVPreference::RemoveKey(const std::string& key)
{
    mImp->RemoveKey(key);
}
