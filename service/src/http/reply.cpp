/*
 * Builds the three kinds of answer; json stays unset for a 204 or a file, which is how
 * HttpServer::write tells them from JSON.
 */
#include "http/reply.h"

namespace ardoxa {

Reply Reply::object(nlohmann::json body, int status) {
  Reply reply;
  reply.status = status;
  reply.json = std::move(body);
  return reply;
}

Reply Reply::no_content() {
  Reply reply;
  reply.status = 204;
  return reply;
}

Reply Reply::file(std::string bytes, std::string content_type) {
  Reply reply;
  reply.bytes = std::move(bytes);
  reply.content_type = std::move(content_type);
  return reply;
}

}  // namespace ardoxa
