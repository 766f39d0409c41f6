/*
 * Builds an in-memory table of Brotli-compressed assets from literal key and content pairs. The
 * constructor compresses each content into a file record, then pushes a table entry whose key and
 * data pointer refer to that record's strings, so the entries are valid only while the object
 * lives.
 */
#include "fixture_assets.h"

#include <brotli/encode.h>

#include <stdexcept>

#include "assets/content_type.h"

namespace ardoxa::testing {

std::string brotli_compress(const std::string& content) {
  std::string out(BrotliEncoderMaxCompressedSize(content.size()), '\0');
  // Passes the buffer's capacity to the encoder and comes back as the number of bytes written,
  // hence the trim below.
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                             reinterpret_cast<const std::uint8_t*>(content.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data()))) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(size);
  return out;
}

FixtureAssets::FixtureAssets(std::initializer_list<std::pair<std::string, std::string>> files) {
  // Reserved up front: the entries point into the files, which must not move.
  files_.reserve(files.size());
  assets_.reserve(files.size());
  for (const auto& [key, content] : files) {
    const File& file = files_.emplace_back(File{key, brotli_compress(content)});
    const auto* head = reinterpret_cast<const unsigned char*>(content.data());
    assets_.push_back(EmbeddedAsset{
        .key = file.key,
        .compressed = reinterpret_cast<const unsigned char*>(file.compressed.data()),
        .compressed_size = file.compressed.size(),
        .size = content.size(),
        .content_type = content_type_for(key, {head, content.size()}),
    });
  }
}

}  // namespace ardoxa::testing
