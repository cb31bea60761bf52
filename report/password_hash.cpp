// PBKDF2-HMAC-SHA256 through OpenSSL's libcrypto, opened at the first hash; the salt from the
// kernel's random source.
#include "report/password_hash.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "common/shared_library.h"
#include "common/text_util.h"

namespace flumen::report {

namespace {

// Makes and checks salted password hashes with PBKDF2 from libcrypto. HashPassword draws a salt
// and derives a hash from it; PasswordMatches derives again with the salt and iteration count of
// the stored hash and compares the two results. Both work on a trimmed copy of the password and
// overwrite it through ForgetPassword once it has been used.
struct CryptoFunctions {
  SharedLibrary library{FLUMEN_CRYPTO_LIBRARY};
  FLUMEN_LIBRARY_FUNCTION(PKCS5_PBKDF2_HMAC);
  FLUMEN_LIBRARY_FUNCTION(EVP_sha256);
};

bool Derive(std::string_view password, const PasswordHash& parameters,
            std::array<uint8_t, kPasswordHashBytes>& out) {
  // Refused before any work; the upper limit also keeps the count within the int that the library
  // call takes.
  if (parameters.iterations == 0 || parameters.iterations > kMaxPasswordIterations) return false;
  const CryptoFunctions& crypto = OpenedAtFirstUse<CryptoFunctions>();
  if (!crypto.library.Complete()) return false;
  return crypto.PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), parameters.salt.data(),
                                  static_cast<int>(parameters.salt.size()), static_cast<int>(parameters.iterations),
                                  crypto.EVP_sha256(), static_cast<int>(out.size()), out.data()) == 1;
}

bool RandomBytes(uint8_t* out, size_t count) {
  // getrandom may give fewer bytes than asked: after 10 of 16, the next call fills the remaining
  // 6.
  while (count > 0) {
    const ssize_t got = getrandom(out, count, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    count -= static_cast<size_t>(got);
  }
  return true;
}

// Every byte is compared whatever the first difference, so the time taken tells nothing of
// where a typed password goes wrong.
bool SameBytes(const uint8_t* a, const uint8_t* b, size_t count) {
  // volatile keeps the compiler from ending the loop at the first difference.
  volatile uint8_t difference = 0;
  for (size_t i = 0; i < count; ++i) difference = difference | (a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

bool HashPassword(std::string_view password, PasswordHash& out) {
  // Cleared first, so an empty password or a failure leaves an unset hash.
  out = PasswordHash{};
  std::string trimmed = TrimBlanks(password);
  if (trimmed.empty()) return true;
  PasswordHash made;
  made.iterations = kPasswordIterations;
  const bool ok = RandomBytes(made.salt.data(), made.salt.size()) && Derive(trimmed, made, made.hash);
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
                  SameBytes(derived.data(), stored.hash.data(), derived.size());
  explicit_bzero(derived.data(), derived.size());
  ForgetPassword(trimmed);
  return ok;
}

void ForgetPassword(std::string& password) {
  // Done before clear(), which drops the length but need not erase the characters; explicit_bzero
  // is not optimised away.
  if (!password.empty()) explicit_bzero(password.data(), password.size());
  password.clear();
}

}  // namespace flumen::report
