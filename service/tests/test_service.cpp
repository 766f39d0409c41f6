/*
 * Runs a complete App on a background thread of the test process and talks to it over real
 * loopback HTTP. The constructor makes a temporary data directory and returns only once the health
 * route answers; the destructor stops the service before deleting that directory. Requests go
 * through call() or raw(), where a status of 0 means that no answer came. The account helpers
 * chain such requests and read the mailed codes straight from the app's mailbox, so a test gets a
 * usable token in one step.
 */
#include "test_service.h"

#include "raw_connection.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace ardoxa::testing {

// Exceptions are turned off in the parser, so an empty or malformed body gives a discarded value
// and does not throw.
json Answer::data() const { return json::parse(body, nullptr, false); }

// Gives an empty string when the body is not a JSON object or its error field is missing or not a
// string, so tests can compare without checking first.
std::string Answer::error() const {
  const json value = data();
  return value.is_object() && value.contains("error") && value["error"].is_string()
             ? value["error"].get<std::string>()
             : std::string();
}

// Header names are compared without regard to case. A missing header and an empty one both give an
// empty string.
std::string Answer::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return {};
}

TestService::TestService(const std::string& seed, ConnectionLimits limits) : seed_(seed), limits_(limits) {
  // mkdtemp overwrites the six X characters in place, so the path must sit in a mutable string,
  // which then holds the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "ardoxa-service-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  data_dir_ = pattern;
  start();
}

TestService::~TestService() {
  stop();
  // The error_code overload reports failures without throwing, which matters inside a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(data_dir_, ignored);
}

void TestService::start() {
  App::Options options;
  // Port 0 lets the system choose a free port, so a restart may land on another one: read port()
  // again after it.
  options.settings.port = 0;
  options.settings.data_dir = data_dir_.string();
  options.settings.seed = seed_;
  options.connections = limits_;
  options.out = &output_;
  app_ = std::make_unique<App>(options);
  serving_ = std::thread([this] { app_->run(); });
  // run() starts on another thread, so the first calls may find nobody listening and give status
  // 0. The 500 tries with 10 ms pauses allow at least five seconds.
  for (int i = 0; i < 500; ++i) {
    if (call("GET", "/dev/health").status == 200) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  stop();  // a joinable thread must not outlive the throw
  throw std::runtime_error("le service de test ne répond pas");
}

// Does nothing when no app exists, so it can be called twice. The order matters: stopping makes
// run() return, joining waits for that, and only then may the App that the thread uses be
// destroyed.
void TestService::stop() {
  if (!app_) return;
  app_->stop();
  if (serving_.joinable()) serving_.join();
  app_.reset();
}

void TestService::restart() {
  stop();
  start();
}

Answer TestService::call(const std::string& method, const std::string& path, const std::optional<json>& body,
                         const std::string& token, const httplib::Headers& extra) const {
  if (body) return raw(method, path, body->dump(), "application/json", token, extra);
  httplib::Headers headers = extra;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  httplib::Client client("127.0.0.1", app_->port());
  client.set_read_timeout(60);
  // A method not named here is sent as PATCH.
  httplib::Result result = method == "GET"       ? client.Get(path, headers)
                           : method == "DELETE"  ? client.Delete(path, headers)
                           : method == "OPTIONS" ? client.Options(path, headers)
                           : method == "POST"    ? client.Post(path, headers)
                           : method == "PUT"     ? client.Put(path, headers, "", "")
                                                 : client.Patch(path, headers, "", "");
  if (!result) return {};
  return {result->status, result->body, result->headers};
}

Answer TestService::raw(const std::string& method, const std::string& path, const std::string& body,
                        const std::string& content_type, const std::string& token,
                        const httplib::Headers& extra) const {
  httplib::Client client("127.0.0.1", app_->port());
  client.set_read_timeout(60);
  httplib::Headers headers = extra;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  httplib::Result result = method == "POST"    ? client.Post(path, headers, body, content_type)
                           : method == "PUT"   ? client.Put(path, headers, body, content_type)
                           : method == "PATCH" ? client.Patch(path, headers, body, content_type)
                                               : client.Delete(path, headers, body, content_type);
  if (!result) return {};
  return {result->status, result->body, result->headers};
}

// Returns the first match, which is the newest because the mailbox lists newest first. Messages
// without a code are skipped, and no match gives an empty string.
std::string TestService::last_code(const std::string& to, const std::string& kind) const {
  for (const MailMessage& message : app_->mailbox().messages()) {
    if (message.to == to && message.kind == kind && message.code) return *message.code;
  }
  return {};
}

// Sign-up and code requests are limited per client address: each one the
// helpers make comes from its own loopback address, so that a test may make as
// many owners as it needs.
Answer TestService::from_new_client(const std::string& path, const json& body) const {
  const std::string from =
      "127.0." + std::to_string(1 + (clients_ / 250) % 250) + "." + std::to_string(2 + clients_ % 250);
  ++clients_;
  RawConnection connection(port(), from);
  const std::string text = body.dump();
  connection.send("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                  "Content-Length: " + std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n" + text);
  const RawAnswer answer = connection.answer();
  Answer result{answer.status, answer.body, {}};
  for (const auto& [name, value] : answer.headers) result.headers.emplace(name, value);
  return result;
}

// The answer to the code request is ignored: if it failed, verification fails too unless an older
// code still works, and a failed verification gives an empty token.
std::string TestService::sign_in(const std::string& email) {
  from_new_client("/auth/login/request", json{{"email", email}});
  const Answer verified =
      call("POST", "/auth/login/verify", json{{"email", email}, {"code", last_code(email)}});
  return verified.status == 200 ? verified.data()["token"].get<std::string>() : std::string();
}

std::string TestService::new_owner(const std::string& email, const std::string& organization,
                                   const std::string& name) {
  from_new_client("/auth/signup",
                  json{{"organizationName", organization}, {"displayName", name}, {"email", email}});
  const Answer verified =
      call("POST", "/auth/login/verify", json{{"email", email}, {"code", last_code(email)}});
  return verified.status == 200 ? verified.data()["token"].get<std::string>() : std::string();
}

// If pairing fails, the user id is still returned, with an empty token.
std::pair<std::string, std::string> TestService::new_field_user(const std::string& owner_token,
                                                                const std::string& name) {
  const json added = call("POST", "/team/field-users", json{{"displayName", name}}, owner_token).data();
  const Answer paired = call("POST", "/auth/pair", json{{"code", added.value("code", "")}});
  return {added.value("userId", ""), paired.status == 200 ? paired.data()["token"].get<std::string>() : ""};
}

}  // namespace ardoxa::testing
