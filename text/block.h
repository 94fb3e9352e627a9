#pragma once
// Heap blocks that hold every text and byte array the program passes around.
//
// A block comes from allocate_block (or try_allocate_block) and goes back
// once through free_block. Addresses inside the program's constant segment
// are never owned: free_block leaves them alone once the segment's bounds
// have been recorded.
//
// Blocks of mapped_block_size bytes or more get address space of their own,
// starting on a 2 MiB boundary and backed by huge pages where the kernel
// allows (a last part of less than half a huge page stays on small pages):
// a page body is written once from end to end, and a few huge-page faults
// cost far less than thousands of small ones. Such a block grows and shrinks
// by moving page mappings, never by copying its bytes. Smaller blocks come
// from malloc.

#include <cstddef>
#include <cstdint>

// The size from which a block lives in a mapping of its own: half a huge page.
constexpr int32_t mapped_block_size = int32_t{1} << 20;

// Called with the (GBK) message when a block cannot be had. It must not
// return; the run time installs its fatal-error box here at start.
using AllocationFailureHandler = void (*)(const char* message);

// Installs the handler that ends the program when allocation fails. Until one
// is installed the message goes to standard error and the process exits -1.
void set_allocation_failure_handler(AllocationFailureHandler handler);

// A new block of `size` bytes, not cleared. Never null: when the heap cannot
// supply it, the program ends with "分配 %d 字节内存失败!" (size in decimal).
void* allocate_block(int32_t size);

// The same, but null when the block cannot be had (or `size` is negative);
// the program goes on.
void* try_allocate_block(int32_t size);

// The block `block` (null for none) with room for `size` bytes, keeping its
// first min(old size, `size`) bytes; it may have moved. Null when the room
// cannot be had, and then `block` is left as it was.
void* try_resize_block(void* block, int32_t size);

// Returns a block to the heap. Null and any address inside the recorded
// constant segment are left alone.
void free_block(const void* block);

// How many blocks live in mappings of their own right now (for tests: the
// leak checker of the sanitizer build does not see these).
int mapped_block_count();

// Records the bounds of the constant segment for free_block.
void record_constant_segment(const void* begin, std::size_t size);

// Ends the program through the installed handler, saying that `size` bytes
// could not be allocated. Used by every allocation that must not fail.
[[noreturn]] void fail_allocation(int64_t size);
