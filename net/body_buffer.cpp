#include "net/body_buffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "text/text.h"

namespace {

constexpr std::size_t growth_slack = 128;
// A byte array counts its bytes in 32 bits, its header included.
constexpr int64_t largest_body = INT32_MAX - byte_array_header_size;

// Pages of the reservation become usable in steps of this size, so that the
// kernel can back them with huge pages: a large body then costs a few hundred
// page faults instead of one per 4 KiB.
constexpr std::size_t commit_step = std::size_t{2} << 20;

std::size_t round_to_commit_steps(std::size_t bytes) { return (bytes + commit_step - 1) / commit_step * commit_step; }

// Room for the largest body, plus one step so that the buffer can begin on a
// step boundary, where huge pages start.
std::size_t reservation_size() {
  return round_to_commit_steps(static_cast<std::size_t>(largest_body) + growth_slack) + commit_step;
}

}  // namespace

BodyBuffer::~BodyBuffer() {
  if (reserved_) {
    munmap(reservation_, reservation_size());
  } else {
    std::free(data_);
  }
}

bool BodyBuffer::append(const unsigned char* bytes, int32_t count) {
  if (count <= 0) return true;
  const int64_t new_size = int64_t{size_} + count;
  if (new_size > largest_body) return false;
  if (static_cast<std::size_t>(new_size) > capacity_ &&
      !enlarge(static_cast<std::size_t>(new_size) + growth_slack)) {
    return false;
  }
  std::memcpy(data_ + size_, bytes, static_cast<std::size_t>(count));
  size_ = static_cast<int32_t>(new_size);
  return true;
}

// Gives the buffer room for `capacity` bytes, keeping what it holds. Growing
// by a chunk at a time would copy the body over and over with realloc, so the
// buffer lives in address space reserved once for the largest body, and
// enlarging only makes more of its pages usable; nothing moves. Where the
// reservation is refused, realloc does the same job more slowly.
bool BodyBuffer::enlarge(std::size_t capacity) {
  if (!data_) {
    void* space = mmap(nullptr, reservation_size(), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (space != MAP_FAILED) {
      reservation_ = space;
      const auto start = reinterpret_cast<std::uintptr_t>(space);
      data_ = reinterpret_cast<unsigned char*>((start + commit_step - 1) / commit_step * commit_step);
      reserved_ = true;
      // Huge pages only past the first step: a small page stays on small
      // pages. A hint; a refusal changes nothing.
      madvise(data_ + commit_step, reservation_size() - 2 * commit_step, MADV_HUGEPAGE);
    }
  }
  if (reserved_) {
    const std::size_t wanted = round_to_commit_steps(capacity);
    if (wanted > committed_) {
      if (mprotect(data_ + committed_, wanted - committed_, PROT_READ | PROT_WRITE) != 0) return false;
      committed_ = wanted;
    }
  } else {
    void* grown = std::realloc(data_, capacity);
    if (!grown) return false;
    data_ = static_cast<unsigned char*>(grown);
  }
  capacity_ = capacity;
  return true;
}
