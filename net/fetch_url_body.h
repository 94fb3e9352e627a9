#pragma once
// The page fetch: one HTTP GET of an http or https address, giving the body.

#include "text/text.h"

struct ClientOptions;
class SessionSlot;

// Fetches `address` (a text as the person typed it) with one GET request on
// the process's HTTP session and returns every body byte received, whatever
// the status, as a new byte array owned by the caller; also the bytes that
// came before reading broke off. Absent when the address is empty or cannot
// be parsed, its scheme is not http or https, the request fails before the
// body, or the body is empty. Nothing is reported and nothing is logged.
ByteArray* fetch_url_body(const char* address);

// The same on the session held by `sessions`, with client settings that only
// tests change.
ByteArray* fetch_url_body(const char* address, SessionSlot& sessions, const ClientOptions& options);
