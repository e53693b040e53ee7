#include "OVCollabSecureChannel.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cstring>

namespace {

// Both ends name the key alike: there is one per session.
constexpr const char kIdentity[] = "orvane-live-session";
// TLS_AES_128_GCM_SHA256, the suite every TLS 1.3 end has.
constexpr unsigned char kSuite[] = {0x13, 0x01};

SSL_SESSION* NewKeySession(SSL* ssl, const std::string& key)
{
    const SSL_CIPHER* cipher = SSL_CIPHER_find(ssl, kSuite);
    if (!cipher)
        return nullptr;
    SSL_SESSION* session = SSL_SESSION_new();
    if (!session)
        return nullptr;
    if (SSL_SESSION_set1_master_key(session, reinterpret_cast<const unsigned char*>(key.data()),
                                    key.size()) != 1 ||
        SSL_SESSION_set_cipher(session, cipher) != 1 ||
        SSL_SESSION_set_protocol_version(session, TLS1_3_VERSION) != 1) {
        SSL_SESSION_free(session);
        return nullptr;
    }
    return session;
}

// No certificate is ever good: an end that shows one instead of knowing
// the key is not the session's.
int RefuseCertificate(int, X509_STORE_CTX*)
{
    return 0;
}

} // namespace

struct OVCollabSecureChannel::Imp
{
    Role mRole = Role::kHost;
    std::string mKey;
    SSL* mSsl = nullptr;
    // The network's bytes in, and the bytes for the network out; the SSL
    // object owns both.
    BIO* mIn = nullptr;
    BIO* mOut = nullptr;
    bool mEstablished = false;
    Failure mFailure = Failure::kNone;
    std::size_t mHandshakeBytes = 0;
    std::string mPending;

    static int UseKey(SSL* ssl, const EVP_MD* digest, const unsigned char** identity,
                      std::size_t* identityLength, SSL_SESSION** session)
    {
        *session = nullptr;
        *identity = nullptr;
        *identityLength = 0;
        auto* imp = static_cast<Imp*>(SSL_get_app_data(ssl));
        SSL_SESSION* keyed = imp ? NewKeySession(ssl, imp->mKey) : nullptr;
        if (!keyed)
            return 0;
        // Asked again after a retry: only for the suite's own digest.
        if (digest && digest != SSL_CIPHER_get_handshake_digest(SSL_SESSION_get0_cipher(keyed))) {
            SSL_SESSION_free(keyed);
            return 1;
        }
        *session = keyed;
        *identity = reinterpret_cast<const unsigned char*>(kIdentity);
        *identityLength = sizeof kIdentity - 1;
        return 1;
    }

    static int FindKey(SSL* ssl, const unsigned char* identity, std::size_t identityLength,
                       SSL_SESSION** session)
    {
        *session = nullptr;
        auto* imp = static_cast<Imp*>(SSL_get_app_data(ssl));
        if (!imp || identityLength != sizeof kIdentity - 1 ||
            std::memcmp(identity, kIdentity, identityLength) != 0)
            return 1;
        *session = NewKeySession(ssl, imp->mKey);
        return *session ? 1 : 0;
    }

    void Fail(Failure failure)
    {
        if (mFailure == Failure::kNone)
            mFailure = failure;
        mPending.clear();
    }

    // Why the last call failed, from OpenSSL's queue, which is emptied.
    Failure FailureOfQueue() const
    {
        Failure failure = Failure::kNotASession;
        for (unsigned long error = ERR_get_error(); error != 0; error = ERR_get_error()) {
            const int reason = ERR_GET_REASON(error);
            // The host finds the binder wrong and says so with its alert.
            if (reason == SSL_R_BINDER_DOES_NOT_VERIFY ||
                reason == SSL_R_SSLV3_ALERT_ILLEGAL_PARAMETER ||
                reason == SSL_R_TLSV1_ALERT_DECRYPT_ERROR)
                failure = Failure::kWrongCode;
        }
        return failure;
    }

    // Moves the handshake on; true while it has not failed.
    bool Handshake()
    {
        ERR_clear_error();
        const int result = SSL_do_handshake(mSsl);
        if (result == 1) {
            // The handshake must have used the key: nothing else proves the
            // other end was told the code.
            if (SSL_session_reused(mSsl) != 1) {
                Fail(Failure::kNotASession);
                return false;
            }
            mEstablished = true;
            std::string pending;
            pending.swap(mPending);
            Write(pending);
            return mFailure == Failure::kNone;
        }
        const int error = SSL_get_error(mSsl, result);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
            return true;
        Fail(FailureOfQueue());
        return false;
    }

    void Write(const std::string& plain)
    {
        if (plain.empty())
            return;
        ERR_clear_error();
        if (SSL_write(mSsl, plain.data(), static_cast<int>(plain.size())) <= 0)
            Fail(FailureOfQueue());
    }
};

