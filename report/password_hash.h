// The author register's password kept only as a salted PBKDF2-HMAC-SHA256 hash: nothing stored
// reverses to the password, and no key is built into the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace flumen::report {

// PBKDF2 work factor for new hashes; the count is stored with each hash, so older ones still
// verify when it is raised.
constexpr uint32_t kPasswordIterations = 600000;
// Counts a stored hash may carry: more would freeze the program on a damaged file.
constexpr uint32_t kMaxPasswordIterations = 10000000;
constexpr size_t kPasswordSaltBytes = 16;
constexpr size_t kPasswordHashBytes = 32;

// No iterations: no password (the register is not protected).
struct PasswordHash {
  uint32_t iterations = 0;
  std::array<uint8_t, kPasswordSaltBytes> salt{};
  std::array<uint8_t, kPasswordHashBytes> hash{};

  bool IsSet() const { return iterations != 0; }
  bool operator==(const PasswordHash&) const = default;
};

// The password's blanks on either side do not count, as the register always compared them.
// An empty password gives no hash. A fresh random salt for every call; false (and no hash) when
// the system could not give random bytes or the hash failed.
bool HashPassword(std::string_view password, PasswordHash& out);

// Whether the typed password (blanks on either side ignored, case counted) is the one hashed;
// an unset hash matches only an empty password. Compared in constant time.
bool PasswordMatches(const PasswordHash& stored, std::string_view typed);

// Overwrites a password held in memory once it has been used.
void ForgetPassword(std::string& password);

}  // namespace flumen::report
