/*
 * Answers other clients' requests for the CLIPBOARD text the program owns. offer() takes the
 * ownership and keeps the GBK text; its UTF-8 form is made at the first request and shared by
 * pointer, so INCR transfers keep their text after a new offer or a clear. take_event() routes
 * SelectionRequest to answer(), which writes TARGETS, UTF-8 or Latin-1 onto the requestor's
 * property or refuses, and always sends a SelectionNotify. Text above piece_limit_ goes by INCR:
 * each PropertyDelete of a transfer's property makes send_next_piece() write the next piece.
 * Transfers idle too long are dropped before each new request is answered.
 */
#include "platform/clipboard_source.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "platform/gbk.h"
#include "platform/utf8.h"

namespace platform {

namespace {

// An INCR transfer whose requestor has taken nothing for this long has been
// abandoned (the requestor died or gave up); its text is let go.
constexpr std::int64_t stalled_transfer_ms = 30000;

// Timestamps wrap around after 49 days; compare them as ICCCM says.
bool earlier(Time a, Time b) { return static_cast<std::int32_t>(a - b) < 0; }

void put_property(::Display* x, ::Window window, Atom property, Atom type, int format,
                  const void* data, std::size_t count) {
  XChangeProperty(x, window, property, type, format, PropModeReplace,
                  static_cast<const unsigned char*>(data), static_cast<int>(count));
}

}  // namespace

ClipboardSource::ClipboardSource(DisplayConnection& connection)
    : c_(connection) {
  ::Display* x = c_.display.get();
  long max_words = XExtendedMaxRequestSize(x);
  // XExtendedMaxRequestSize gives 0 when the server lacks BIG-REQUESTS, so the plain maximum
  // request size, in 4-byte words, is used then.
  piece_limit_ = selection_piece_limit(max_words > 0 ? max_words : XMaxRequestSize(x));
}

bool ClipboardSource::offer(::Window owner, std::string gbk, Time time) {
  ::Display* x = c_.display.get();
  XSetSelectionOwner(x, c_.clipboard, owner, time);
  // ICCCM: the ownership may have gone elsewhere; ask who has it.
  if (XGetSelectionOwner(x, c_.clipboard) != owner) {
    drop_text();
    return false;
  }
  owner_ = owner;
  owned_since_ = time;
  gbk_ = std::move(gbk);
  // The next request converts the new text; transfers under way keep their own pointer to the old
  // one.
  utf8_.reset();
  return true;
}

void ClipboardSource::forget_window(::Window window) {
  if (owner_ != window) return;
  // Giving up with the offer's time rather than CurrentTime leaves alone an ownership another
  // client took after it, since the server ignores a time older than the last change.
  XSetSelectionOwner(c_.display.get(), c_.clipboard, None, owned_since_);
  drop_text();
}

void ClipboardSource::drop_text() {
  owner_ = None;
  gbk_.clear();
  utf8_.reset();
}

std::shared_ptr<const std::string> ClipboardSource::utf8() {
  if (!utf8_) utf8_ = std::make_shared<const std::string>(gbk_to_utf8(gbk_));
  return utf8_;
}

bool ClipboardSource::take_event(const XEvent& event, std::int64_t now_ms) {
  switch (event.type) {
    case SelectionRequest:
      if (event.xselectionrequest.selection != c_.clipboard) return false;
      // Abandoned transfers go first, so a requestor's new INCR transfer is not counted among
      // stalled ones.
      drop_stalled(now_ms);
      answer(event.xselectionrequest, now_ms);
      return true;
    case SelectionClear: {
      const XSelectionClearEvent& clear = event.xselectionclear;
      if (clear.selection != c_.clipboard) return false;
      // A clear older than our latest offer speaks of an ownership given
      // up before it.
      bool stale = owned_since_ != CurrentTime && earlier(clear.time, owned_since_);
      if (clear.window == owner_ && !stale) drop_text();
      return true;
    }
    case PropertyNotify: {
      const XPropertyEvent& p = event.xproperty;
      auto of_transfer = [&](const Transfer& t) {
        return t.requestor == p.window && t.property == p.atom;
      };
      if (std::none_of(transfers_.begin(), transfers_.end(), of_transfer)) return false;
      // Only a delete means the requestor took a piece; the PropertyNewValue that our own writes
      // cause is claimed but ignored.
      if (p.state == PropertyDelete) send_next_piece(p, now_ms);
      return true;
    }
    default:
      return false;
  }
}

void ClipboardSource::answer(const XSelectionRequestEvent& request, std::int64_t now_ms) {
  ::Display* x = c_.display.get();
  XEvent reply{};
  XSelectionEvent& notify = reply.xselection;
  notify.type = SelectionNotify;
  notify.display = x;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.time = request.time;
  notify.property = None;  // refused unless answered below

  // Obsolete requestors name no property: the target then serves as one.
  Atom property = request.property != None ? request.property : request.target;
  // A request older than our offer speaks of an earlier owner: with the offer at time 1000, a
  // request stamped 900 is refused.
  bool in_time = request.time == CurrentTime || owned_since_ == CurrentTime ||
                 !earlier(request.time, owned_since_);
  // Requests naming a window other than the current owner, or arriving when nothing is owned, are
  // refused.
  if (owner_ != None && request.owner == owner_ && in_time) {
    if (request.target == c_.targets) {
      Atom targets[] = {c_.targets, c_.utf8_string, XA_STRING};
      put_property(x, request.requestor, property, XA_ATOM, 32, targets, 3);
      notify.property = property;
    } else if (request.target == c_.utf8_string || request.target == XA_STRING) {
      std::shared_ptr<const std::string> data = utf8();
      if (request.target == XA_STRING)
        data = std::make_shared<const std::string>(utf8_to_latin1(*data));
      if (send_text(request.requestor, property, request.target, std::move(data), now_ms))
        notify.property = property;
    }
  }
  // Sent whether or not the request was served; property None tells the requestor it was refused.
  XSendEvent(x, request.requestor, False, NoEventMask, &reply);
  XFlush(x);
}

bool ClipboardSource::send_text(::Window requestor, Atom property, Atom type,
                                std::shared_ptr<const std::string> data, std::int64_t now_ms) {
  ::Display* x = c_.display.get();
  if (data->size() <= piece_limit_) {
    put_property(x, requestor, property, type, 8, data->data(), data->size());
    return true;
  }
  // INCR: the requestor deletes the property to take each piece, so we must
  // see PropertyNotify on its window. Our mask there is kept and put back.
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x, requestor, &attributes)) return false;  // it is gone
  XSelectInput(x, requestor, attributes.your_event_mask | PropertyChangeMask);
  long size = static_cast<long>(std::min<std::size_t>(data->size(), 0x7FFFFFFF));
  // The INCR property holds the text's size, clamped to what a 32-bit item holds; the requestor's
  // deletion of it asks for the first piece.
  put_property(x, requestor, property, c_.incr, 32, &size, 1);
  IncrPieces pieces(data->size(), piece_limit_);
  // A requestor that asks again on the same property has given up the
  // transfer before.
  transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                  [&](const Transfer& t) {
                                    return t.requestor == requestor && t.property == property;
                                  }),
                   transfers_.end());
  transfers_.push_back(
      {requestor, property, type, attributes.your_event_mask, std::move(data), pieces, now_ms});
  return true;
}

void ClipboardSource::send_next_piece(const XPropertyEvent& deleted, std::int64_t now_ms) {
  ::Display* x = c_.display.get();
  for (auto t = transfers_.begin(); t != transfers_.end(); ++t) {
    if (t->requestor != deleted.window || t->property != deleted.atom) continue;
    IncrPieces::Piece piece = t->pieces.next();
    put_property(x, t->requestor, t->property, t->type, 8, t->data->data() + piece.offset,
                 piece.length);
    t->last_progress_ms = now_ms;
    if (t->pieces.finished()) {
      XSelectInput(x, t->requestor, t->requestor_event_mask);
      // Erasing invalidates the iterator, so the loop ends right after.
      transfers_.erase(t);
    }
    XFlush(x);
    return;
  }
}

void ClipboardSource::drop_stalled(std::int64_t now_ms) {
  transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                  [&](const Transfer& t) {
                                    // With the 30000 ms limit, a transfer last fed at 10000 ms is
                                    // dropped by a request at 40001 ms.
                                    return now_ms - t.last_progress_ms > stalled_transfer_ms;
                                  }),
                   transfers_.end());
}

}  // namespace platform
