#pragma once
// Heap blocks that hold every text and byte array the program passes around.
//
// A block comes from allocate_block and goes back once through free_block.
// Addresses inside the program's constant segment are never owned: free_block
// leaves them alone once the segment's bounds have been recorded.

#include <cstddef>
#include <cstdint>

// Called with the (GBK) message when a block cannot be had. It must not
// return; the run time installs its fatal-error box here at start.
using AllocationFailureHandler = void (*)(const char* message);

// Installs the handler that ends the program when allocation fails. Until one
// is installed the message goes to standard error and the process exits -1.
void set_allocation_failure_handler(AllocationFailureHandler handler);

// A new block of `size` bytes, not cleared. Never null: when the heap cannot
// supply it, the program ends with "分配 %d 字节内存失败!" (size in decimal).
void* allocate_block(int32_t size);

// Returns a block to the heap. Null and any address inside the recorded
// constant segment are left alone.
void free_block(const void* block);

// Records the bounds of the constant segment for free_block.
void record_constant_segment(const void* begin, std::size_t size);

// Ends the program through the installed handler, saying that `size` bytes
// could not be allocated. Used by every allocation that must not fail.
[[noreturn]] void fail_allocation(int64_t size);
