// Reading HTTP/1.1 requests from a connection's bytes, as they arrive, within
// limits that are checked before anything beyond them is kept:
//   - request line: a target over 8 KiB is 414 URL_TROP_LONGUE;
//   - headers: more than 100, or more than 16 KiB in all, is 431
//     EN_TETES_TROP_GROS (trailers of a chunked body count with them);
//   - framing: Content-Length with Transfer-Encoding, two different
//     Content-Length values, an HTTP/1.1 request without exactly one Host, a
//     folded header line or a malformed chunk is 400 REQUETE_INVALIDE; a
//     transfer coding other than chunked is 501 CODAGE_INCONNU;
//   - body: a declared length over 32 MiB, or chunks adding up to more, is 413
//     TROP_GROS as soon as the length or chunk size is read.
// One reader serves the successive requests of one connection: after a
// complete request, the bytes that follow (a pipelined request) stay in the
// input for the next read.
#pragma once

#include <cstddef>
#include <string>

#include "http/http_request.h"

namespace ardoxa {

// The largest body of any request, as received and once decoded.
inline constexpr size_t kLargestRequestBody = 32 * 1024 * 1024;

struct RequestLimits {
  size_t target_bytes = 8 * 1024;
  size_t header_count = 100;
  size_t header_bytes = 16 * 1024;
  size_t body_bytes = kLargestRequestBody;
};

struct Refusal {
  int status = 400;
  std::string code = "REQUETE_INVALIDE";
};

class RequestReader {
public:
  enum class Progress { NeedMore, Complete, Refused };

  explicit RequestReader(RequestLimits limits = {});

  // Reads what it can from the front of `input` and removes it from there.
  Progress read(std::string& input);

  // The complete request; the reader is then ready for the next one.
  HttpRequest take();
  // Why the request was refused (after Refused). The connection cannot be
  // read further.
  const Refusal& refusal() const { return refusal_; }
  // The request read so far (its headers, once they are complete), so that
  // a refusal can still answer with the right CORS headers.
  const HttpRequest& partial() const { return request_; }

  // True once any byte of the current request has been read.
  bool started() const { return state_ != State::RequestLine || started_; }
  // True while the headers are complete and the body is being read.
  bool reading_body() const;
  // True when the client waits for "100 Continue" before sending its body;
  // cleared by continue_sent().
  bool expects_continue() const { return expects_continue_; }
  void continue_sent() { expects_continue_ = false; }

private:
  enum class State {
    RequestLine,
    Headers,
    Body,
    ChunkSize,
    ChunkData,
    ChunkEnd,
    Trailers,
    Complete,
    Refused
  };

  Progress refuse(int status, const char* code);
  // One line ending in LF (CR LF or LF), without its ending; false when the
  // line is not complete yet.
  bool take_line(std::string& input, size_t& offset, std::string& line);
  Progress request_line(const std::string& line);
  Progress header_line(const std::string& line, bool trailer);
  Progress headers_done();

  RequestLimits limits_;
  State state_ = State::RequestLine;
  bool started_ = false;
  HttpRequest request_;
  Refusal refusal_;
  size_t header_bytes_ = 0;
  size_t header_count_ = 0;
  unsigned long long remaining_ = 0;  // of the body, or of the current chunk
  size_t body_total_ = 0;
  bool expects_continue_ = false;
};

}  // namespace ardoxa
