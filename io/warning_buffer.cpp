#include "io/warning_buffer.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace planform {

void WarningBuffer::open(ByteSink errors) {
    errors_ = errors;
    failed_ = false;
    length_ = 0;
}

void WarningBuffer::hold(const char* data, std::size_t length) {
    if (failed_) return;
    if (length > kCapacity - length_) flush();
    if (length > kCapacity) {
        if (write_all(errors_, data, length) != 0) failed_ = true;
        return;
    }
    if (failed_) return;
    std::memcpy(buffer_ + length_, data, length);
    length_ += length;
}

void WarningBuffer::flush() {
    const std::size_t length = length_;
    length_ = 0;
    if (failed_ || length == 0) return;
    if (write_all(errors_, buffer_, length) != 0) failed_ = true;
}

long WarningBuffer::write_through(ByteSink& self, const char* data, std::size_t length) {
    auto& warnings = *static_cast<WarningBuffer*>(self.context);
    warnings.flush();
    return warnings.errors_.write(warnings.errors_, data, length);
}

ByteSink WarningBuffer::immediate() {
    return ByteSink{write_through, errors_.fd, this};
}

bool seen_together(int output_fd, int errors_fd) {
    if (output_fd < 0 || errors_fd < 0) return false;
    struct stat output, errors;
    if (::fstat(output_fd, &output) != 0 || ::fstat(errors_fd, &errors) != 0) return false;
    if (output.st_dev == errors.st_dev && output.st_ino == errors.st_ino) return true;
    return ::isatty(output_fd) == 1 && ::isatty(errors_fd) == 1;
}

}  // namespace planform
