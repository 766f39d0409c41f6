/*
 * Connects WebKit's scheme callback to an AssetServer. The callback asks the server for an answer,
 * then either finishes the request with a not-found error or wraps the body in a stream with
 * status and headers. The server travels as a bare pointer that is never freed here, and the
 * callback reads it on each request.
 */
#include "window/asset_scheme.h"

#include <cstdio>
#include <string>

namespace ardoxa {
namespace {

void release_body(gpointer body) { delete static_cast<std::string*>(body); }

void answer_request(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto* server = static_cast<const AssetServer*>(user_data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  AssetAnswer answer = server->serve(path != nullptr ? path : "");
  if (!answer.found) {
    std::fprintf(stderr, "ardoxa: ressource introuvable : %s\n", answer.key.c_str());
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Ressource introuvable : %s",
                                answer.key.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }

  const std::string content_type(answer.content_type);
  // The body moves to the heap because WebKit may read the stream after this function returns. The
  // GBytes owns the string, and release_body deletes it once the last reference is gone.
  auto* body = new std::string(std::move(answer.body));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(), &release_body, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());

  // The page's fetch only sees headers present here, the content type included.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  // An empty policy means no header is sent, rather than an empty one.
  if (!answer.policy.empty()) {
    const std::string policy(answer.policy);
    soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership

  webkit_uri_scheme_request_finish_with_response(request, response);
  // These drop only this function's references; the request keeps what it still needs to read.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const AssetServer& server) {
  webkit_web_context_register_uri_scheme(context, kAssetScheme, &answer_request,
                                         const_cast<AssetServer*>(&server), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAssetScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAssetScheme);
}

}  // namespace ardoxa
