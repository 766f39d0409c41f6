// The signature's image: Base64 text that must decode to a PNG whose
// signature and header chunk (IHDR) are sound.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardoxa::company {

inline constexpr std::size_t kMaxSignatureBase64 = 280'000;

// Standard Base64 with its padding; nothing for any other text.
std::optional<std::string> decode_base64(std::string_view text);

// Standard Base64 with padding.
std::string encode_base64(std::string_view bytes);

// The PNG signature, then an IHDR chunk of 13 bytes with a matching CRC, a
// width and height of 1 to 10000, and a valid bit depth for its colour type.
bool is_png(std::string_view bytes);

}  // namespace ardoxa::company
