#include "net/fetch_url_body.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "net/body_buffer.h"
#include "net/chunk_size.h"
#include "net/client_options.h"
#include "net/http_request.h"
#include "net/request_address.h"
#include "net/session_slot.h"

namespace {

// Reads the body into `body` in reads of up to `chunk` bytes, each straight
// into the buffer's free room, until it ends, reading fails, the body
// reaches the buffer's limit, or the buffer cannot grow. The bytes that came
// are kept in every case. The number of bytes is never compared with the
// announced length.
void read_body(HttpRequest& request, int32_t chunk, BodyBuffer& body) {
  for (;;) {
    int32_t room = 0;
    unsigned char* at = body.space(chunk, room);
    // At the limit, or without memory for more: the bytes so far are the page.
    if (!at) return;
    int32_t count = 0;
    if (!request.read(at, room, count) || count == 0) return;
    body.commit(count);
  }
}

}  // namespace

ByteArray* fetch_url_body(const char* address) {
  return fetch_url_body(address, process_session_slot(), ClientOptions{});
}

ByteArray* fetch_url_body(const char* address, SessionSlot& sessions, const ClientOptions& options) {
  if (!address || address[0] == '\0') return nullptr;
  try {
    const std::optional<RequestAddress> parsed = parse_address(address);
    if (!parsed) return nullptr;
    HttpSession* session = sessions.acquire();
    if (!session) return nullptr;
    std::unique_ptr<HttpRequest> request = HttpRequest::send(*session, *parsed, options);
    if (!request) return nullptr;

    const int32_t chunk = chunk_size_for(request->content_length());
    BodyBuffer body(options.body_limit);
    // A framed length is reserved at once, plus the one byte that lets the
    // end show in a read of its own; the block then never moves. A length
    // that lies costs address space only, and what stays unused goes back.
    // Lengths past the body limit (up to the largest 64-bit number) reserve
    // the limit.
    if (const int64_t framed = request->framed_length(); framed > 0) {
      body.reserve(std::min<int64_t>(framed, body.limit()) + 1);
    }
    read_body(*request, chunk, body);
    request.reset();
    return body.release();
  } catch (const std::bad_alloc&) {
    // No memory for the address's parts: the fetch ends before reading.
    return nullptr;
  }
}
