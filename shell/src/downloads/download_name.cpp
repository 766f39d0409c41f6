/*
 * Reduces a suggested name to one usable as a single path component, and adds a number to a name
 * that is taken. Both operations find the extension through extension_dot, so "a.tar.gz" counts
 * ".gz" alone as its extension. Lengths are in bytes, not characters.
 */
#include "downloads/download_name.h"

#include <glib.h>

namespace ardoxa {
namespace {

// With the longest mark that reserve_free_name adds, " (9999)", a name reaches 207 bytes, still
// under the 255 that common Linux file systems allow.
constexpr std::size_t kMaxNameBytes = 200;
constexpr std::size_t kMaxExtensionBytes = 20;

// Position of the dot that starts the last extension, or npos. A leading dot
// (a hidden file's name) starts no extension.
std::size_t extension_dot(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? std::string_view::npos : dot;
}

// The longest prefix of `text` of at most `bytes` bytes that ends on a character boundary.
std::string_view utf8_prefix(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string trimmed(std::string_view text) {
  const char* space = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(space);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string safe_download_name(std::string_view suggested) {
  const std::size_t slash = suggested.find_last_of("/\\");
  std::string_view base = slash == std::string_view::npos ? suggested : suggested.substr(slash + 1);

  // The repair may lengthen the name, as U+FFFD takes three bytes; the size is therefore checked
  // only after it.
  gchar* valid = g_utf8_make_valid(base.data(), static_cast<gssize>(base.size()));
  std::string kept;
  for (const gchar* at = valid; *at != '\0'; at = g_utf8_next_char(at)) {
    const gunichar character = g_utf8_get_char(at);
    if (g_unichar_type(character) == G_UNICODE_CONTROL) continue;
    kept.append(at, static_cast<std::size_t>(g_utf8_next_char(at) - at));
  }
  g_free(valid);

  std::string name = trimmed(kept);
  if (name.size() > kMaxNameBytes) {
    const std::size_t dot = extension_dot(name);
    const std::string extension =
        dot != std::string::npos && name.size() - dot <= kMaxExtensionBytes ? name.substr(dot) : "";
    // A 250-byte name ending in ".pdf" keeps at most 196 bytes before the extension, 200 in all.
    name = trimmed(utf8_prefix(name, kMaxNameBytes - extension.size())) + extension;
  }
  // Tested last, since removing characters and trimming can leave one of these: " .. " becomes
  // "..".
  if (name.empty() || name == "." || name == "..") return std::string(kDefaultDownloadName);
  return name;
}

std::string numbered_name(std::string_view name, int n) {
  if (n <= 1) return std::string(name);
  const std::string mark = " (" + std::to_string(n) + ")";
  const std::size_t dot = extension_dot(name);
  if (dot == std::string_view::npos) return std::string(name) + mark;
  return std::string(name.substr(0, dot)) + mark + std::string(name.substr(dot));
}

}  // namespace ardoxa
