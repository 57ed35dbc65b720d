#include <signal.h>
#include <unistd.h>

#include "app/avl_export.hpp"
#include "app/options.hpp"
#include "app/output_target.hpp"
#include "app/run.hpp"
#include "drawing/svg_drawing.hpp"
#include "io/console.hpp"
#include "io/message.hpp"
#include "io/whole_file.hpp"

namespace planform {
namespace {

// What the drawing says when refused, and how a drawing of the program's is known.
constexpr OutputKind kDrawing{"draw over", "a drawing", kDrawingStartSize, is_planform_drawing};

// True, once errors has said why, if the run may not write target.
bool refuses_target(const char* target, const Settings& settings, const OutputKind& kind,
                    ByteSink& errors) {
    const TargetRefusal refusal = check_output_target(target, settings, kind);
    if (refusal.kind == TargetRefusalKind::none) return false;
    Message message;
    append_target_refusal(message, target, refusal, kind).send(errors);
    return true;
}

}  // namespace
}  // namespace planform

int main(int argc, char* argv[]) {
    using namespace planform;
    // A reader that goes away (`planform ... | head -1`) chose to stop reading: the program
    // ends as cat and the other tools of a pipeline do, by SIGPIPE's default death, which the
    // shell takes quietly. Set even when the parent left it ignored, which would otherwise
    // turn the reader's choice into a "Broken pipe" message and status 1.
    signal(SIGPIPE, SIG_DFL);
    // The run's console and its room, some 480 KiB, in main's own frame for the whole run: off
    // the heap, and far within the stack a process is given.
    Console console;
    RunRoom room;
    Settings settings;
    const OptionsRead read = read_options(argc, argv, settings);
    if (read.ask != OptionsAsk::run) {
        return answer_options(read, console, descriptor_sink(STDOUT_FILENO),
                              descriptor_sink(STDERR_FILENO));
    }
    settings.write_file = write_whole_file;
    settings.refuses_target = refuses_target;
    // Refused before anything is read, so that a refusal has nothing to undo. Each wing's
    // own AVL file (a %d in its name) is looked at when it is written.
    ByteSink errors = descriptor_sink(STDERR_FILENO);
    if (settings.svg_path != nullptr && !settings.svg_to_output &&
        refuses_target(settings.svg_path, settings, kDrawing, errors)) {
        return 2;
    }
    if (settings.avl_path != nullptr && !settings.avl_to_output &&
        !names_each_wing(settings.avl_path) &&
        refuses_target(settings.avl_path, settings, kAvlFile, errors)) {
        return 2;
    }
    console.open(descriptor_source(STDIN_FILENO), descriptor_sink(STDOUT_FILENO));
    return run_planform(console, room, errors, settings);
}
