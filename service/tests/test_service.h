// A development service running in-process on a free port with a fresh data
// directory, and a small client for the tests.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/app.h"

namespace ardoxa::testing {

using nlohmann::json;

struct Answer {
  int status = 0;  // 0: no answer
  std::string body;
  httplib::Headers headers;

  json data() const;  // the body as JSON (discarded when it is not)
  std::string error() const;
  std::string header(const std::string& name) const;
};

class TestService {
public:
  explicit TestService(const std::string& seed = "none", ConnectionLimits limits = {});
  ~TestService();

  // Stops and starts again on the same data directory.
  void restart();
  int port() const { return app_->port(); }
  App& app() { return *app_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }
  std::string output() const { return output_.str(); }

  Answer call(const std::string& method, const std::string& path,
              const std::optional<json>& body = std::nullopt, const std::string& token = "",
              const httplib::Headers& headers = {}) const;
  // A request with a body sent exactly as given.
  Answer raw(const std::string& method, const std::string& path, const std::string& body,
             const std::string& content_type, const std::string& token = "",
             const httplib::Headers& headers = {}) const;

  // The code of the newest mailbox message to `to` of the given kind.
  std::string last_code(const std::string& to, const std::string& kind = "CODE_CONNEXION") const;
  // Signs up a new owner and signs in; returns the token.
  std::string new_owner(const std::string& email, const std::string& organization = "Plomberie Test",
                        const std::string& name = "Alex");
  // Signs an existing owner in with an e-mailed code.
  std::string sign_in(const std::string& email);
  // Adds a field user and pairs a device for them: {userId, token}.
  std::pair<std::string, std::string> new_field_user(const std::string& owner_token, const std::string& name);

private:
  void start();
  void stop();
  Answer from_new_client(const std::string& path, const json& body) const;

  std::string seed_;
  ConnectionLimits limits_;
  std::filesystem::path data_dir_;
  std::ostringstream output_;
  std::unique_ptr<App> app_;
  std::thread serving_;
  mutable int clients_ = 0;
};

}  // namespace ardoxa::testing
