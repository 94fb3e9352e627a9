#include "platform/event_translation.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <string>

#include "platform/clipboard.h"
#include "platform/clipboard_paste.h"
#include "platform/clipboard_source.h"
#include "platform/gbk.h"
#include "platform/input_context.h"
#include "platform/message_loop.h"
#include "platform/utf8.h"
#include "platform/window.h"
#include "platform/x11_connection.h"

namespace platform {

namespace {

std::uint32_t modifiers_of(unsigned int state) {
  std::uint32_t bits = 0;
  if (state & ShiftMask) bits |= modifier_shift;
  if (state & ControlMask) bits |= modifier_control;
  if (state & Mod1Mask) bits |= modifier_alt;
  return bits;
}

// The Windows virtual-key number of an X key symbol; 0 for keys the program
// has no use for.
std::int32_t key_code_of(KeySym sym) {
  if (sym >= XK_a && sym <= XK_z) return static_cast<std::int32_t>('A' + (sym - XK_a));
  if (sym >= XK_A && sym <= XK_Z) return static_cast<std::int32_t>(sym);
  if (sym >= XK_0 && sym <= XK_9) return static_cast<std::int32_t>(sym);
  if (sym >= XK_F1 && sym <= XK_F12) return static_cast<std::int32_t>(key_f1 + (sym - XK_F1));
  switch (sym) {
    case XK_BackSpace: return key_backspace;
    case XK_Tab:
    case XK_ISO_Left_Tab: return key_tab;
    case XK_Return:
    case XK_KP_Enter: return key_return;
    case XK_Escape: return key_escape;
    case XK_space: return key_space;
    case XK_Page_Up: return key_page_up;
    case XK_Page_Down: return key_page_down;
    case XK_End: return key_end;
    case XK_Home: return key_home;
    case XK_Left: return key_left;
    case XK_Up: return key_up;
    case XK_Right: return key_right;
    case XK_Down: return key_down;
    case XK_Insert: return key_insert;
    case XK_Delete: return key_delete;
    case XK_Shift_L:
    case XK_Shift_R: return key_shift;
    case XK_Control_L:
    case XK_Control_R: return key_control;
    case XK_Alt_L:
    case XK_Alt_R: return key_alt;
    default: return key_none;
  }
}

void fill_pointer(Message& out, int x, int y, int root_x, int root_y, Time time, unsigned state) {
  out.x = x;
  out.y = y;
  out.root_x = root_x;
  out.root_y = root_y;
  out.time = static_cast<std::uint32_t>(time);
  out.modifiers = modifiers_of(state);
}

bool translate_button(XButtonEvent& e, bool press, ClickTracker& clicks, Message& out) {
  // The wheel comes as presses of buttons 4 (away from the person) and 5.
  if (e.button == Button4 || e.button == Button5) {
    if (!press) return false;
    fill_pointer(out, e.x, e.y, e.x_root, e.y_root, e.time, e.state);
    out.kind = MessageKind::wheel;
    out.code = e.button == Button4 ? 1 : -1;
    return true;
  }
  if (e.button != Button1 && e.button != Button3) return false;
  bool left = e.button == Button1;
  fill_pointer(out, e.x, e.y, e.x_root, e.y_root, e.time, e.state);
  if (!press) {
    out.kind = left ? MessageKind::left_up : MessageKind::right_up;
    return true;
  }
  bool is_double = clicks.press_is_double(e.window, static_cast<int>(e.button), e.x, e.y,
                                          static_cast<std::uint32_t>(e.time));
  if (left) out.kind = is_double ? MessageKind::left_double : MessageKind::left_down;
  else out.kind = is_double ? MessageKind::right_double : MessageKind::right_down;
  return true;
}

// What a key types without an input context, as UTF-8: ASCII (control
// characters included) as the plain lookup gives it; beyond ASCII the key
// symbol's own character, for the Latin-1 and Unicode symbols. The plain
// lookup's other bytes are in whatever encoding the locale has, so they are
// not used.
std::string plain_key_text(const char* bytes, int count, KeySym sym) {
  if (count == 1 && static_cast<unsigned char>(bytes[0]) < 0x80) return std::string(1, bytes[0]);
  std::string text;
  if (sym >= 0xA0 && sym <= 0xFF) append_utf8(text, static_cast<char32_t>(sym));
  constexpr KeySym unicode_base = 0x1000000;
  if (sym >= unicode_base + 0xA0 && sym <= unicode_base + 0x10FFFF &&
      !(sym >= unicode_base + 0xD800 && sym <= unicode_base + 0xDFFF))
    append_utf8(text, static_cast<char32_t>(sym - unicode_base));
  return text;
}

// Fills the key message and gives what the key typed as UTF-8: through the
// input context when the window has one (which also gives the input method's
// committed text), else by the plain lookup.
std::string translate_key(XKeyEvent& e, bool press, InputContext* input, Message& out) {
  KeySym sym = NoSymbol;
  std::string typed;
  if (press && input) {
    typed = input->look_up(e, sym);
    // A key that types nothing may still have its symbol (an arrow, Shift).
    if (sym == NoSymbol && e.keycode != 0) {
      char unused[8];
      XLookupString(&e, unused, sizeof unused, &sym, nullptr);
    }
  } else {
    char bytes[16];
    int count = XLookupString(&e, bytes, sizeof bytes, &sym, nullptr);
    if (press) typed = plain_key_text(bytes, count, sym);
  }
  out.kind = press ? MessageKind::key_down : MessageKind::key_up;
  out.key = key_code_of(sym);
  out.time = static_cast<std::uint32_t>(e.time);
  out.modifiers = modifiers_of(e.state);
  return typed;
}

// Queues the messages of a key: its key-down or key-up, and after a key-down
// what it typed: one ASCII character as a character message, any other text
// whole as an input-method commit in GBK. Text that the input method commits
// comes in a key press of its own making (key code 0), which gives no
// key-down. False when there is nothing to queue after `out`.
bool translate_key_event(XKeyEvent& e, bool press, Window& window, Message& out,
                         std::deque<Message>& queue) {
  std::string typed = translate_key(e, press, window.input_context(), out);
  if (typed.empty()) return !(press && e.keycode == 0);
  if (e.keycode != 0) queue.push_back(out);
  if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) < 0x80) {
    out.kind = MessageKind::character;
    out.text = typed;
    out.key = static_cast<unsigned char>(typed[0]);
  } else {
    out.kind = MessageKind::input_commit;
    out.text = utf8_to_gbk(typed);
    out.key = key_none;
  }
  return true;
}

