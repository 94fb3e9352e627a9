#pragma once
// The click handler of the button "解析".

// Reads the page address from the upper box, fetches the page, cuts the file
// path out of it and writes base_address followed by that path into the
// lower box, replacing its content. Every failure on the way leaves an empty
// value, so the lower box then shows base_address alone. Shows no message and
// holds nothing after it returns.
void on_resolve_clicked();
