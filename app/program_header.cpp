#include "app/main_window.h"
#include "app/program.h"
#include "kit/skinkit.h"
#include "resolver/constant_segment.h"

namespace {

// The support libraries, in the order they are notified: the run time's own
// core, the control kit and the internet support, which needs no
// notification.
const runtime::LibraryRecord libraries[] = {
    {"core", runtime::core_library_notify},
    {"SkinKit", kit::skinkit_notify},
    {"internet", nullptr},
};

}  // namespace

const runtime::ProgramHeader program_header = {
    libraries,
    sizeof libraries / sizeof libraries[0],
    &window_template_data,
    program_handlers,
    program_handler_count,
    constant_segment,
    constant_segment_size,
};
