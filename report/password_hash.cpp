// PBKDF2-HMAC-SHA256 through OpenSSL's libcrypto.
#include "report/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "common/text_util.h"

namespace flumen::report {

namespace {

bool Derive(std::string_view password, const PasswordHash& parameters,
            std::array<uint8_t, kPasswordHashBytes>& out) {
  if (parameters.iterations == 0 || parameters.iterations > kMaxPasswordIterations) return false;
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), parameters.salt.data(),
                           static_cast<int>(parameters.salt.size()), static_cast<int>(parameters.iterations),
                           EVP_sha256(), static_cast<int>(out.size()), out.data()) == 1;
}

}  // namespace

bool HashPassword(std::string_view password, PasswordHash& out) {
  out = PasswordHash{};
  std::string trimmed = TrimBlanks(password);
  if (trimmed.empty()) return true;
  PasswordHash made;
  made.iterations = kPasswordIterations;
  const bool ok = RAND_bytes(made.salt.data(), static_cast<int>(made.salt.size())) == 1 && Derive(trimmed, made, made.hash);
  ForgetPassword(trimmed);
  if (!ok) return false;
  out = made;
  return true;
}

bool PasswordMatches(const PasswordHash& stored, std::string_view typed) {
  std::string trimmed = TrimBlanks(typed);
  if (!stored.IsSet()) {
    const bool empty = trimmed.empty();
    ForgetPassword(trimmed);
    return empty;
  }
  std::array<uint8_t, kPasswordHashBytes> derived{};
  const bool ok = !trimmed.empty() && Derive(trimmed, stored, derived) &&
                  CRYPTO_memcmp(derived.data(), stored.hash.data(), derived.size()) == 0;
  OPENSSL_cleanse(derived.data(), derived.size());
  ForgetPassword(trimmed);
  return ok;
}

void ForgetPassword(std::string& password) {
  if (!password.empty()) OPENSSL_cleanse(password.data(), password.size());
  password.clear();
}

}  // namespace flumen::report
