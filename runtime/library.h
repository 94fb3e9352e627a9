#pragma once
// What a support library (the control kit above all) and the run time offer
// each other.
//
// The program's header lists its libraries. At start the run time sends each
// the start notification together with its services (RuntimeServices); a kit
// registers its unit types through them and later raises its units' events
// through them. At the end the run time sends the end notification.
//
// A unit type says what its units are: a name that templates refer to, the
// value kinds of its own property numbers (8 and up), whether its units raise
// events, and how to create a unit. The live unit (UnitInstance) answers the
// raw reads and writes of its own properties and of its place, visibility and
// enabled state.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/window.h"

struct ByteArray;

namespace runtime {

// Kinds of property values. Colours are integers; custom data is a byte array.
enum class ValueKind { integer, logical, text, bytes };

// A property value as a unit stores it. Reads give a view that the unit keeps
// owning (the run time copies it); writes hand the caller's value by
// reference for the length of the call. Only the member of the kind counts.
struct RawValue {
  std::int32_t integer = 0;         // integer and logical (1 = true)
  const char* text = nullptr;       // text: zero-terminated GBK; null = empty
  const ByteArray* bytes = nullptr; // byte array; null = empty
};

// What a unit hands to the run time when it raises an event. It lives only
// while the event is dispatched; the run time fills the result fields.
struct EventRecord {
  std::uint32_t window_id = 0;
  std::uint32_t unit_id = 0;
  std::int32_t event = 0;
  std::int32_t argument_count = 0;  // 0 to 5
  std::int32_t arguments[5] = {0, 0, 0, 0, 0};
  std::int32_t has_result = 0;      // 1 when the handler gave a result
  std::int32_t result = 0;
};

// A unit's answer to a write of one of its own properties.
enum class WriteAnswer {
  done,
  recreate,  // the run time must rebuild the unit's live part (recreate())
};

// The live part of a created unit, owned by the run time.
class UnitInstance {
 public:
  virtual ~UnitInstance() = default;
  // Raw value of own property `index` (property number - 8).
  virtual RawValue read(std::int32_t index) = 0;
  // Stores own property `index`; the value is only lent for the call.
  virtual WriteAnswer write(std::int32_t index, const RawValue& value) = 0;
  // Rebuilds the live part after a write answered `recreate`.
  virtual void recreate() {}

  // Place in the client coordinates of the parent window.
  virtual platform::Place place() const = 0;
  virtual void set_place(const platform::Place& place) = 0;
  virtual bool visible() const = 0;
  virtual void set_visible(bool visible) = 0;
  virtual bool disabled() const = 0;
  virtual void set_disabled(bool disabled) = 0;
};

// Called with every message of the parent window before the run time's own
// handling; returns true when it took the message (the run time then does
// nothing more with it). Hooks added later see messages first.
using MessageHook = std::function<bool(const platform::Message&)>;

// The loaded window that a unit lives in.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual std::uint32_t window_id() const = 0;
  // The top-level window: its back buffer, place and visibility.
  virtual platform::Window& window() = 0;
  // Timers and the sent and posted message paths.
  virtual platform::MessageLoop& loop() = 0;
  // Adds a hook; the returned number removes it again.
  virtual int add_message_hook(MessageHook hook) = 0;
  virtual void remove_message_hook(int hook) = 0;
  // Asks the window to close, as a close request from the system does.
  virtual void request_close() = 0;
};

// What a unit type's create operation is given.
struct UnitCreation {
  const unsigned char* property_data = nullptr;  // the unit's stored property data
  std::size_t property_size = 0;
  WindowHost* parent = nullptr;
  platform::Place place;                          // from the template
  std::uint32_t window_id = 0;
  std::uint32_t unit_id = 0;
};

struct UnitType {
  std::string name;                  // what templates call the type
  std::vector<ValueKind> own_kinds;  // kinds of property numbers 8, 9, ...
  bool raises_events = true;
  // Creates a unit; null when it cannot be created (loading then fails).
  std::function<std::unique_ptr<UnitInstance>(const UnitCreation&)> create;

  std::int32_t property_count() const { return 8 + static_cast<std::int32_t>(own_kinds.size()); }
};

// The run time's entry for its libraries, handed over with every notification.
class RuntimeServices {
 public:
  virtual ~RuntimeServices() = default;
  // Makes the type known to window loading; a later type of the same name
  // replaces an earlier one.
  virtual void register_unit_type(UnitType type) = 0;
  // Dispatches an event to its bound handler; true when a handler was called.
  virtual bool raise_event(EventRecord& record) = 0;
};

// Library notifications.
constexpr std::int32_t notify_start = 1;
constexpr std::int32_t notify_end = 6;

using LibraryNotify = std::int32_t (*)(std::int32_t code, RuntimeServices& services);

struct LibraryRecord {
  const char* name;
  LibraryNotify notify;  // null: the library takes no notifications
};

}  // namespace runtime
