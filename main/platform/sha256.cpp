/*
 * Wraps OpenSSL's incremental digest calls: the constructor starts a context, `add` feeds it, and
 * `finish` closes it and gives the hex text. A failed step throws from `require`.
 */
#include "platform/sha256.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace velmora {
namespace {

void require(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("Could not compute a SHA-256 digest.");
}

} // namespace

struct Sha256::State {
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    // `EVP_MD_CTX_new` gives null when memory runs out, so the context is tested before it is
    // used.
    require(state_->context && EVP_DigestInit_ex(state_->context.get(), EVP_sha256(), nullptr) == 1);
}

Sha256::~Sha256() = default;

void Sha256::add(std::string_view bytes) {
    require(EVP_DigestUpdate(state_->context.get(), bytes.data(), bytes.size()) == 1);
}

QString Sha256::finish() {
    QByteArray digest(SHA256_DIGEST_LENGTH, '\0');
    require(EVP_DigestFinal_ex(state_->context.get(), reinterpret_cast<unsigned char*>(digest.data()), nullptr) == 1);
    return QString::fromLatin1(digest.toHex());
}

} // namespace velmora