namespace {

SSL_CTX* MakeContext(OVCollabSecureChannel::Role role)
{
    SSL_CTX* context = SSL_CTX_new(
        role == OVCollabSecureChannel::Role::kHost ? TLS_server_method() : TLS_client_method());
    if (!context)
        return nullptr;
    SSL_CTX_set_min_proto_version(context, TLS1_3_VERSION);
    SSL_CTX_set_max_proto_version(context, TLS1_3_VERSION);
    SSL_CTX_set_ciphersuites(context, "TLS_AES_128_GCM_SHA256");
    // Each connection is its own: no tickets to resume it by, and the
    // ephemeral key exchange always (psk_ke is never allowed).
    SSL_CTX_set_options(context, SSL_OP_NO_TICKET);
    SSL_CTX_clear_options(context, SSL_OP_ALLOW_NO_DHE_KEX);
    SSL_CTX_set_num_tickets(context, 0);
    if (role == OVCollabSecureChannel::Role::kHost) {
        SSL_CTX_set_psk_find_session_callback(context, OVCollabSecureChannel::Imp::FindKey);
    } else {
        SSL_CTX_set_psk_use_session_callback(context, OVCollabSecureChannel::Imp::UseKey);
        SSL_CTX_set_verify(context, SSL_VERIFY_PEER, RefuseCertificate);
    }
    return context;
}

// One context for each role, made once: a context is costly to make (it
// looks up every algorithm), and each connection would otherwise pay for
// it, a stranger's too. What differs between connections, the key, is each
// connection's own.
SSL_CTX* ContextFor(OVCollabSecureChannel::Role role)
{
    static SSL_CTX* const host = MakeContext(OVCollabSecureChannel::Role::kHost);
    static SSL_CTX* const joiner = MakeContext(OVCollabSecureChannel::Role::kJoiner);
    return role == OVCollabSecureChannel::Role::kHost ? host : joiner;
}

} // namespace

OVCollabSecureChannel::OVCollabSecureChannel(Role role, const std::string& key)
    : mImp(std::make_unique<Imp>())
{
    Imp& imp = *mImp;
    imp.mRole = role;
    imp.mKey = key;
    if (SSL_CTX* context = ContextFor(role))
        imp.mSsl = SSL_new(context);
    if (imp.mSsl) {
        imp.mIn = BIO_new(BIO_s_mem());
        imp.mOut = BIO_new(BIO_s_mem());
    }
    if (!imp.mSsl || !imp.mIn || !imp.mOut) {
        BIO_free(imp.mIn);
        BIO_free(imp.mOut);
        imp.mIn = imp.mOut = nullptr;
        imp.Fail(Failure::kNotASession);
        return;
    }
    // A memory BIO with nothing in it asks for more rather than ending.
    BIO_set_mem_eof_return(imp.mIn, -1);
    SSL_set_bio(imp.mSsl, imp.mIn, imp.mOut);
    SSL_set_app_data(imp.mSsl, &imp);
    if (role == Role::kHost) {
        SSL_set_accept_state(imp.mSsl);
    } else {
        SSL_set_connect_state(imp.mSsl);
        imp.Handshake();
    }
}

OVCollabSecureChannel::~OVCollabSecureChannel()
{
    if (mImp->mSsl)
        SSL_free(mImp->mSsl);
    // The key leaves no copy behind in freed memory.
    OPENSSL_cleanse(mImp->mKey.data(), mImp->mKey.size());
}

bool OVCollabSecureChannel::Receive(const std::string& bytes, std::string& plain)
{
    Imp& imp = *mImp;
    if (imp.mFailure != Failure::kNone)
        return false;
    if (bytes.empty())
        return true;
    // Before the other end proved it holds the key, it is held to what a
    // handshake takes.
    if (!imp.mEstablished) {
        imp.mHandshakeBytes += bytes.size();
        if (imp.mHandshakeBytes > kMaxHandshakeBytes) {
            imp.Fail(Failure::kTooLong);
            return false;
        }
    }
    if (BIO_write(imp.mIn, bytes.data(), static_cast<int>(bytes.size())) !=
        static_cast<int>(bytes.size())) {
        imp.Fail(Failure::kNotASession);
        return false;
    }
    if (!imp.mEstablished && !imp.Handshake())
        return false;
    if (!imp.mEstablished)
        return true;
    char buffer[16 * 1024];
    for (;;) {
        ERR_clear_error();
        const int read = SSL_read(imp.mSsl, buffer, static_cast<int>(sizeof buffer));
        if (read > 0) {
            plain.append(buffer, static_cast<std::size_t>(read));
            continue;
        }
        const int error = SSL_get_error(imp.mSsl, read);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
            return true;
        imp.Fail(error == SSL_ERROR_ZERO_RETURN ? Failure::kClosed : imp.FailureOfQueue());
        return false;
    }
}

void OVCollabSecureChannel::Send(const std::string& plain)
{
    Imp& imp = *mImp;
    if (imp.mFailure != Failure::kNone)
        return;
    if (!imp.mEstablished)
        imp.mPending += plain;
    else
        imp.Write(plain);
}

std::string OVCollabSecureChannel::TakeOutgoing()
{
    std::string bytes;
    if (!mImp->mOut)
        return bytes;
    const std::size_t waiting = BIO_ctrl_pending(mImp->mOut);
    if (waiting == 0)
        return bytes;
    bytes.resize(waiting);
    const int read = BIO_read(mImp->mOut, bytes.data(), static_cast<int>(waiting));
    bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    return bytes;
}

bool OVCollabSecureChannel::IsEstablished() const
{
    return mImp->mEstablished && mImp->mFailure == Failure::kNone;
}

OVCollabSecureChannel::Failure OVCollabSecureChannel::GetFailure() const
{
    return mImp->mFailure;
}

std::size_t OVCollabSecureChannel::GetPendingBytes() const
{
    return mImp->mPending.size();
}

std::string OVCollabSecureChannel::Describe(Failure failure)
{
    switch (failure) {
    case Failure::kNone:
        return "no failure";
    case Failure::kWrongCode:
        return "another invitation code";
    case Failure::kNotASession:
        return "bytes that are not a live session's handshake";
    case Failure::kTooLong:
        return "more bytes than a handshake has";
    case Failure::kClosed:
        return "the connection closed";
    case Failure::kTimedOut:
        return "no handshake in time";
    }
    return std::string();
}
