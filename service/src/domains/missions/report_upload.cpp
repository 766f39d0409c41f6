/*
 * Checks an uploaded report from its headers and bytes alone, without the database, and throws at
 * the first rule broken. The duration read by report_headers_of has to be handed to check_content,
 * which alone knows whether the report is a voice note and needs it. The kind and type returned
 * come from the leading bytes, which the declared type must match unless it is the generic one.
 * For a photo, jpeg_size reads the dimensions from the segment headers without decoding the image.
 */
#include "domains/missions/report_upload.h"

#include <algorithm>
#include <cctype>

#include "ardoxa/rules/validation/simple_fields.h"
#include "ardoxa/rules/validation/unicode_text.h"
#include "clock/iso_time.h"
#include "http/api_error.h"

namespace ardoxa::missions {

namespace {

bool digits(std::string_view text) {
  // Empty text is refused explicitly, since all_of holds on an empty range. The lambda takes an
  // unsigned char because isdigit is undefined for negative values, which bytes above 0x7F could
  // give.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "2026-03-02T08:30:00Z", with 1 to 9 decimals of a second or none.
bool date_time_shape(std::string_view text) {
  // Only the shape is checked: month 13 passes here, and the value is left to parse_iso_utc.
  if (text.size() < 20 || text.back() != 'Z') return false;
  const std::string_view head = text.substr(0, 19);
  for (size_t i = 0; i < head.size(); ++i) {
    const char c = head[i];
    const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
    if (separator) {
      const char expected = i == 10 ? 'T' : (i == 13 || i == 16) ? ':' : '-';
      if (c != expected) return false;
    } else if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  // What stands between the seconds and the final Z: empty for "08:30:00Z", ".123" for
  // "08:30:00.123Z". Two to ten characters means the dot and 1 to 9 digits.
  const std::string_view rest = text.substr(19, text.size() - 20);
  if (rest.empty()) return true;
  return rest.size() >= 2 && rest.size() <= 10 && rest.front() == '.' && digits(rest.substr(1));
}

// The media type without its parameters, in lower case.
std::string bare_type(std::string_view content_type) {
  // "Audio/WebM; codecs=opus" becomes "audio/webm". Without a semicolon, find gives npos and the
  // whole text is kept.
  std::string type = rules::LowerAscii(std::string(content_type.substr(0, content_type.find(';'))));
  type.erase(std::remove_if(type.begin(), type.end(), [](char c) { return c == ' ' || c == '\t'; }),
             type.end());
  return type;
}

bool starts_with(std::string_view bytes, std::string_view prefix) {
  // substr stops at the end of the bytes, so a body shorter than the prefix simply compares
  // unequal.
  return bytes.substr(0, prefix.size()) == prefix;
}

// The type the bytes are, among those a report may be; empty for another.
std::string type_of_bytes(std::string_view bytes) {
  if (starts_with(bytes, "\xFF\xD8\xFF")) return "image/jpeg";
  if (starts_with(bytes, "\x1A\x45\xDF\xA3")) return "audio/webm";
  if (starts_with(bytes, "OggS")) return "audio/ogg";
  // This mark stands after the first four bytes, hence the offset; the size is checked first
  // because substr throws past the end.
  if (bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp") return "audio/mp4";
  return "";
}

// The cast keeps bytes above 0x7F from turning negative before they are shifted and combined.
unsigned byte_at(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

}  // namespace

std::string report_id_of(const HttpRequest& request) {
  // A repeated header is refused too, since it would leave two candidate identifiers.
  if (request.header_count("x-report-id") != 1) throw refused("IDENTIFIANT_INVALIDE");
  const std::string id = request.header("x-report-id");
  if (!rules::IsUuid(id)) throw refused("IDENTIFIANT_INVALIDE");
  // One letter case for each identifier, so that a resend in another case still matches.
  return rules::LowerAscii(id);
}

ReportHeaders report_headers_of(const HttpRequest& request) {
  ReportHeaders headers;
  if (request.header_count("x-captured-at") != 1) throw refused("DATE_INVALIDE");
  const std::string captured = request.header("x-captured-at");
  // The shape is tested first, so parse_iso_utc is only given text of the one accepted form.
  const auto at = date_time_shape(captured) ? parse_iso_utc(captured) : std::nullopt;
  if (!at) throw refused("DATE_INVALIDE");
  headers.captured_at = *at;
  // Rewritten from the parsed time rather than copied, so that stored dates share one form and
  // sort as text.
  headers.captured_at_text = iso_utc(*at);
  if (request.header_count("x-duration-ms") > 1) throw refused("DUREE_INVALIDE");
  // Absence is accepted at this point; check_content refuses it for a voice note.
  if (request.has_header("x-duration-ms")) {
    const std::string duration = request.header("x-duration-ms");
    // Nine digits at most: more than a day already, and never an overflow.
    if (!digits(duration) || duration.size() > 9) throw refused("DUREE_INVALIDE");
    headers.duration_ms = std::stoll(duration);
    // Zeros alone pass the digit check, so "000" is refused here.
    if (*headers.duration_ms < 1) throw refused("DUREE_INVALIDE");
  }
  return headers;
}

std::optional<PixelSize> jpeg_size(std::string_view bytes) {
  if (!starts_with(bytes, "\xFF\xD8")) return std::nullopt;
  size_t at = 2;
  // Each turn reads one marker and jumps over its segment by the length it states. Four bytes must
  // remain: the marker's two and a length's two.
  while (at + 4 <= bytes.size()) {
    if (byte_at(bytes, at) != 0xFF) return std::nullopt;
    unsigned marker = byte_at(bytes, at + 1);
    // Fill bytes before a marker.
    while (marker == 0xFF && at + 2 < bytes.size()) marker = byte_at(bytes, ++at + 1);
    at += 2;
    // These markers stand alone, so the next one follows directly and no length may be read.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the image ends, or starts, without a frame
    if (at + 2 > bytes.size()) return std::nullopt;
    // Big-endian, and it counts its own two bytes: below 2 is malformed, and a segment running
    // past the end is refused before anything in it is read.
    const size_t length = (byte_at(bytes, at) << 8) | byte_at(bytes, at + 1);
    if (length < 2 || at + length > bytes.size()) return std::nullopt;
    // The three markers excluded lie in the same range but do not start a frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Seven bytes reach the end of the width, so the reads below stay inside the segment.
      if (length < 7) return std::nullopt;
      // Height comes before width: bytes 04 B0 then 06 40 give 1200 high and 1600 wide, which
      // check_content still accepts.
      const int height = static_cast<int>((byte_at(bytes, at + 3) << 8) | byte_at(bytes, at + 4));
      const int width = static_cast<int>((byte_at(bytes, at + 5) << 8) | byte_at(bytes, at + 6));
      if (width == 0 || height == 0) return std::nullopt;
      return PixelSize{width, height};
    }
    at += length;
  }
  return std::nullopt;
}

ReportContent check_content(std::string_view content_type, std::string_view bytes,
                            const std::optional<long long>& duration_ms) {
  if (bytes.empty()) throw ApiError(415, "FICHIER_INVALIDE");
  const std::string declared = bare_type(content_type);
  const std::string found = type_of_bytes(bytes);
  const bool known = declared == "image/jpeg" || declared == "audio/webm" || declared == "audio/mp4" ||
                     declared == "audio/ogg";
  // The generic type claims nothing, so any recognised content is accepted; a specific type must
  // equal what the bytes show.
  if (declared == "application/octet-stream") {
    if (found.empty()) throw ApiError(415, "FICHIER_INVALIDE");
  } else if (!known || declared != found) {
    throw ApiError(415, "FICHIER_INVALIDE");
  }
  ReportContent content{found == "image/jpeg" ? kPhoto : kVoiceNote, found};
  if (content.kind == std::string(kPhoto)) {
    // The size limit comes before the dimensions are read; exactly 2 MiB passes.
    if (bytes.size() > kLargestPhoto) throw ApiError(413, "TROP_GROS");
    const auto size = jpeg_size(bytes);
    if (!size) throw ApiError(415, "FICHIER_INVALIDE");
    if (std::max(size->width, size->height) > kLongestPhotoSide) throw ApiError(422, "PHOTO_TROP_GRANDE");
  } else {
    if (bytes.size() > kLargestVoiceNote) throw ApiError(413, "TROP_GROS");
    // The length is the one declared in the header; it is not measured from the recording.
    if (!duration_ms) throw refused("DUREE_INVALIDE");
    if (*duration_ms > kLongestVoiceNoteMs) throw ApiError(422, "TROP_LONG");
  }
  return content;
}

}  // namespace ardoxa::missions
