#include "app/output_target.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/whole_file.hpp"

namespace planform {

namespace {

// True if target is the regular file the open descriptor fd reads or writes.
bool is_open_file(const char* target, int fd) {
    struct stat file;
    return ::fstat(fd, &file) == 0 && is_same_file(target, file);
}

bool is_named_file(const char* target, const char* path) {
    struct stat file;
    return ::stat(path, &file) == 0 && is_same_file(target, file);
}

}  // namespace

TargetRefusal check_output_target(const char* target, const Settings& settings,
                                  const OutputKind& kind) {
    bool reads_standard_input = settings.file_count == 0;
    for (int i = 0; i < settings.file_count; ++i) {
        if (std::strcmp(settings.files[i], "-") == 0) {
            reads_standard_input = true;
        } else if (is_named_file(target, settings.files[i])) {
            return {TargetRefusalKind::wing_file, settings.files[i]};
        }
    }
    if (settings.tail_path != nullptr && std::strcmp(settings.tail_path, "-") == 0) {
        reads_standard_input = true;
    } else if (settings.tail_path != nullptr && is_named_file(target, settings.tail_path)) {
        return {TargetRefusalKind::tail_file, settings.tail_path};
    }
    if (reads_standard_input && is_open_file(target, STDIN_FILENO)) {
        return {TargetRefusalKind::standard_input, nullptr};
    }

    struct stat file;
    if (::stat(target, &file) != 0 || !S_ISREG(file.st_mode) || file.st_size == 0 ||
        is_open_file(target, STDOUT_FILENO)) {
        return {};
    }
    // Room for the longest start any kind looks at.
    char head[1024];
    const std::size_t size = kind.start_size < sizeof head ? kind.start_size : sizeof head;
    const long length = read_file_start(target, head, size);
    // A file that cannot be read cannot be known as one of ours; what it holds is kept.
    if (length < 0 || !kind.written_here(head, static_cast<std::size_t>(length))) {
        return {TargetRefusalKind::not_ours, nullptr};
    }
    return {};
}

Message& append_target_refusal(Message& message, const char* target, const TargetRefusal& refusal,
                               const OutputKind& kind) {
    message.append("refusing to ").append(kind.refused_action).append(" ");
    switch (refusal.kind) {
        case TargetRefusalKind::none:
            break;
        case TargetRefusalKind::standard_input:
            message.append("the input ").append_argument(target).append(": it is standard input");
            break;
        case TargetRefusalKind::wing_file:
            message.append("the input ").append_argument(target).append(": it is the wing file ");
            message.append_argument(refusal.input);
            break;
        case TargetRefusalKind::tail_file:
            message.append("the input ").append_argument(target).append(": it is the tail file ");
            message.append_argument(refusal.input);
            break;
        case TargetRefusalKind::not_ours:
            message.append_argument(target).append(": it is not ").append(kind.kind_name);
            message.append(" of planform's");
            break;
    }
    return message;
}

int write_output_file(const char* path, bool to_output, const char* data, std::size_t length,
                      Console* output, ByteSink& errors, const Settings& settings) {
    if (to_output && output != nullptr) {
        output->write(data, length);
        return 0;
    }
    // Never a file named "-" where standard output is meant.
    const int error = to_output || settings.write_file == nullptr
                          ? ENOTSUP
                          : settings.write_file(path, data, length);
    if (error == 0) return 0;
    Message message;
    message.append("cannot write ").append_argument(path).append_reason(error).send(errors);
    return 1;
}

}  // namespace planform
