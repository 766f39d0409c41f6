/*
 * Appends JSON pieces to the caller's string, so a large answer grows in one buffer; brackets,
 * commas and keys are left to the caller.
 */
#include "http/json_text.h"

namespace ardoxa::json_text {

void append_string(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  size_t plain = 0;  // start of the run of characters written as they are
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    // The pending run goes out in one append before the escape: for a"b, the quote at i = 1 writes
    // a and moves plain to 2, and b follows after the loop.
    out.append(utf8, plain, i - plain);
    plain = i + 1;
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
  }
  out.append(utf8, plain, utf8.size() - plain);
  out += '"';
}

void append_nullable(std::string& out, const std::optional<std::string>& utf8) {
  if (utf8) {
    append_string(out, *utf8);
  } else {
    out += "null";
  }
}

void append_integer(std::string& out, long long value) { out += std::to_string(value); }

}  // namespace ardoxa::json_text
