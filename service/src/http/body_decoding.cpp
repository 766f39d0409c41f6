/*
 * Replaces a compressed request body by its decoded text with zlib. decode_body chooses the
 * expected format from the header, and inflated decodes through a fixed buffer, checking the total
 * against the limit on each pass.
 */
#include "http/body_decoding.h"

#include <zlib.h>

#include "ardoxa/rules/validation/unicode_text.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

std::string inflated(const std::string& data, int window_bits, size_t limit) {
  z_stream stream{};
  if (inflateInit2(&stream, window_bits) != Z_OK) throw std::runtime_error("zlib");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buffer[64 * 1024];
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    // An empty body is refused here too, as inflate reports Z_BUF_ERROR when it can make no
    // progress.
    if (result != Z_OK && result != Z_STREAM_END) {
      inflateEnd(&stream);
      throw refused("REQUETE_INVALIDE");
    }
    const size_t produced = sizeof buffer - stream.avail_out;
    // Checked before appending, so out never exceeds limit. With a limit of 100000, a first full
    // buffer of 65536 bytes is kept and a second one throws.
    if (out.size() + produced > limit) {
      inflateEnd(&stream);
      throw ApiError(413, "TROP_GROS");
    }
    out.append(buffer, produced);
    if (result == Z_OK && produced == 0 && stream.avail_in == 0) {
      // The data ended before the stream did.
      inflateEnd(&stream);
      throw refused("REQUETE_INVALIDE");
    }
  }
  // Decoding ends with the first stream, so a second gzip member counts as trailing data.
  const bool trailing = stream.avail_in != 0;
  inflateEnd(&stream);
  if (trailing) throw refused("REQUETE_INVALIDE");
  return out;
}

}  // namespace

void decode_body(HttpRequest& request, size_t limit) {
  if (!request.has_header("Content-Encoding")) return;
  if (request.header_count("Content-Encoding") > 1) throw ApiError(415, "TYPE_DE_CONTENU");
  std::string encoding = rules::LowerAscii(request.header("Content-Encoding"));
  while (!encoding.empty() && (encoding.back() == ' ' || encoding.back() == '\t')) encoding.pop_back();
  while (!encoding.empty() && (encoding.front() == ' ' || encoding.front() == '\t')) encoding.erase(0, 1);
  if (encoding == "gzip" || encoding == "x-gzip") {
    // Adding 16 makes zlib expect a gzip header and trailer.
    request.body = inflated(request.body, 16 + MAX_WBITS, limit);
  } else if (encoding == "deflate") {
    // Plain MAX_WBITS expects the zlib wrapper, so bare deflate data is refused.
    request.body = inflated(request.body, MAX_WBITS, limit);
  } else if (encoding != "identity") {
    // A list such as "gzip, deflate" matches no name and ends here.
    throw ApiError(415, "TYPE_DE_CONTENU");
  }
  request.headers.erase("Content-Encoding");
}

}  // namespace ardoxa
