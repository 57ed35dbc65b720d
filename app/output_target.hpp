#pragma once

#include <cstddef>

#include "app/settings.hpp"
#include "io/console.hpp"
#include "io/message.hpp"

namespace planform {

// A kind of file the run writes (the drawing, and whatever export comes after it): what
// refusing it says it would have done, and how a file of that kind the program wrote is
// known by its first bytes.
struct OutputKind {
    const char* refused_action;  // "draw over"
    const char* kind_name;       // "a drawing"
    std::size_t start_size;      // how many of its first bytes written_here looks at
    bool (*written_here)(const char* head, std::size_t length);
};

// Why a file the run would write is refused, before anything is read.
enum class TargetRefusalKind {
    none,
    standard_input,  // the file standard input reads
    wing_file,       // one of the wing FILEs
    tail_file,       // the tail of --tail=FILE
    not_ours,        // an existing file with something in it that the program did not write
};
struct TargetRefusal {
    TargetRefusalKind kind = TargetRefusalKind::none;
    const char* input = nullptr;  // the wing or tail file's name as given
};

// Whether target may be written: never over an input of the run, whatever the names either
// is reached by (the same device and inode, after symbolic links), so that no input is lost
// to what was made from it; and never over an existing regular file with something in it
// unless the program wrote it, so that a slip of the name (--svg=notes.txt) loses nothing.
// What is written into rather than replaced (a pipe, a terminal, the file that standard
// output already is) and an empty file hold nothing to lose, and a target not there yet is
// made.
TargetRefusal check_output_target(const char* target, const Settings& settings,
                                  const OutputKind& kind);

// The refusal in words, after "planform: ", naming the target and the input it is.
Message& append_target_refusal(Message& message, const char* target, const TargetRefusal& refusal,
                               const OutputKind& kind);

// Writes data, the whole of a file the run writes, where the command line sends it: on
// standard output through output, the run's console, where the file takes the report's place
// (to_output, its name "-"), a failed write there told by the run as the report's is; else
// into the file at path with the settings' writer (none, as for the page: ENOTSUP). Returns
// 0, or 1 once errors has said why the file was not written.
int write_output_file(const char* path, bool to_output, const char* data, std::size_t length,
                      Console* output, ByteSink& errors, const Settings& settings);

}  // namespace planform
