#include "text/block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

// A large block (a page body) is written once from end to end right after it
// is allocated; backing it with huge pages turns thousands of page faults
// into a few. Only a hint: where the kernel declines, nothing changes.
void advise_huge_pages(void* block, std::size_t size) {
  constexpr std::size_t huge_page = std::size_t{2} << 20;
  if (size < 2 * huge_page) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (begin + huge_page - 1) & ~(huge_page - 1);
  const std::uintptr_t last = (begin + size) & ~(huge_page - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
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

void* allocate_block(int32_t size) {
  if (size < 0) fail_allocation(size);
  // malloc(0) may give null; a block always has an address of its own.
  void* block = std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1);
  if (!block) fail_allocation(size);
  advise_huge_pages(block, static_cast<std::size_t>(size));
  return block;
}

void free_block(const void* block) {
  if (!block) return;
  auto* byte = static_cast<const unsigned char*>(block);
  if (byte >= constant_begin && byte < constant_end) return;
  std::free(const_cast<void*>(block));
}

void record_constant_segment(const void* begin, std::size_t size) {
  constant_begin = static_cast<const unsigned char*>(begin);
  constant_end = constant_begin + size;
}
