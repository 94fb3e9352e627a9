#pragma once
// How the run time handles the messages of its loaded windows. Internal to
// runtime/.

#include <cstdint>

#include "platform/messages.h"

namespace runtime {

// The window's handler: the units' hooks first (latest first), then the run
// time's own handling of close requests, destruction and paint.
void handle_window_message(std::uint32_t window_id, const platform::Message& message);

// A close request: raises the window's events 12 and 1 (a handler result of
// false keeps it open) and then destroys it.
void request_close(std::uint32_t window_id);

// Destroys the window: raises its event 2, takes it off the loaded windows
// and, when none remains and the loop has been entered, posts quit with 0.
void destroy_window(std::uint32_t window_id);

// Raises one of the window's own events with its arguments; true when a
// handler ran.
bool raise_window_event(std::uint32_t window_id, std::int32_t event, std::int32_t argument_count = 0,
                        std::int32_t argument = 0);

// Offers a message for pre-translation, then dispatches it, then releases
// the windows destroyed meanwhile.
void take_message(const platform::Message& message);

// Takes and dispatches every waiting message until none is left or the quit
// message is next.
void process_waiting_messages();

}  // namespace runtime
