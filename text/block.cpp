#include "text/block.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// The bounds of the constant segment, recorded once at start.
const unsigned char* constant_begin = nullptr;
const unsigned char* constant_end = nullptr;

// Without a run time to show the box, the message goes to standard error.
// The message is GBK; the terminal gets it as it is.
[[noreturn]] void report_on_stderr(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::exit(-1);
}

AllocationFailureHandler failure_handler = report_on_stderr;

// --- Blocks in mappings of their own ---------------------------------------

constexpr std::size_t huge_page = std::size_t{2} << 20;

// The mapping that holds a block of `size` bytes: whole huge pages, and
// past the last of them whole small pages, unless what is left would fill
// at least half a huge page: then one more huge page. A huge page costs one
// fault where small pages cost one each, and on a virtual machine a fault is
// dear (a 1 MB page body took 5 ms longer on small pages); the rule keeps
// the room that is never used below half a huge page.
std::size_t mapping_length(int32_t size) {
  constexpr std::size_t small_page = 4096;
  const std::size_t bytes = std::max<std::size_t>(static_cast<std::size_t>(size), 1);
  const std::size_t whole = bytes / huge_page * huge_page;
  const std::size_t rest = bytes - whole;
  if (rest >= huge_page / 2) return whole + huge_page;
  return whole + (rest + small_page - 1) / small_page * small_page;
}

// The mapping for a block that grows to `size` bytes: whole huge pages. A
// block that grows tends to grow again, and a small page left at its end
// would keep the next huge page from forming there.
std::size_t growing_mapping_length(int32_t size) {
  return (std::max<std::size_t>(static_cast<std::size_t>(size), 1) + huge_page - 1) / huge_page * huge_page;
}

// Every block that lives in a mapping of its own, by its first byte, with the
// mapping's length. Never destroyed: a block may be freed while the process
// ends.
std::mutex mapped_mutex;
std::map<const void*, std::size_t>& mapped_blocks() {
  static auto* blocks = new std::map<const void*, std::size_t>;
  return *blocks;
}

// The length of the mapping that holds `block`; 0 when it is not a mapped
// block. The caller holds mapped_mutex.
std::size_t mapped_length(const void* block) {
  const auto found = mapped_blocks().find(block);
  return found == mapped_blocks().end() ? 0 : found->second;
}

// New address space of `length` bytes (whole pages) that begins on a
// huge-page boundary, so that the kernel can back all of it with huge pages;
// null when refused. The huge pages are only asked for: where the kernel
// declines, small pages do the same job.
unsigned char* map_aligned(std::size_t length) {
  const std::size_t padded = length + huge_page;
  void* space = mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (space == MAP_FAILED) return nullptr;
  const auto begin = reinterpret_cast<std::uintptr_t>(space);
  const std::uintptr_t aligned = (begin + huge_page - 1) & ~(huge_page - 1);
  const std::uintptr_t end = aligned + length;
  if (aligned > begin) munmap(space, aligned - begin);
  if (begin + padded > end) munmap(reinterpret_cast<void*>(end), begin + padded - end);
  madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<unsigned char*>(aligned);
}

// The mapping `block` of `length` bytes changed to `new_length` bytes,
// keeping its bytes: shrinking gives back the tail; growing extends it in
// place when the address space after it is free, else moves its pages into
// new aligned space. Page mappings move, bytes are never copied. Null when
// the space cannot be had; `block` is then unchanged.
unsigned char* remap(unsigned char* block, std::size_t length, std::size_t new_length) {
  if (new_length <= length) {
    if (new_length < length) munmap(block + new_length, length - new_length);
    return block;
  }
  if (mremap(block, length, new_length, 0) != MAP_FAILED) return block;
  unsigned char* moved = map_aligned(new_length);
  if (!moved) return nullptr;
  if (mremap(block, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, moved) == MAP_FAILED) {
    munmap(moved, new_length);
    return nullptr;
  }
  return moved;
}

// A new mapped block in a mapping of `length` bytes; null when refused.
void* allocate_mapped(std::size_t length) {
  unsigned char* block = map_aligned(length);
  if (!block) return nullptr;
  try {
    std::lock_guard<std::mutex> lock(mapped_mutex);
    mapped_blocks().emplace(block, length);
  } catch (...) {
    munmap(block, length);
    return nullptr;
  }
  return block;
}

}  // namespace

void set_allocation_failure_handler(AllocationFailureHandler handler) {
  failure_handler = handler ? handler : report_on_stderr;
}

void fail_allocation(int64_t size) {
  // "分配 %d 字节内存失败!" in GBK.
  char message[64];
  std::snprintf(message, sizeof message,
                "\xB7\xD6\xC5\xE4 %lld \xD7\xD6\xBD\xDA\xC4\xDA\xB4\xE6\xCA\xA7\xB0\xDC!",
                static_cast<long long>(size));
  failure_handler(message);
  std::abort();  // a handler that returns leaves nothing sound to go back to
}

void* try_allocate_block(int32_t size) {
  if (size < 0) return nullptr;
  if (size >= mapped_block_size) return allocate_mapped(mapping_length(size));
  // malloc(0) may give null; a block always has an address of its own.
  return std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1);
}

void* allocate_block(int32_t size) {
  void* block = try_allocate_block(size);
  if (!block) fail_allocation(size);
  return block;
}

void* try_resize_block(void* block, int32_t size) {
  if (size < 0) return nullptr;
  if (!block) return try_allocate_block(size);
  {
    std::lock_guard<std::mutex> lock(mapped_mutex);
    const std::size_t length = mapped_length(block);
    if (length > 0) {
      // A mapped block stays mapped, whatever its new size.
      std::size_t new_length = mapping_length(size);
      if (new_length > length) new_length = growing_mapping_length(size);
      unsigned char* moved = remap(static_cast<unsigned char*>(block), length, new_length);
      if (!moved) return nullptr;
      // The entry is moved, not made anew, so this step allocates nothing.
      auto entry = mapped_blocks().extract(block);
      entry.key() = moved;
      entry.mapped() = new_length;
      mapped_blocks().insert(std::move(entry));
      return moved;
    }
  }
  if (size < mapped_block_size) return std::realloc(block, size > 0 ? static_cast<std::size_t>(size) : 1);
  // From the heap into a mapping of its own: the one time the bytes are copied.
  void* mapped = allocate_mapped(growing_mapping_length(size));
  if (!mapped) return nullptr;
  std::memcpy(mapped, block, std::min(malloc_usable_size(block), static_cast<std::size_t>(size)));
  std::free(block);
  return mapped;
}

void free_block(const void* block) {
  if (!block) return;
  auto* byte = static_cast<const unsigned char*>(block);
  if (byte >= constant_begin && byte < constant_end) return;
  {
    std::lock_guard<std::mutex> lock(mapped_mutex);
    const std::size_t length = mapped_length(block);
    if (length > 0) {
      munmap(const_cast<void*>(block), length);
      mapped_blocks().erase(block);
      return;
    }
  }
  std::free(const_cast<void*>(block));
}

int mapped_block_count() {
  std::lock_guard<std::mutex> lock(mapped_mutex);
  return static_cast<int>(mapped_blocks().size());
}

void record_constant_segment(const void* begin, std::size_t size) {
  constant_begin = static_cast<const unsigned char*>(begin);
  constant_end = constant_begin + size;
}
