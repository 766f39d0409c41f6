// Media type of an asset: from the key's extension for the types the page
// relies on, otherwise from the file's first bytes.
#pragma once

#include <span>
#include <string_view>

namespace ardoxa {

inline constexpr std::string_view kOctetStream = "application/octet-stream";

// `head` is the start of the file (a few dozen bytes are enough).
std::string_view content_type_for(std::string_view key, std::span<const unsigned char> head);

// True for plain and module scripts (.js, .mjs): the files whose hashes the
// policy lists.
bool is_script_key(std::string_view key);

}  // namespace ardoxa
