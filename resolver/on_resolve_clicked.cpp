#include "resolver/on_resolve_clicked.h"

void on_resolve_clicked() {
  // Holds the binding's place until the fetch and the boxes exist.
}
