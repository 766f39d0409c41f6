/*
 * Builds two kinds of media byte by byte, without an image or audio library. For a photo, scene
 * draws grey levels, transformed turns each 8 × 8 block into quantised coefficients, and
 * demo_photo writes the headers, then codes the blocks through BitWriter. For a voice note,
 * demo_voice_note assembles header packets and silent frames, and ogg_page frames and checksums
 * them. Both results depend only on their argument, so the same variant or length gives the same
 * bytes.
 */
#include "domains/missions/demo_media.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ardoxa::missions {

namespace {

// --- JPEG: baseline, one component, the tables of the standard's annex K ---

constexpr int kWidth = 320;
// Both sizes are multiples of 8, so the image divides into 40 × 30 whole blocks and transformed
// needs no padding at the edges.
constexpr int kHeight = 240;

// Maps a position in the zigzag scan to its index in natural order (row × 8 + column): position 2
// is index 8, the first column of the second row.
constexpr std::array<int, 64> kZigzag = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                         12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                         35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                         58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The luminance table at quality 75 (the annex's, halved), in natural order.
constexpr std::array<int, 64> kQuant = {8,  6,  5,  8,  12, 20, 26, 31, 6,  6,  7,  10, 13, 29, 30, 28,
                                        7,  7,  8,  12, 20, 29, 35, 28, 7,  9,  11, 15, 26, 44, 40, 31,
                                        9,  11, 19, 28, 34, 55, 52, 39, 12, 18, 28, 32, 41, 52, 57, 46,
                                        25, 32, 39, 44, 52, 61, 60, 51, 36, 46, 48, 49, 56, 50, 52, 50};

// Entry i counts the codes of i + 1 bits. The counts must add up to the number of values, 12 here
// and 162 for the AC table, because huffman_codes walks the values by these counts.
constexpr std::array<std::uint8_t, 16> kDcBits = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 12> kDcValues = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr std::array<std::uint8_t, 16> kAcBits = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
constexpr std::array<std::uint8_t, 162> kAcValues = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22,
    0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33,
    0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34,
    0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55,
    0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76,
    0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96,
    0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5,
    0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4,
    0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1,
    0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// The code sits in the low bits. A length of 0 means the symbol has no code, and put would then
// write nothing.
struct Code {
  unsigned bits = 0;
  int length = 0;
};

// The canonical codes of a table given by its counts per length and its values.
template <size_t N>
std::array<Code, 256> huffman_codes(const std::array<std::uint8_t, 16>& counts,
                                    const std::array<std::uint8_t, N>& values) {
  std::array<Code, 256> codes{};
  unsigned code = 0;
  size_t next = 0;
  for (int length = 1; length <= 16; ++length) {
    // Codes of one length are consecutive, and the shift below moves on to the next length. For
    // the DC table, value 0 gets 00, values 1 to 5 get 010 to 110, and value 6 gets 1110.
    for (int i = 0; i < counts[length - 1]; ++i) codes[values[next++]] = {code++, length};
    code <<= 1;
  }
  return codes;
}

// Packs codes into bytes, highest bit first. Bits reach the string only in whole bytes, so finish
// must run before anything else is appended to it.
class BitWriter {
public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void put(unsigned bits, int length) {
    for (int i = length - 1; i >= 0; --i) {
      byte_ = static_cast<unsigned>((byte_ << 1) | ((bits >> i) & 1U));
      if (++filled_ == 8) flush_byte();
    }
  }
  void finish() {
    while (filled_ != 0) put(1, 1);  // pad with ones
  }

private:
  void flush_byte() {
    out_.push_back(static_cast<char>(byte_));
    // Without the extra zero a decoder would take the 0xFF for the start of a marker.
    if (byte_ == 0xFF) out_.push_back('\0');  // a data 0xFF is followed by 0x00
    byte_ = 0;
    filled_ = 0;
  }
  std::string& out_;
  unsigned byte_ = 0;
  int filled_ = 0;
};

void marker(std::string& out, unsigned code, const std::string& body) {
  out.push_back(static_cast<char>(0xFF));
  out.push_back(static_cast<char>(code));
  // The stored length counts its own two bytes but not the marker: a body of 14 bytes is announced
  // as 16.
  const size_t length = body.size() + 2;
  out.push_back(static_cast<char>(length >> 8));
  out.push_back(static_cast<char>(length & 0xFF));
  out += body;
}

// The first byte holds the class in its high half and the table number in its low half: 0x00 is DC
// table 0, 0x10 is AC table 0.
template <size_t N>
std::string table_body(int table_class_and_id, const std::array<std::uint8_t, 16>& counts,
                       const std::array<std::uint8_t, N>& values) {
  std::string body(1, static_cast<char>(table_class_and_id));
  for (std::uint8_t count : counts) body.push_back(static_cast<char>(count));
  for (std::uint8_t value : values) body.push_back(static_cast<char>(value));
  return body;
}

// The size category of a value: 5 and -5 both need 3 bits, and 0 needs none.
int magnitude_bits(int value) {
  int length = 0;
  for (int v = value < 0 ? -value : value; v != 0; v >>= 1) ++length;
  return length;
}

void put_value(BitWriter& writer, int value, int length) {
  if (length == 0) return;
  // A negative value is written as the low bits of value - 1, so its first bit is 0 where a
  // positive one starts with 1. With 3 bits, 5 gives 101 and -5 gives 010.
  const unsigned bits = value < 0 ? static_cast<unsigned>(value - 1) : static_cast<unsigned>(value);
  writer.put(bits & ((1U << length) - 1U), length);
}

// The scene: a wall with a window and a door, lit from the left; each variant
// moves the door and the light.
std::vector<double> scene(int variant) {
  std::vector<double> pixels(static_cast<size_t>(kWidth) * kHeight);
  // For variants from 0 up, the door's left edge stays between 40 and 219: variant 5 gives 40 +
  // 185 % 180 = 45.
  const int door = 40 + (variant * 37) % 180;
  const double light = 0.6 + 0.1 * (variant % 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      double value = 150.0 + 70.0 * light * (1.0 - double(x) / kWidth) - 30.0 * double(y) / kHeight;
      // Later assignments paint over earlier ones, so the window hides the part of a door that
      // reaches it, and the frame must come after the window.
      if (y > 190) value = 90.0 + 20.0 * std::sin(x * 0.15 + variant);                          // the floor
      if (x > door && x < door + 60 && y > 70 && y <= 190) value = 70.0 + 10.0 * (x % 7 == 0);  // the door
      if (x > 230 && x < 290 && y > 40 && y < 110) value = 225.0;                               // the window
      if (x > 230 && x < 290 && (y == 75 || x == 260) && y > 40 && y < 110) value = 60.0;       // its frame
      pixels[static_cast<size_t>(y) * kWidth + x] = std::min(255.0, std::max(0.0, value));
    }
  }
  return pixels;
}

// The block's coefficients, quantised, in natural order (a separable DCT).
std::array<int, 64> transformed(const std::vector<double>& pixels, int bx, int by) {
  static const std::array<double, 64> cosines = [] {
    std::array<double, 64> table{};
    for (int u = 0; u < 8; ++u)
      for (int x = 0; x < 8; ++x) table[u * 8 + x] = std::cos((2 * x + 1) * u * M_PI / 16.0);
    return table;
  }();
  std::array<double, 64> rows{};
  for (int y = 0; y < 8; ++y) {
    for (int u = 0; u < 8; ++u) {
      double sum = 0;
      // Subtracting 128 centres the grey levels on zero, as the decoder adds it back.
      for (int x = 0; x < 8; ++x)
        sum += (pixels[static_cast<size_t>(by + y) * kWidth + bx + x] - 128.0) * cosines[u * 8 + x];
      rows[y * 8 + u] = sum * (u == 0 ? M_SQRT1_2 : 1.0) / 2.0;
    }
  }
  std::array<int, 64> out{};
  // The second pass runs down the columns of the first pass's result. A flat block of 136 is 8
  // above the centre: its first coefficient is 64, which divided by 8 is stored as 8, and the
  // others are 0.
  for (int u = 0; u < 8; ++u) {
    for (int v = 0; v < 8; ++v) {
      double sum = 0;
      for (int y = 0; y < 8; ++y) sum += rows[y * 8 + u] * cosines[v * 8 + y];
      const double coefficient = sum * (v == 0 ? M_SQRT1_2 : 1.0) / 2.0;
      out[v * 8 + u] = static_cast<int>(std::lround(coefficient / kQuant[v * 8 + u]));
    }
  }
  return out;
}

// --- Ogg Opus ---

std::uint32_t ogg_crc(const std::string& page) {
  // Ogg's checksum runs from the high bit, starts at 0 and has no final inversion, so the common
  // zlib crc32 gives a different result.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000U) ? (r << 1) ^ 0x04C11DB7U : (r << 1);
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  for (unsigned char c : page) crc = (crc << 8) ^ table[((crc >> 24) ^ c) & 0xFF];
  return crc;
}

void little_endian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Each packet's size is written as a series of bytes ended by one below 255: 600 gives 255, 255,
// 90, and 255 gives 255, 0. Their number must fit in one byte, so a page takes at most 255 of
// them; fifty packets of 3 bytes use 50.
std::string ogg_page(int flags, std::uint64_t granule, std::uint32_t sequence,
                     const std::vector<std::string>& packets) {
  std::string page = "OggS";
  page.push_back('\0');
  page.push_back(static_cast<char>(flags));
  little_endian(page, granule, 8);
  little_endian(page, 0x41524458U, 4);  // the stream's serial number
  little_endian(page, sequence, 4);
  little_endian(page, 0, 4);  // the checksum, computed below
  std::string lacing;
  std::string data;
  for (const std::string& packet : packets) {
    size_t left = packet.size();
    while (left >= 255) {
      lacing.push_back(static_cast<char>(255));
      left -= 255;
    }
    lacing.push_back(static_cast<char>(left));
    data += packet;
  }
  page.push_back(static_cast<char>(lacing.size()));
  page += lacing + data;
  const std::uint32_t crc = ogg_crc(page);
  // The checksum is taken with its own field at zero, then written over bytes 22 to 25, which
  // follow 4 + 1 + 1 + 8 + 4 + 4 bytes of header.
  for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  return page;
}

}  // namespace

