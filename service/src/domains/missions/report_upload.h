// A field report as it arrives: the bytes of a photo or a voice note and the
// headers that describe it. Checks on what was sent, before anything is
// looked up; each refusal is an ApiError in the outbox's definitive class.
//
//   x-report-id     the report's identifier made on the device (a UUID)
//   x-captured-at   when it was captured, an ISO 8601 UTC date-time
//   x-duration-ms   a voice note's length in milliseconds (digits)
//   content-type    image/jpeg; audio/webm, audio/mp4, audio/ogg (parameters
//                   allowed); application/octet-stream recognised from the bytes
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "clock/clock.h"
#include "http/http_request.h"

namespace ardoxa::missions {

inline constexpr const char* kPhoto = "PHOTO";
inline constexpr const char* kVoiceNote = "VOCAL";

inline constexpr size_t kLargestPhoto = 2 * 1024 * 1024;
inline constexpr size_t kLargestVoiceNote = 10 * 1024 * 1024;
// The capture never sends a longer side above this.
inline constexpr int kLongestPhotoSide = 1600;
inline constexpr long long kLongestVoiceNoteMs = 120000;

// The report's identifier, lower-cased: 400 IDENTIFIANT_INVALIDE when the
// header is missing or not a UUID.
std::string report_id_of(const HttpRequest& request);

struct ReportHeaders {
  TimePoint captured_at;
  std::string captured_at_text;  // as stored, ISO 8601 UTC with milliseconds
  std::optional<long long> duration_ms;
};

// 400 DATE_INVALIDE for a missing or malformed x-captured-at, DUREE_INVALIDE
// for a malformed x-duration-ms (or one below 1).
ReportHeaders report_headers_of(const HttpRequest& request);

struct ReportContent {
  std::string kind;          // PHOTO or VOCAL
  std::string content_type;  // image/jpeg, audio/webm, audio/mp4 or audio/ogg
};

// What the bytes are: 415 FICHIER_INVALIDE for an empty body, another type,
// or bytes that are not what the type says; 413 TROP_GROS for a photo over
// 2 MiB or a voice note over 10 MiB; 422 PHOTO_TROP_GRANDE for a photo whose
// longer side exceeds 1600 pixels; 400 DUREE_INVALIDE for a voice note
// without its length, 422 TROP_LONG for one over 120 000 ms.
ReportContent check_content(std::string_view content_type, std::string_view bytes,
                            const std::optional<long long>& duration_ms);

// A JPEG's width and height, from its frame header; none when the bytes are
// not a readable JPEG.
struct PixelSize {
  int width = 0;
  int height = 0;
};
std::optional<PixelSize> jpeg_size(std::string_view bytes);

}  // namespace ardoxa::missions
