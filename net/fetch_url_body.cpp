#include "net/fetch_url_body.h"

#include <memory>
#include <new>

#include "net/body_buffer.h"
#include "net/chunk_size.h"
#include "net/client_options.h"
#include "net/http_request.h"
#include "net/request_address.h"
#include "net/session_slot.h"

namespace {

// Reads the body in reads of up to `chunk` bytes into `body` until it ends,
// reading fails, or the body buffer cannot grow. The number of bytes is never
// compared with the announced length.
void read_body(HttpRequest& request, unsigned char* read_buffer, int32_t chunk, BodyBuffer& body) {
  for (;;) {
    int32_t count = 0;
    if (!request.read(read_buffer, chunk, count) || count == 0) return;
    // Without room for more, the bytes gathered so far are the page.
    if (!body.append(read_buffer, count)) return;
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
    std::unique_ptr<unsigned char[]> read_buffer(new (std::nothrow) unsigned char[chunk]);
    if (!read_buffer) return nullptr;
    BodyBuffer body;
    read_body(*request, read_buffer.get(), chunk, body);
    read_buffer.reset();
    request.reset();

    if (body.size() == 0) return nullptr;
    return make_byte_array(body.data(), body.size());
  } catch (const std::bad_alloc&) {
    // No memory for the address's parts: the fetch ends before reading.
    return nullptr;
  }
}