std::string demo_photo(int variant) {
  const std::vector<double> pixels = scene(variant);
  std::string out = "\xFF\xD8";
  // The length is given because the text contains zero bytes, at the first of which the string
  // would otherwise end.
  marker(out, 0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
  std::string quant(1, '\0');
  // The file wants the table in zigzag order, while kQuant and the blocks are in natural order.
  for (int i = 0; i < 64; ++i) quant.push_back(static_cast<char>(kQuant[kZigzag[i]]));
  marker(out, 0xDB, quant);
  // Precision comes first, then height before width, high byte first: 320 is written 0x01 0x40.
  // The rest describes the single component, which is not subsampled and uses quantisation table
  // 0.
  marker(out, 0xC0,
         std::string{8, static_cast<char>(kHeight >> 8), static_cast<char>(kHeight & 0xFF),
                     static_cast<char>(kWidth >> 8), static_cast<char>(kWidth & 0xFF), 1, 1, 0x11, 0});
  marker(out, 0xC4, table_body(0x00, kDcBits, kDcValues));
  marker(out, 0xC4, table_body(0x10, kAcBits, kAcValues));
  marker(out, 0xDA, std::string{1, 1, 0, 0, 0x3F, 0});
  static const std::array<Code, 256> dc = huffman_codes(kDcBits, kDcValues);
  static const std::array<Code, 256> ac = huffman_codes(kAcBits, kAcValues);
  BitWriter writer(out);
  int previous_dc = 0;
  for (int by = 0; by < kHeight; by += 8) {
    for (int bx = 0; bx < kWidth; bx += 8) {
      const std::array<int, 64> block = transformed(pixels, bx, by);
      // Only the difference from the previous block's first coefficient is coded: 10, 12, 9 become
      // 10, 2, -3. Blocks must therefore be written left to right, top to bottom.
      const int diff = block[0] - previous_dc;
      previous_dc = block[0];
      const int dc_length = magnitude_bits(diff);
      writer.put(dc[dc_length].bits, dc[dc_length].length);
      put_value(writer, diff, dc_length);
      int run = 0;
      for (int i = 1; i < 64; ++i) {
        const int value = block[kZigzag[i]];
        if (value == 0) {
          ++run;
          continue;
        }
        // A symbol has room for a run of 15 at most, so 0xF0 stands for sixteen zeros. Twenty
        // zeros before a 3 give 0xF0, then symbol 0x42 (run 4, 2 bits), then the bits 11.
        while (run > 15) {
          writer.put(ac[0xF0].bits, ac[0xF0].length);
          run -= 16;
        }
        const int length = magnitude_bits(value);
        const int symbol = (run << 4) | length;
        writer.put(ac[symbol].bits, ac[symbol].length);
        put_value(writer, value, length);
        run = 0;
      }
      // Symbol 0x00 ends the block early. It is left out when the last coefficient is not zero,
      // since the block is then already full.
      if (run > 0) writer.put(ac[0x00].bits, ac[0x00].length);
    }
  }
  writer.finish();
  out += "\xFF\xD9";
  return out;
}

std::string demo_voice_note(int seconds) {
  constexpr std::uint16_t kPreSkip = 312;
  std::string head = "OpusHead";
  head.push_back(1);  // version
  head.push_back(1);  // one channel
  little_endian(head, kPreSkip, 2);
  little_endian(head, 48000, 4);
  little_endian(head, 0, 2);  // output gain
  head.push_back(0);          // mapping family
  std::string tags = "OpusTags";
  const std::string vendor = "ardoxa-devservice";
  little_endian(tags, vendor.size(), 4);
  tags += vendor;
  little_endian(tags, 0, 4);

  // The two header packets each have a page of their own, with a position of 0; the first carries
  // the flag that opens the stream.
  std::string file = ogg_page(0x02, 0, 0, {head}) + ogg_page(0x00, 0, 1, {tags});
  // One silent frame of 20 ms per packet, one second per page.
  const std::string silence("\xF8\xFF\xFE", 3);
  // Positions include the samples a player drops at the start, so the sound lasts exactly the
  // seconds asked for: 42 seconds end at 42 × 48000 + 312 = 2016312.
  std::uint64_t samples = kPreSkip;
  for (int second = 0; second < seconds; ++second) {
    samples += 48000;
    const bool last = second + 1 == seconds;
    // Pages are numbered on from the two headers, hence the 2. Fifty frames of 20 ms make the
    // 48000 samples just added, and the last page carries the flag that closes the stream.
    file += ogg_page(last ? 0x04 : 0x00, samples, static_cast<std::uint32_t>(second + 2),
                     std::vector<std::string>(50, silence));
  }
  return file;
}

}  // namespace ardoxa::missions
