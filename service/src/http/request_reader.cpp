/*
 * Turns a connection's bytes into one HttpRequest at a time, with a state machine that can stop at
 * any byte and resume at the next read. The request line leads to the headers, then headers_done
 * picks the framing: no body, a counted body, or chunks that cycle through size, data and end
 * until a zero size opens the trailers. State, counters and the partial request carry over between
 * calls, so the caller keeps the unread bytes in the same input and calls take() after Complete
 * before reading on. After a refusal, further reads only repeat Refused.
 */
#include "http/request_reader.h"

#include <vector>

#include "ardoxa/rules/validation/unicode_text.h"

namespace ardoxa {

namespace {

constexpr size_t kLongestMethod = 32;
// Bounds a chunk size line whose LF has not arrived, so that an endless extension cannot pile up
// in the input.
constexpr size_t kLongestChunkLine = 1024;

bool token_character(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  for (char allowed : std::string_view("!#$%&'*+-.^_`|~")) {
    if (c == static_cast<unsigned char>(allowed)) return true;
  }
  return false;
}

bool token(std::string_view text) {
  if (text.empty()) return false;
  for (unsigned char c : text) {
    if (!token_character(c)) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The comma-separated items of every value of a header, trimmed.
std::vector<std::string> list_items(const HttpRequest& request, std::string_view name) {
  std::vector<std::string> items;
  for (auto [it, end] = request.headers.equal_range(name); it != end; ++it) {
    std::string_view rest = it->second;
    // Empty items are kept for the caller to judge: 5,,5 gives three items, and an empty value
    // gives one empty item.
    while (true) {
      const size_t comma = rest.find(',');
      items.emplace_back(trimmed(rest.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  return items;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RequestReader::RequestReader(RequestLimits limits) : limits_(limits) {}

bool RequestReader::reading_body() const {
  return state_ == State::Body || state_ == State::ChunkSize || state_ == State::ChunkData ||
         state_ == State::ChunkEnd || state_ == State::Trailers;
}

// Also clears the 100 Continue flag, so that a client is not invited to send a body that will not
// be read.
RequestReader::Progress RequestReader::refuse(int status, const char* code) {
  state_ = State::Refused;
  refusal_ = {status, code};
  expects_continue_ = false;
  return Progress::Refused;
}

bool RequestReader::take_line(std::string& input, size_t& offset, std::string& line) {
  const size_t newline = input.find('\n', offset);
  if (newline == std::string::npos) return false;
  size_t end = newline;
  // The test on end keeps the look-back inside this line: for a bare LF, the byte before belongs
  // to the previous line or does not exist.
  if (end > offset && input[end - 1] == '\r') --end;
  line.assign(input, offset, end - offset);
  offset = newline + 1;
  return true;
}

RequestReader::Progress RequestReader::read(std::string& input) {
  // Consumed bytes are counted here and erased once at the end, which avoids shifting the input
  // after each line.
  size_t offset = 0;
  Progress progress = Progress::NeedMore;
  std::string line;
  // Inside the loop NeedMore means carry on; running out of bytes leaves by a break, with progress
  // still NeedMore for the caller.
  while (progress == Progress::NeedMore) {
    if (state_ == State::Complete) {
      progress = Progress::Complete;
      break;
    }
    if (state_ == State::Refused) {
      progress = Progress::Refused;
      break;
    }
    const size_t available = input.size() - offset;
    if (state_ == State::Body || state_ == State::ChunkData) {
      if (available == 0) break;
      const size_t take = static_cast<size_t>(std::min<unsigned long long>(remaining_, available));
      request_.body.append(input, offset, take);
      offset += take;
      remaining_ -= take;
      // A finished body completes on the next pass, without needing more input; a finished chunk
      // still has its line ending to come.
      if (remaining_ == 0) state_ = state_ == State::Body ? State::Complete : State::ChunkEnd;
      continue;
    }
    if (state_ == State::ChunkEnd) {
      // A lone CR may be the first half of CR LF, so it waits for the next byte instead of being
      // refused.
      if (available == 0 || (available == 1 && input[offset] == '\r')) break;
      if (input[offset] == '\n') {
        offset += 1;
      } else if (input.compare(offset, 2, "\r\n") == 0) {
        offset += 2;
      } else {
        progress = refuse(400, "REQUETE_INVALIDE");
        break;
      }
      state_ = State::ChunkSize;
      continue;
    }

    // The states below read whole lines; the limits hold for a line still
    // being received too.
    if (!take_line(input, offset, line)) {
      // With the default limits an unfinished request line may reach 8240 bytes (8192 + 32 + 16).
      // Beyond that, a space after at most 32 bytes shows that the target is what is too long,
      // hence 414; without one the method itself is invalid, hence 400.
      if (state_ == State::RequestLine && available > limits_.target_bytes + kLongestMethod + 16) {
        const size_t space = input.find(' ', offset);
        const bool long_target = space != std::string::npos && space - offset <= kLongestMethod;
        progress = long_target ? refuse(414, "URL_TROP_LONGUE") : refuse(400, "REQUETE_INVALIDE");
      } else if ((state_ == State::Headers || state_ == State::Trailers) &&
                 header_bytes_ + available > limits_.header_bytes) {
        // header_bytes_ covers only finished lines; adding the bytes still waiting stops a single
        // header that never ends.
        progress = refuse(431, "EN_TETES_TROP_GROS");
      } else if (state_ == State::ChunkSize && available > kLongestChunkLine) {
        progress = refuse(400, "REQUETE_INVALIDE");
      }
      // Part of a line is enough to count as a started request, even though its bytes stay in the
      // input.
      if (available > 0) started_ = true;
      break;
    }
    started_ = true;
    switch (state_) {
      case State::RequestLine:
        // Empty lines before a request are tolerated.
        if (!line.empty()) progress = request_line(line);
        break;
      case State::Headers:
      case State::Trailers: {
        // The 2 counts the line ending, even when it is a bare LF: "A: b" adds 6. Trailers
        // continue the same total.
        header_bytes_ += line.size() + 2;
        if (header_bytes_ > limits_.header_bytes) {
          progress = refuse(431, "EN_TETES_TROP_GROS");
        } else if (line.empty() && state_ == State::Headers) {
          progress = headers_done();
        } else if (line.empty()) {
          state_ = State::Complete;
        } else {
          progress = header_line(line, state_ == State::Trailers);
        }
        break;
      }
      case State::ChunkSize: {
        size_t i = 0;
        unsigned long long size = 0;
        bool too_big = false;
        while (i < line.size() && hex_digit(line[i]) >= 0) {
          // Adding stops once the size passes the limit, so further digits cannot overflow it;
          // they are still read to check the syntax. With the default limit, 0x2000000, the eighth
          // digit of 20000000 sets too_big.
          if (!too_big) size = size * 16 + static_cast<unsigned long long>(hex_digit(line[i]));
          too_big = too_big || size > limits_.body_bytes;
          ++i;
        }
        std::string_view rest = trimmed(std::string_view(line).substr(i));
        // At least one hex digit is required, and only an extension starting with a semicolon may
        // follow. Its text is checked for control characters, then ignored.
        bool clean = i > 0 && (rest.empty() || rest.front() == ';');
        for (unsigned char c : rest) clean = clean && (c >= 0x20 || c == '\t') && c != 0x7F;
        if (!clean) {
          progress = refuse(400, "REQUETE_INVALIDE");
        } else if (too_big || body_total_ + size > limits_.body_bytes) {
          progress = refuse(413, "TROP_GROS");
        } else if (size == 0) {
          state_ = State::Trailers;
        } else {
          // A chunk counts as soon as it is announced, before its data is kept: with the default
          // 32 MiB, 20 MiB then 13 MiB is refused at the second size line.
          body_total_ += static_cast<size_t>(size);
          remaining_ = size;
          state_ = State::ChunkData;
        }
        break;
      }
      // The remaining states are dealt with above and do not reach this switch.
      default:
        break;
    }
  }
  input.erase(0, offset);
  return progress;
}

// Splits at the first and last space, so an extra space falls inside the target and fails the
// character check there. Nothing is stored in request_ until all three parts have passed.
RequestReader::Progress RequestReader::request_line(const std::string& line) {
  const size_t first = line.find(' ');
  const size_t last = line.rfind(' ');
  if (first == std::string::npos || first == last) return refuse(400, "REQUETE_INVALIDE");
  const std::string_view method = std::string_view(line).substr(0, first);
  const std::string_view target = std::string_view(line).substr(first + 1, last - first - 1);
  const std::string_view version = std::string_view(line).substr(last + 1);
  if (method.size() > kLongestMethod || !token(method)) return refuse(400, "REQUETE_INVALIDE");
  if (target.size() > limits_.target_bytes) return refuse(414, "URL_TROP_LONGUE");
  for (unsigned char c : target) {
    if (c <= 0x20 || c >= 0x7F) return refuse(400, "REQUETE_INVALIDE");
  }
  // The target must be a path; a full URL is refused, and * is accepted for OPTIONS alone.
  if (target.empty() || (target.front() != '/' && !(method == "OPTIONS" && target == "*"))) {
    return refuse(400, "REQUETE_INVALIDE");
  }
  if (version != "HTTP/1.1" && version != "HTTP/1.0") {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const bool http = version.size() == 8 && version.substr(0, 5) == "HTTP/" && digit(version[5]) &&
                      version[6] == '.' && digit(version[7]);
    // A well-formed but unsupported version such as HTTP/2.0 gets 505; text that is no version at
    // all gets 400.
    return http ? refuse(505, "VERSION_HTTP_INCONNUE") : refuse(400, "REQUETE_INVALIDE");
  }
  request_.method = method;
  request_.target = target;
  request_.version = version;
  state_ = State::Headers;
  return Progress::NeedMore;
}

// Expects a line that is not empty, since it looks at the first character; read() handles the
// empty line itself.
RequestReader::Progress RequestReader::header_line(const std::string& line, bool trailer) {
  // A folded line (obsolete line folding) is refused.
  if (line.front() == ' ' || line.front() == '\t') return refuse(400, "REQUETE_INVALIDE");
  const size_t colon = line.find(':');
  // token() also refuses an empty name and a space before the colon.
  if (colon == std::string::npos || !token(std::string_view(line).substr(0, colon))) {
    return refuse(400, "REQUETE_INVALIDE");
  }
  const std::string_view value = trimmed(std::string_view(line).substr(colon + 1));
  for (unsigned char c : value) {
    if ((c < 0x20 && c != '\t') || c == 0x7F) return refuse(400, "REQUETE_INVALIDE");
  }
  if (++header_count_ > limits_.header_count) return refuse(431, "EN_TETES_TROP_GROS");
  // Trailer fields are counted against the limits, then dropped.
  if (!trailer) request_.headers.emplace(line.substr(0, colon), std::string(value));
  return Progress::NeedMore;
}

// Runs once per request, at the empty line after the headers, and settles the framing before any
// body byte is taken.
RequestReader::Progress RequestReader::headers_done() {
  const bool http11 = request_.version == "HTTP/1.1";
  const size_t hosts = request_.header_count("Host");
  // HTTP/1.0 may leave Host out, but two Host headers are refused in either version.
  if (hosts > 1 || (http11 && hosts == 0)) return refuse(400, "REQUETE_INVALIDE");

  const bool has_length = request_.has_header("Content-Length");
  if (request_.has_header("Transfer-Encoding")) {
    if (!http11 || has_length) return refuse(400, "REQUETE_INVALIDE");
    std::vector<std::string> codings;
    for (const std::string& item : list_items(request_, "Transfer-Encoding")) {
      if (!item.empty()) codings.push_back(rules::LowerAscii(item));
    }
    size_t chunked = 0;
    for (const std::string& coding : codings) chunked += coding == "chunked";
    // chunked must appear once and come last: gzip alone gives 501, "chunked, gzip" gives 400, and
    // "gzip, chunked" passes here to get 501 just below.
    if (codings.empty() || codings.back() != "chunked" || chunked > 1) {
      return chunked == 0 && !codings.empty() ? refuse(501, "CODAGE_INCONNU")
                                              : refuse(400, "REQUETE_INVALIDE");
    }
    if (codings.size() > 1) return refuse(501, "CODAGE_INCONNU");
    state_ = State::ChunkSize;
  } else if (has_length) {
    // Several values are accepted only when they are all the same.
    unsigned long long length = 0;
    bool first = true;
    for (const std::string& item : list_items(request_, "Content-Length")) {
      if (item.empty()) return refuse(400, "REQUETE_INVALIDE");
      unsigned long long value = 0;
      for (char c : item) {
        if (c < '0' || c > '9') return refuse(400, "REQUETE_INVALIDE");
        // Digits stop adding up once the value is over the limit, so it cannot overflow: under the
        // default limit 99999999999 stays at 99999999 and is refused below.
        if (value <= limits_.body_bytes) value = value * 10 + static_cast<unsigned long long>(c - '0');
      }
      // Numbers are compared, not texts, so 5 and 05 agree.
      if (!first && value != length) return refuse(400, "REQUETE_INVALIDE");
      length = value;
      first = false;
    }
    if (length > limits_.body_bytes) return refuse(413, "TROP_GROS");
    remaining_ = length;
    // A zero length must complete here, because the Body state waits for at least one byte.
    state_ = length == 0 ? State::Complete : State::Body;
  } else {
    state_ = State::Complete;
  }
  if (state_ != State::Complete && http11 && rules::LowerAscii(request_.header("Expect")) == "100-continue") {
    expects_continue_ = true;
  }
  return Progress::NeedMore;
}

// Meant for after Complete. Every per-request counter restarts, so one request's headers and
// chunks do not weigh on the next one's limits.
HttpRequest RequestReader::take() {
  HttpRequest request = std::move(request_);
  request_ = HttpRequest();
  state_ = State::RequestLine;
  started_ = false;
  header_bytes_ = 0;
  header_count_ = 0;
  remaining_ = 0;
  body_total_ = 0;
  expects_continue_ = false;
  return request;
}

}  // namespace ardoxa
