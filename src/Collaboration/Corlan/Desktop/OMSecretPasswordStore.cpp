// libsecret before anything of Qt: GLib's headers use "signals" as a name,
// which Qt defines as a keyword (this file is built without the precompiled
// header and outside the unity batches for that reason).
#include <libsecret/secret.h>

#include "OMSecretPasswordStore.h"

#include "OVMacRoman.h"

namespace {

const SecretSchema* CorlanPasswordSchema()
{
    static const SecretSchema schema = {
        "org.orvane.Orvane.Connect",
        SECRET_SCHEMA_NONE,
        {{"user", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// The store's answer is only success or not: why it failed changes nothing
// for the writer, who is asked for the password again.
bool SecretCallSucceeded(GError* error)
{
    if (!error)
        return true;
    g_error_free(error);
    return false;
}

} // namespace

bool OMSecretPasswordStore::Store(const std::string& userName, const std::string& password)
{
    const std::string user = OVMacRoman::ToUtf8(userName);
    const std::string secret = OVMacRoman::ToUtf8(password);
    const std::string label = "Orvane Connect password for " + user;
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(CorlanPasswordSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   secret.c_str(), nullptr, &error, "user", user.c_str(), nullptr);
    return SecretCallSucceeded(error) && stored;
}

std::string OMSecretPasswordStore::Find(const std::string& userName)
{
    const std::string user = OVMacRoman::ToUtf8(userName);
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(CorlanPasswordSchema(), nullptr, &error, "user",
                                               user.c_str(), nullptr);
    if (!SecretCallSucceeded(error) || !found) {
        if (found)
            secret_password_free(found);
        return std::string();
    }
    const std::string password = OVMacRoman::FromUtf8(found);
    secret_password_free(found);
    return password;
}

void OMSecretPasswordStore::Remove(const std::string& userName)
{
    const std::string user = OVMacRoman::ToUtf8(userName);
    GError* error = nullptr;
    secret_password_clear_sync(CorlanPasswordSchema(), nullptr, &error, "user", user.c_str(),
                               nullptr);
    SecretCallSucceeded(error);
}
