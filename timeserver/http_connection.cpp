/*
 * Turns the bytes of one HTTP/1.x connection into replies. The caller asks room(), passes at most
 * that many bytes to received(), then calls next(), which runs parse() and fills in the time
 * answer. buffer_ holds bytes not yet parsed, bodyLeft_ counts body bytes still to discard, and
 * pending_ keeps the reply that waits for them. Once closed_ is set, room() is 0 and parse() gives
 * no more replies.
 */
#include "timeserver/http_connection.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace timeserver {
namespace {

const char* reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 408:
      return "Request Timeout";
    case 413:
      return "Payload Too Large";
    case 431:
      return "Request Header Fields Too Large";
    case 501:
      return "Not Implemented";
    case 505:
      return "HTTP Version Not Supported";
  }
  return "Error";
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The end of the head ("\r\n\r\n", or bare "\n\n" from lenient clients), or npos.
size_t headEnd(const std::string& b, size_t& terminatorLength) {
  size_t crlf = b.find("\r\n\r\n");
  size_t lf = b.find("\n\n");
  // The earlier end wins, so a request ended by \n\n is not merged with a later one ended by
  // \r\n\r\n.
  if (crlf != std::string::npos && (lf == std::string::npos || crlf < lf)) {
    terminatorLength = 4;
    return crlf;
  }
  terminatorLength = 2;
  return lf;
}

}  // namespace

std::string responseBytes(int status, const std::string& contentType, const std::string& body,
                          bool close) {
  std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
  if (!contentType.empty()) out += "Content-Type: " + contentType + "\r\n";
  out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  out += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
  out += body;
  return out;
}

// The order of the checks matters: while a body is arriving pending_ is set too, and testing it
// first would refuse the very bytes the reply waits for.
size_t HttpConnection::room() const {
  if (closed_) return 0;
  if (bodyLeft_ > 0) return bodyLeft_;
  if (pending_) return 0;
  // The 4 leaves space for the terminator: with 8000 bytes held, 8192 + 4 - 8000 = 196 more fit.
  // The min keeps the unsigned difference from wrapping.
  return limits_.maxHead + 4 - std::min(buffer_.size(), limits_.maxHead + 4);
}

void HttpConnection::received(const char* data, size_t size) {
  size = std::min(size, room());
  if (bodyLeft_ > 0) {
    // A small declared body is dropped as it comes, never kept.
    size_t drop = std::min(size, bodyLeft_);
    bodyLeft_ -= drop;
    data += drop;
    size -= drop;
  }
  buffer_.append(data, size);
}

Reply HttpConnection::fail(int status) {
  closed_ = true;
  buffer_.clear();
  return Reply{status, responseBytes(status, "", "", true), true};
}

std::optional<Reply> HttpConnection::parse() {
  if (closed_) return std::nullopt;
  if (pending_) {
    if (bodyLeft_ > 0) return std::nullopt;
    std::optional<Reply> r = std::move(pending_);
    // Moving out of an optional leaves it engaged, so without the reset the next call would find a
    // reply here again.
    pending_.reset();
    if (r->close) closed_ = true;
    return r;
  }
  size_t termLength = 0;
  size_t end = headEnd(buffer_, termLength);
  if (end == std::string::npos) {
    if (buffer_.size() > limits_.maxHead) return fail(431);
    // Headers are counted as they come, so a flood of short lines ends early.
    if (static_cast<size_t>(std::count(buffer_.begin(), buffer_.end(), '\n')) >
        limits_.maxHeaders + 1)
      return fail(431);
    return std::nullopt;
  }
  // With 8196 bytes let in, a head ended by a bare \n\n can reach 8194, so a complete head is
  // checked too.
  if (end > limits_.maxHead) return fail(431);
  // A copy, because the views below point into it while buffer_ is cut.
  std::string head = buffer_.substr(0, end);
  buffer_.erase(0, end + termLength);

  // Request line: METHOD SP TARGET SP HTTP/1.x
  size_t lineEnd = head.find('\n');
  std::string_view line = trim(std::string_view(head).substr(0, lineEnd));
  size_t sp1 = line.find(' ');
  size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  if (sp1 == 0 || sp2 == std::string_view::npos ||
      line.find(' ', sp2 + 1) != std::string_view::npos)
    return fail(400);
  std::string_view method = line.substr(0, sp1);
  std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  std::string_view version = line.substr(sp2 + 1);
  if (target.empty() || !version.starts_with("HTTP/")) return fail(400);
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return fail(505);
  bool keepAlive = version == "HTTP/1.1";

  size_t headers = 0;
  size_t contentLength = 0;
  bool hasLength = false;
  for (size_t pos = lineEnd; pos != std::string::npos && pos < head.size();) {
    size_t next = head.find('\n', pos + 1);
    std::string_view h = trim(std::string_view(head).substr(
        pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1));
    pos = next;
    if (h.empty()) continue;
    if (++headers > limits_.maxHeaders) return fail(431);
    size_t colon = h.find(':');
    if (colon == std::string_view::npos || colon == 0) return fail(400);
    std::string_view name = h.substr(0, colon);
    std::string_view value = trim(h.substr(colon + 1));
    if (equalsNoCase(name, "Content-Length")) {
      // Eighteen digits fit a 64-bit size_t, so the sum below cannot overflow. A second length is
      // refused even if equal, as only one can say where the body ends.
      if (value.empty() || value.size() > 18 || hasLength) return fail(400);
      size_t n = 0;
      for (char c : value) {
        if (c < '0' || c > '9') return fail(400);
        n = n * 10 + static_cast<size_t>(c - '0');
      }
      contentLength = n;
      hasLength = true;
    } else if (equalsNoCase(name, "Transfer-Encoding")) {
      // No request here has a body worth streaming.
      return fail(501);
    } else if (equalsNoCase(name, "Connection")) {
      if (equalsNoCase(value, "close")) keepAlive = false;
      if (equalsNoCase(value, "keep-alive")) keepAlive = true;
    }
  }
  // 4096 passes and 4097 does not. fail() also ends the connection, so the unread body is never
  // taken for the next request.
  if (contentLength > limits_.maxBody) return fail(413);

  std::string_view path = target.substr(0, target.find('?'));
  Reply r;
  r.close = !keepAlive;
  if (method == "GET" && path == "/game/serverTime") {
    // A marker that next() replaces when the reply is released, so timeBody() runs only after the
    // whole body has arrived.
    r.status = 0;
  } else {
    r.status = 404;
    r.bytes = responseBytes(404, "", "", r.close);
  }
  // Whatever body came with the request is dropped before the answer goes.
  size_t inBuffer = std::min(contentLength, buffer_.size());
  // With a length of 10 and 4 bytes here, 6 stay in bodyLeft_; with 15 here, the last 5 are kept
  // as the start of the next request.
  buffer_.erase(0, inBuffer);
  bodyLeft_ = contentLength - inBuffer;
  if (bodyLeft_ > 0) {
    pending_ = std::move(r);
    return std::nullopt;
  }
  if (r.close) closed_ = true;
  return r;
}

}  // namespace timeserver
