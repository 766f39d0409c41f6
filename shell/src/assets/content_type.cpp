/*
 * Picks a media type in two passes: the key's extension against a short table, then the file's
 * first bytes against known signatures. The extension wins, so a .js key is a script whatever its
 * content, and the octet-stream type is the last resort.
 */
#include "assets/content_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace ardoxa {
namespace {

struct ByExtension {
  std::string_view extension;
  std::string_view type;
};

constexpr std::array<ByExtension, 6> kExtensions{{
    {"html", "text/html"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"css", "text/css"},
    {"svg", "image/svg+xml"},
    {"json", "application/json"},
}};

struct Signature {
  std::size_t offset;
  std::string_view bytes;
  std::string_view type;
};

// Signatures that contain a zero byte give their length explicitly, since a plain literal would
// end at that byte and an empty signature would match any file. The last one sits at offset 36, so
// it needs a head of at least 40 bytes.
constexpr std::array<Signature, 10> kSignatures{{
    {0, std::string_view("\0asm", 4), "application/wasm"},
    {0, "wOF2", "font/woff2"},
    {0, "wOFF", "font/woff"},
    {0, "OTTO", "font/otf"},
    {0, std::string_view("\0\1\0\0", 4), "font/ttf"},
    {0, "%PDF-", "application/pdf"},
    {0, "\x89PNG\r\n\x1a\n", "image/png"},
    {0, "\xFF\xD8\xFF", "image/jpeg"},
    {0, "GIF8", "image/gif"},
    {36, "acsp", "application/vnd.iccprofile"},
}};

std::string lowercase_extension(std::string_view key) {
  // Only the last path segment is searched, so a dot in a folder name is ignored: a.b/readme has
  // no extension, while js/App.min.JS gives js.
  const auto slash = key.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(name.substr(dot + 1));
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

bool starts_with_at(std::span<const unsigned char> head, const Signature& signature) {
  // A head too short for the signature is no match, which also keeps the comparison in bounds.
  if (head.size() < signature.offset + signature.bytes.size()) return false;
  return std::equal(signature.bytes.begin(), signature.bytes.end(),
                    head.begin() + static_cast<std::ptrdiff_t>(signature.offset),
                    [](char expected, unsigned char actual) {
                      // Without the cast, a signed char such as \xFF would be negative and differ
                      // from the byte 255.
                      return static_cast<unsigned char>(expected) == actual;
                    });
}

}  // namespace

std::string_view content_type_for(std::string_view key, std::span<const unsigned char> head) {
  const std::string extension = lowercase_extension(key);
  for (const ByExtension& entry : kExtensions) {
    if (entry.extension == extension) return entry.type;
  }
  for (const Signature& signature : kSignatures) {
    if (starts_with_at(head, signature)) return signature.type;
  }
  return kOctetStream;
}

bool is_script_key(std::string_view key) {
  const std::string extension = lowercase_extension(key);
  return extension == "js" || extension == "mjs";
}

}  // namespace ardoxa