bool translate_one(Display& display, Window* window, XEvent& event, ClickTracker& clicks,
                   Message& out, std::deque<Message>& queue) {
  out = Message{};
  out.window = window->handle();
  switch (event.type) {
    case MotionNotify:
      out.kind = MessageKind::mouse_move;
      fill_pointer(out, event.xmotion.x, event.xmotion.y, event.xmotion.x_root,
                   event.xmotion.y_root, event.xmotion.time, event.xmotion.state);
      return true;
    case LeaveNotify:
      // Leaving because a grab began or ended is no move of the pointer.
      if (event.xcrossing.mode != NotifyNormal) return false;
      out.kind = MessageKind::mouse_leave;
      fill_pointer(out, event.xcrossing.x, event.xcrossing.y, event.xcrossing.x_root,
                   event.xcrossing.y_root, event.xcrossing.time, event.xcrossing.state);
      return true;
    case ButtonPress:
      return translate_button(event.xbutton, true, clicks, out);
    case ButtonRelease:
      return translate_button(event.xbutton, false, clicks, out);
    case KeyPress:
    case KeyRelease:
      return translate_key_event(event.xkey, event.type == KeyPress, *window, out, queue);
    case Expose:
      if (event.xexpose.count != 0) return false;  // one paint per burst
      out.kind = MessageKind::paint;
      return true;
    case ConfigureNotify: {
      Place old = window->place();
      XConfigureEvent& c = event.xconfigure;
      // Positions in a plain event are relative to the parent, which is the
      // root only without a reparenting window manager; synthetic events
      // carry root positions.
      bool root_place = c.send_event || !window->reparented();
      int left = root_place ? c.x : old.left, top = root_place ? c.y : old.top;
      window->note_configure(left, top, c.width, c.height);
      if (c.width == old.width && c.height == old.height) return false;
      out.kind = MessageKind::size;
      out.width = c.width;
      out.height = c.height;
      return true;
    }
    case ReparentNotify:
      window->note_reparented(event.xreparent.parent != display.connection().root);
      return false;
    case MapNotify:
      window->note_mapped();
      return false;
    case PropertyNotify:
      // A window manager maximised the window or gave it back its size.
      if (event.xproperty.atom == display.connection().net_wm_state) window->note_window_state_changed();
      return false;
    case FocusIn:
    case FocusOut: {
      // A keyboard grab (a popup menu's) moves the keys for a while, not the
      // focus: the window keeps its focus control and caret through it.
      if (event.xfocus.mode == NotifyGrab || event.xfocus.mode == NotifyUngrab) return false;
      bool focused = event.type == FocusIn;
      window->note_focus(focused);
      out.kind = focused ? MessageKind::focus_in : MessageKind::focus_out;
      return true;
    }
    case ClientMessage: {
      DisplayConnection& c = display.connection();
      if (event.xclient.message_type == c.wm_protocols && event.xclient.format == 32 &&
          static_cast<Atom>(event.xclient.data.l[0]) == c.wm_delete_window) {
        out.kind = MessageKind::close_request;
        return true;
      }
      return false;
    }
    case DestroyNotify:
      if (event.xdestroywindow.window != event.xdestroywindow.event) return false;
      window->note_destroyed();
      out.kind = MessageKind::destroyed;
      return true;
    default:
      return false;
  }
}

}  // namespace

void translate_event(Display& display, XEvent& event, ClickTracker& clicks,
                     std::deque<Message>& queue) {
  // Selection events come first: INCR transfers out report on windows of
  // other clients, and their answers are the clipboard's to make.
  Clipboard& clipboard = display.clipboard();
  if (clipboard.source().take_event(event, monotonic_ms()) || clipboard.paste().take_event(event))
    return;
  // An input method server that announces itself is taken up.
  if (display.connection().input_method->take_event(event)) return;
  Window* window = display.find_window(event.xany.window);
  if (!window) return;
  Message message;
  if (translate_one(display, window, event, clicks, message, queue)) queue.push_back(std::move(message));
}

}  // namespace platform
