// The HTTP wire as a hostile or clumsy client writes it: limits on the
// request line, the headers and the body (whatever its framing or encoding),
// conflicting framing, pipelining, slow and idle connections.
#include <gtest/gtest.h>
#include <zlib.h>

#include <future>
#include <memory>
#include <vector>

#include "raw_connection.h"
#include "test_service.h"

namespace ardoxa::testing {
namespace {

using namespace std::chrono_literals;

// Compresses text into one complete gzip member held in memory, for the request bodies that carry
// Content-Encoding: gzip.
std::string gzipped(const std::string& text) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
  // zlib wrapper.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size for these settings, so the single deflate call with
  // Z_FINISH below has room to end the stream. It must come after deflateInit2, which fixes the
  // settings it reads.
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  // The buffer was sized for the worst case. Cutting it to total_out keeps the padding out of the
  // body and out of the Content-Length computed from its size.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Names are numbered so no header repeats. The requests add their own Host line, so
// many_headers(99) makes 100 headers in all and many_headers(100) makes 101.
std::string many_headers(int count) {
  std::string headers;
  for (int i = 0; i < count; ++i)
    headers += "X-Essai-" + std::to_string(i) + ": " + std::to_string(i) + "\r\n";
  return headers;
}

// Adds Host and the blank line but no framing: the caller must supply Content-Length or
// Transfer-Encoding. That lets a test send lengths that conflict, are malformed or do not match
// the body.
std::string post(const std::string& path, const std::string& headers, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n" + body;
}

// One request sent raw on its own connection, with the answer it must get. The name appears in
// failure messages to tell which row broke.
struct WireCase {
  std::string name;
  std::string request;
  int status;
  std::string code;  // empty: whatever the route answers
  // A request refused while it was being read ends its connection (what
  // follows cannot be trusted); one read whole keeps it.
  bool ends_connection = false;
};

TEST(Wire, EachFramingAndLimitCaseGetsItsOwnAnswer) {
  TestService service;
  // Exactly 20 bytes, which the rows rely on when they write Content-Length: 20, the chunk size 14
  // (hexadecimal for 20) or two chunks of size a (10 each). Changing this text means changing
  // those numbers. Advancing by 0 keeps the accepted rows from moving the clock for the rows after
  // them.
  const std::string clock = R"({"advanceSeconds":0})";
  const std::string json_length =
      "Content-Type: application/json\r\nContent-Length: " + std::to_string(clock.size()) + "\r\n";
  // 40 MiB of spaces shrink to a small body, far under the 32 MiB limit as sent. Only a limit
  // applied to the decoded size can refuse it.
  const std::string bomb = gzipped(std::string(40u * 1024 * 1024, ' '));
  const std::string small = gzipped(clock);
  // A well-formed form body, so the 415 comes from its type on that route and not from a broken
  // body.
  const std::string multipart =
      "--b\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\na@b.fr\r\n--b--\r\n";
  // Limits are probed close to their edge where it matters: 33554433 is 32 MiB plus one, and the
  // chunk size 2000001 is the same number in hexadecimal. The chunk size past 64 bits ends in
  // enough zeros and a 1 that a parser which wrapped around would take it for a one-byte chunk.
  // Rows refused after a complete body, such as the gzip, media type and range ones, leave
  // ends_connection false. The HTTP/1.0 row sets it although it succeeds, because that version
  // closes by default.
  const std::vector<WireCase> cases = {
      {"100 headers in all are fine",
       "GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n" + many_headers(99) + "\r\n", 200, ""},
      {"101 headers", "GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n" + many_headers(100) + "\r\n", 431,
       "EN_TETES_TROP_GROS", true},
      {"headers over 16 KiB",
       "GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Gros: " + std::string(17000, 'a') + "\r\n\r\n", 431,
       "EN_TETES_TROP_GROS", true},
      {"a URL of 8000 bytes is read",
       "GET /" + std::string(8000, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 404, "INTROUVABLE"},
      {"a URL over 8 KiB", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 414,
       "URL_TROP_LONGUE", true},
      {"HTTP/1.1 without Host", "GET /dev/health HTTP/1.1\r\n\r\n", 400, "REQUETE_INVALIDE", true},
      {"HTTP/1.0 without Host (and closing, as HTTP/1.0 does)", "GET /dev/health HTTP/1.0\r\n\r\n", 200, "",
       true},
      {"two Host headers", "GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: localhost\r\n\r\n", 400,
       "REQUETE_INVALIDE", true},
      {"Content-Length with Transfer-Encoding",
       post("/dev/clock",
            "Content-Type: application/json\r\nContent-Length: 20\r\nTransfer-Encoding: chunked\r\n",
            "14\r\n" + clock + "\r\n0\r\n\r\n"),
       400, "REQUETE_INVALIDE", true},
      {"two different Content-Length",
       post("/dev/clock", "Content-Type: application/json\r\nContent-Length: 20\r\nContent-Length: 21\r\n",
            clock),
       400, "REQUETE_INVALIDE", true},
      {"the same Content-Length twice",
       post("/dev/clock", "Content-Type: application/json\r\nContent-Length: 20\r\nContent-Length: 20\r\n",
            clock),
       200, ""},
      {"a Content-Length that is not a number", post("/dev/clock", "Content-Length: 2x\r\n", ""), 400,
       "REQUETE_INVALIDE", true},
      {"a folded header", "GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Plie: a\r\n b\r\n\r\n", 400,
       "REQUETE_INVALIDE", true},
      {"a space before the colon", "GET /dev/health HTTP/1.1\r\nHost : 127.0.0.1\r\n\r\n", 400,
       "REQUETE_INVALIDE", true},
      {"an unknown transfer coding", post("/dev/clock", "Transfer-Encoding: gzip, chunked\r\n", "0\r\n\r\n"),
       501, "CODAGE_INCONNU", true},
      {"chunked not last", post("/dev/clock", "Transfer-Encoding: chunked, gzip\r\n", "0\r\n\r\n"), 400,
       "REQUETE_INVALIDE", true},
      {"an unknown HTTP version", "GET /dev/health HTTP/2.0\r\nHost: 127.0.0.1\r\n\r\n", 505,
       "VERSION_HTTP_INCONNUE", true},
      {"a chunked body",
       post("/dev/clock", "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n",
            "a\r\n" + clock.substr(0, 10) + "\r\na\r\n" + clock.substr(10) + "\r\n0\r\nX-Fin: 1\r\n\r\n"),
       200, ""},
      {"a chunk without its line end",
       post("/dev/clock", "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n",
            "2\r\n{}XX0\r\n\r\n"),
       400, "REQUETE_INVALIDE", true},
      {"a chunk size that is not hexadecimal", post("/dev/clock", "Transfer-Encoding: chunked\r\n", "zz\r\n"),
       400, "REQUETE_INVALIDE", true},
      {"a declared length over 32 MiB",
       post("/dev/clock", "Content-Type: application/json\r\nContent-Length: 33554433\r\n", ""), 413,
       "TROP_GROS", true},
      {"a chunk over 32 MiB", post("/dev/clock", "Transfer-Encoding: chunked\r\n", "2000001\r\n"), 413,
       "TROP_GROS", true},
      {"a chunk size past 64 bits",
       post("/dev/clock", "Transfer-Encoding: chunked\r\n", "10000000000000000000001\r\n"), 413, "TROP_GROS",
       true},
      {"a gzip body that decodes past 32 MiB",
       post("/dev/clock",
            "Content-Type: application/json\r\nContent-Encoding: gzip\r\nContent-Length: " +
                std::to_string(bomb.size()) + "\r\n",
            bomb),
       413, "TROP_GROS"},
      {"a gzip body is decoded",
       post("/dev/clock",
            "Content-Type: application/json\r\nContent-Encoding: gzip\r\nContent-Length: " +
                std::to_string(small.size()) + "\r\n",
            small),
       200, ""},
      {"a body that is not the gzip it says",
       post("/dev/clock",
            "Content-Type: application/json\r\nContent-Encoding: gzip\r\n"
            "Content-Length: 20\r\n",
            clock),
       400, "REQUETE_INVALIDE"},
      {"an unknown content coding", post("/dev/clock", json_length + "Content-Encoding: br\r\n", clock), 415,
       "TYPE_DE_CONTENU"},
      {"multipart on a JSON route",
       post("/auth/login/request",
            "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: " +
                std::to_string(multipart.size()) + "\r\n",
            multipart),
       415, "TYPE_DE_CONTENU"},
      {"multipart without a body on a JSON route",
       post("/auth/login/request", "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 0\r\n",
            ""),
       415, "TYPE_DE_CONTENU"},
      {"a range of a JSON answer", "GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: bytes=0-3\r\n\r\n",
       416, "PLAGE_REFUSEE"},
      {"a range of a file",
       "GET /exports/accountant.zip?year=2026 HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: bytes=10-\r\n\r\n", 416,
       "PLAGE_REFUSEE"},
      {"a request line without a version", "GET /dev/health\r\nHost: 127.0.0.1\r\n\r\n", 400,
       "REQUETE_INVALIDE", true},
      {"a control character in the target",
       std::string("GET /dev/he\x01lth HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"), 400, "REQUETE_INVALIDE", true},
      {"an absolute target", "GET http://127.0.0.1/dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 400,
       "REQUETE_INVALIDE", true},
  };
  // Each row opens its own connection, since many rows end theirs, but all rows share one service.
  // A row that harmed the service would therefore show in the rows after it.
  for (const WireCase& row : cases) {
    RawConnection connection(service.port());
    ASSERT_TRUE(connection.connected());
    connection.send(row.request);
    const RawAnswer answer = connection.answer();
    EXPECT_EQ(answer.status, row.status) << row.name;
    // Rows with an empty code check only the status, because their body is the route's own answer.
    if (!row.code.empty()) {
      EXPECT_EQ(answer.error(), row.code) << row.name;
    }
    // Holds for each row, refusals included: errors raised while parsing must be JSON like the
    // answers of the routes.
    EXPECT_NE(answer.header("content-type").find("application/json"), std::string::npos) << row.name;
    // The header alone is not enough: the service must announce the close and then really close,
    // or a client could keep writing to it.
    if (row.ends_connection) {
      EXPECT_EQ(answer.header("connection"), "close") << row.name;
      EXPECT_TRUE(connection.closed_within(5s)) << row.name;
    } else {
      // A second request on the same connection shows that the first was consumed exactly. Body
      // bytes left behind, for instance from the 20 that fail to decode as gzip, would be parsed
      // as the start of this request and spoil its status.
      connection.send("GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
      EXPECT_EQ(connection.answer().status, 200) << row.name << ": the connection goes on";
    }
  }
  // Made after all the rows, to show that none of them stopped the service from answering.
  EXPECT_EQ(service.call("GET", "/dev/health").status, 200) << "still serving";
}

TEST(Wire, AChunkedStreamIsStoppedAtTheLimitOnWhatWasRead) {
  TestService service;
  RawConnection connection(service.port());
  // The empty body means that only the headers go out here. The chunks are then written one by one
  // by the loop.
  connection.send(post("/dev/clock", "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n", ""));
  // The size line is hexadecimal: 100000 is 1048576, equal to 1 << 20.
  const std::string chunk = "100000\r\n" + std::string(1 << 20, ' ') + "\r\n";  // 1 MiB each
  // 64 MiB offered; the answer comes after 32 MiB (plus what the socket
  // buffers hold on the way).
  int sent = 0;
  // Stops as soon as something can be read or a send fails, since the service may answer or close
  // while the client is still writing. The final zero-size chunk is not sent, so the request stays
  // incomplete and an answer can only come from the limit.
  while (sent < 64 && !connection.readable()) {
    if (!connection.send(chunk)) break;
    ++sent;
  }
  const RawAnswer answer = connection.answer();
  EXPECT_EQ(answer.status, 413);
  EXPECT_EQ(answer.error(), "TROP_GROS");
  // Reaching 64 would mean the whole offer was accepted before the refusal, so the limit would not
  // have been applied during reading.
  EXPECT_LT(sent, 64) << "refused while the body was still coming";
}

TEST(Wire, PipelinedRequestsAreAnsweredInOrder) {
  TestService service;
  RawConnection connection(service.port());
  const std::string clock = R"({"advanceSeconds":60})";
  // Five requests leave in a single send, so the service can have several in its buffer at once
  // and must find where each ends. The reads below take the answers one at a time, in the order of
  // the requests.
  connection.send(
      "GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
      "GET /nulle-part HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" +
      post("/dev/clock",
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(clock.size()) + "\r\n",
           clock) +
      "HEAD /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
      "GET /dev/clock HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(connection.answer().status, 200);
  // The 404 in second place must not end the connection, or the three requests behind it would get
  // no answer.
  EXPECT_EQ(connection.answer().error(), "INTROUVABLE");
  EXPECT_NE(connection.answer().body.find("\"offsetSeconds\":60"), std::string::npos);
  // A HEAD answer may announce the length of a body that does not follow. The reader has to be
  // told, or it could take the next answer's bytes for that body.
  const RawAnswer head = connection.answer(10s, /*head=*/true);
  EXPECT_EQ(head.status, 200);
  EXPECT_TRUE(head.body.empty());
  const RawAnswer last = connection.answer();
  // The same offset as in the POST's answer shows that the requests also took effect in order: the
  // fourth and fifth ran after the clock had moved by 60.
  EXPECT_NE(last.body.find("\"offsetSeconds\":60"), std::string::npos);
  EXPECT_EQ(last.header("connection"), "close");
  EXPECT_TRUE(connection.closed_within(5s));
}

TEST(Wire, ABodyAwaitingContinueGetsIt) {
  TestService service;
  RawConnection connection(service.port());
  const std::string clock = R"({"advanceSeconds":0})";
  // Sends the headers alone and holds the body back, as a client does after Expect: 100-continue.
  // A service that waited for the body without a word would leave both sides waiting.
  connection.send(post("/dev/clock",
                       "Content-Type: application/json\r\nExpect: 100-continue\r\nContent-Length: " +
                           std::to_string(clock.size()) + "\r\n",
                       ""));
  // The interim 100 is read as an answer of its own. The final status comes from the next read,
  // once the body has gone out.
  EXPECT_EQ(connection.answer().status, 100);
  connection.send(clock);
  EXPECT_EQ(connection.answer().status, 200);
}

TEST(Wire, SlowAndIdleConnectionsAreEnded) {
  // All three delays are shortened so that each row meets its own within a fraction of a second,
  // well inside the 5 seconds allowed for the close.
  ConnectionLimits limits;
  limits.header_timeout = 300ms;
  limits.idle_timeout = 300ms;
  limits.transfer_timeout = 300ms;
  TestService service("none", limits);
  // Each row says what the client sends before it falls silent, and what it should then receive.
  struct Row {
    std::string name;
    std::string sent;
    int status;  // 0: closed without an answer
    std::string code;
  };
  const std::vector<Row> rows = {
      {"idle", "", 0, ""},
      {"headers never finished", "GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lent: ", 408,
       "DELAI_DEPASSE"},
      {"a body that stops coming",
       post("/dev/clock", "Content-Type: application/json\r\nContent-Length: 20\r\n", "{\"adv"), 408,
       "DELAI_DEPASSE"},
      {"kept alive after an answer, then silent", "GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 200,
       ""},
  };
  // The client does not close first, so each close seen here is the service's doing. A request cut
  // short gets a 408, while a connection with nothing pending is closed without one.
  for (const Row& row : rows) {
    RawConnection connection(service.port());
    connection.send(row.sent);
    const RawAnswer answer = connection.answer();
    EXPECT_EQ(answer.status, row.status) << row.name;
    // Compared even when the code is empty, so the idle row and the 200 row must carry no error at
    // all.
    EXPECT_EQ(answer.error(), row.code) << row.name;
    EXPECT_TRUE(connection.closed_within(5s)) << row.name;
  }
}

TEST(Wire, ConnectionsAreBoundedInRequestsAndInNumber) {
  ConnectionLimits limits;
  limits.most_connections = 8;
  limits.requests_per_connection = 3;
  TestService service("none", limits);
  {  // A connection serves a bounded number of requests.
    RawConnection kept(service.port());
    // The three requests are pipelined in one send, which uses up the whole allowance of 3.
    std::string three;
    for (int i = 0; i < 3; ++i) three += "GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    kept.send(three);
    for (int i = 1; i <= 3; ++i) {
      const RawAnswer answer = kept.answer();
      EXPECT_EQ(answer.status, 200);
      // Only the last allowed answer announces the close; the first two must carry no Connection
      // header.
      EXPECT_EQ(answer.header("connection"), i == 3 ? "close" : "") << i;
    }
    EXPECT_TRUE(kept.closed_within(5s));
  }

  // Beyond the cap, a newcomer is told so at once. (Connections just closed
  // by the client may still count for a moment: those are tried again.)
  std::vector<std::unique_ptr<RawConnection>> held;
  // Fills the 8 places with connections that were served and are kept open. Up to 100 tries with
  // 20 ms pauses give about two seconds for earlier closes to be noticed.
  for (int tries = 0; held.size() < 8 && tries < 100; ++tries) {
    auto connection = std::make_unique<RawConnection>(service.port());
    connection->send("GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const int status = connection->answer().status;
    // A 200 proves that the connection holds a place. A refused one is dropped at the end of the
    // pass and tried again.
    if (status == 200) {
      held.push_back(std::move(connection));
    } else {
      std::this_thread::sleep_for(20ms);
    }
  }
  // The next check means nothing unless all 8 places are taken, so the test stops here if they are
  // not.
  ASSERT_EQ(held.size(), 8u);
  RawConnection surplus(service.port());
  surplus.send("GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const RawAnswer refused = surplus.answer();
  EXPECT_EQ(refused.status, 503);
  EXPECT_EQ(refused.error(), "TROP_DE_CONNEXIONS");
  EXPECT_EQ(refused.header("retry-after"), "1");
  // Once one goes, a newcomer is served again.
  held.pop_back();
  // The service may take a moment to notice the close, so the newcomer tries repeatedly. The first
  // 200 ends the test with success; running out of tries reaches the failure below.
  for (int tries = 0; tries < 100; ++tries) {
    RawConnection again(service.port());
    again.send("GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    if (again.answer().status == 200) return;
    std::this_thread::sleep_for(20ms);
  }
  ADD_FAILURE() << "no room again after a connection closed";
}

TEST(Wire, ANewcomerIsAnsweredWhile256SlowOrIdleConnectionsAreHeld) {
  TestService service;
  std::vector<std::unique_ptr<RawConnection>> held;
  // The remainder by 3 mixes the kinds of connection: 86 are idle from the start, 85 are stuck in
  // their headers and 85 are kept alive.
  for (int i = 0; i < 256; ++i) {
    auto connection = std::make_unique<RawConnection>(service.port());
    ASSERT_TRUE(connection->connected());
    switch (i % 3) {
      case 0:  // idle from the start
        break;
      case 1:  // slow: a request head that never ends
        connection->send("GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lent: ");
        break;
      default:  // kept alive after an answer
        connection->send("GET /dev/health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        // Reading the answer makes sure the request is finished, so the connection is waiting
        // between requests and not still being served.
        ASSERT_EQ(connection->answer().status, 200);
    }
    held.push_back(std::move(connection));
  }
  // The held connections are still in scope, so these calls run beside them. They fail if waiting
  // clients use up whatever serves requests.
  const std::string owner = service.new_owner("nouveau@b.fr");
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, owner).status, 200);
  EXPECT_EQ(service.call("GET", "/dev/health").status, 200);
}

}  // namespace
}  // namespace ardoxa::testing
