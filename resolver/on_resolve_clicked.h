#pragma once
// The click handler of the button "解析".

// Reads the page address from the upper box, fetches the page and writes the
// download address into the lower box.
void on_resolve_clicked();
