#include "platform/clipboard_paste.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <memory>

#include "platform/clipboard.h"
#include "platform/gbk.h"
#include "platform/utf8.h"

namespace platform {

namespace {

Message answer_message(::Window requester, bool complete, std::string gbk) {
  Message m;
  m.kind = MessageKind::clipboard_text;
  m.window = requester;
  m.code = complete ? 1 : 0;
  m.text = complete ? std::move(gbk) : std::string();
  return m;
}

}  // namespace

ClipboardPaste::Transfer* ClipboardPaste::find(::Window requester) {
  for (Transfer& t : transfers_) {
    if (t.requester == requester) return &t;
  }
  return nullptr;
}

void ClipboardPaste::request(::Window requester, Time time, std::int64_t now_ms) {
  if (Transfer* under_way = find(requester)) {
    ++under_way->waiting;
    return;
  }
  ::Display* x = c_.display.get();
  // What an abandoned transfer may have left there must not pass for the
  // answer to this one.
  XDeleteProperty(x, requester, c_.paste_property);
  XConvertSelection(x, c_.clipboard, c_.utf8_string, c_.paste_property, requester, time);
  XFlush(x);
  Transfer t;
  t.requester = requester;
  t.target = c_.utf8_string;
  t.time = time;
  t.deadline_ms = now_ms + Clipboard::paste_time_limit_ms;
  transfers_.push_back(std::move(t));
}

void ClipboardPaste::answer_now(::Window requester, std::string gbk) {
  answers_.push_back(answer_message(requester, true, std::move(gbk)));
}

bool ClipboardPaste::read_property(::Window window, PropertyText& out) {
  ::Display* x = c_.display.get();
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length is in 4-byte units: one more than the limit shows a property
  // that is too large.
  long longest = static_cast<long>(Clipboard::paste_size_limit / 4 + 1);
  int status = XGetWindowProperty(x, window, c_.paste_property, 0, longest, True,
                                  AnyPropertyType, &type, &format, &count, &after, &data);
  std::unique_ptr<unsigned char, int (*)(void*)> owned(data, XFree);
  if (status != Success) return false;
  out.type = type;
  if (type == c_.incr) {
    out.bytes.clear();  // its value is only a lower bound of the size
    return format == 32;
  }
  if (after > 0 || format != 8 || count > Clipboard::paste_size_limit) {
    XDeleteProperty(x, window, c_.paste_property);
    return false;
  }
  out.bytes.assign(reinterpret_cast<const char*>(data), count);
  return true;
}

bool ClipboardPaste::take_event(const XEvent& event) {
  Transfer* t = nullptr;
  if (event.type == SelectionNotify) {
    const XSelectionEvent& notify = event.xselection;
    if (notify.selection != c_.clipboard) return false;
    t = find(notify.requestor);
    // An answer to a paste that ended already, or to another request.
    if (!t || t->incremental || notify.target != t->target) return true;
    on_selection_notify(*t, notify);
  } else if (event.type == PropertyNotify) {
    const XPropertyEvent& p = event.xproperty;
    if (p.atom != c_.paste_property) return false;
    t = find(p.window);
    // Only a new piece of an INCR transfer counts; the owner's first write
    // and our own deletions do not.
    if (!t || !t->incremental || p.state != PropertyNewValue) return true;
    on_piece(*t);
  } else {
    return false;
  }
  drop_finished();
  return true;
}

void ClipboardPaste::on_selection_notify(Transfer& t, const XSelectionEvent& notify) {
  if (notify.property == None) {
    // Refused: an owner that has no UTF8_STRING may still have STRING.
    if (t.target != c_.utf8_string) return finish(t, false);
    t.target = XA_STRING;
    ::Display* x = c_.display.get();
    XConvertSelection(x, c_.clipboard, XA_STRING, c_.paste_property, t.requester, t.time);
    XFlush(x);
    return;
  }
  PropertyText text;
  if (!read_property(t.requester, text)) return finish(t, false);
  if (text.type == c_.incr) {
    // Deleting the property (done by the read) asks the owner for the pieces.
    t.incremental = true;
    XFlush(c_.display.get());
    return;
  }
  t.received_type = text.type;
  t.received = std::move(text.bytes);
  finish(t, true);
}

void ClipboardPaste::on_piece(Transfer& t) {
  PropertyText piece;
  if (!read_property(t.requester, piece) || piece.type == c_.incr) return finish(t, false);
  XFlush(c_.display.get());  // the deletion asks for the next piece
  if (piece.bytes.empty()) return finish(t, true);  // the empty piece ends the text
  t.received_type = piece.type;
  if (piece.bytes.size() > Clipboard::paste_size_limit - t.received.size())
    return finish(t, false);
  t.received += piece.bytes;
}

void ClipboardPaste::finish(Transfer& t, bool complete) {
  std::string gbk;
  if (complete) {
    // STRING is Latin-1; anything else that came as 8-bit text (UTF8_STRING,
    // or whatever type an owner chose to send) is taken as UTF-8.
    gbk = t.received_type == XA_STRING ? utf8_to_gbk(latin1_to_utf8(t.received))
                                       : utf8_to_gbk(t.received);
  }
  for (int i = 0; i < t.waiting; ++i) answers_.push_back(answer_message(t.requester, complete, gbk));
  if (t.incremental && !complete) XDeleteProperty(c_.display.get(), t.requester, c_.paste_property);
  t.requester = None;  // removed by drop_finished()
}

void ClipboardPaste::drop_finished() {
  transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                  [](const Transfer& t) { return t.requester == None; }),
                   transfers_.end());
}

void ClipboardPaste::take_answers(std::int64_t now_ms, std::deque<Message>& queue) {
  for (Transfer& t : transfers_) {
    if (now_ms >= t.deadline_ms) finish(t, false);
  }
  drop_finished();
  while (!answers_.empty()) {
    queue.push_back(std::move(answers_.front()));
    answers_.pop_front();
  }
}

std::optional<std::int64_t> ClipboardPaste::wait_ms(std::int64_t now_ms) const {
  if (!answers_.empty()) return 0;
  std::optional<std::int64_t> wait;
  for (const Transfer& t : transfers_) {
    std::int64_t left = std::max<std::int64_t>(0, t.deadline_ms - now_ms);
    if (!wait || left < *wait) wait = left;
  }
  return wait;
}

void ClipboardPaste::forget_window(::Window window) {
  transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                  [&](const Transfer& t) { return t.requester == window; }),
                   transfers_.end());
  answers_.erase(std::remove_if(answers_.begin(), answers_.end(),
                                [&](const Message& m) { return m.window == window; }),
                 answers_.end());
}

}  // namespace platform
