#include "assets/brotli_decode.h"

#include <brotli/decode.h>

namespace ardoxa {

std::optional<std::string> decompress(const EmbeddedAsset& asset) {
  std::string out(asset.size, '\0');
  std::size_t decoded_size = out.size();
  // One spare byte would reveal content longer than recorded; an exact-size
  // buffer makes the decoder fail instead, which is what we want.
  const BrotliDecoderResult result =
      BrotliDecoderDecompress(asset.compressed_size, asset.compressed, &decoded_size,
                              reinterpret_cast<std::uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != asset.size) return std::nullopt;
  return out;
}

}  // namespace ardoxa
