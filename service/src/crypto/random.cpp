/*
 * Draws random bytes from the kernel and shapes them into tokens, strings over a chosen alphabet
 * and UUIDs.
 */
#include "crypto/random.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace ardoxa {

std::string random_bytes(size_t count) {
  std::string bytes(count, '\0');
  size_t filled = 0;
  while (filled < count) {
    // getrandom may return fewer bytes than asked or be interrupted by a signal, hence the loop.
    const ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("getrandom failed");
    }
    filled += static_cast<size_t>(got);
  }
  return bytes;
}

std::string random_token() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const std::string bytes = random_bytes(32);
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (unsigned char byte : bytes) {
    buffer = (buffer << 8) | byte;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      // Bits already used stay in buffer; the mask drops them.
      out += kAlphabet[(buffer >> bits) & 0x3F];
    }
  }
  // 256 bits make 42 characters and leave 4 bits, which two zero bits complete into a 43rd.
  if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 0x3F];
  return out;
}

std::string random_string(std::string_view alphabet, size_t length) {
  if (alphabet.empty() || alphabet.size() > 256) throw std::invalid_argument("alphabet size");
  // Rejection sampling keeps every character equally likely.
  const unsigned limit = 256 - (256 % alphabet.size());
  std::string out;
  while (out.size() < length) {
    for (unsigned char byte : random_bytes(length * 2)) {
      if (byte >= limit) continue;
      out += alphabet[byte % alphabet.size()];
      if (out.size() == length) break;
    }
  }
  return out;
}

std::string new_uuid() {
  std::string bytes = random_bytes(16);
  // Sets the version digit to 4; the next line sets the variant bits to 10, making that digit 8,
  // 9, a or b.
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    const auto byte = static_cast<unsigned char>(bytes[i]);
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  }
  return out;
}

}  // namespace ardoxa
