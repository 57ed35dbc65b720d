#pragma once

#include <cstddef>

#include "io/console.hpp"

namespace planform {

// Warnings for standard error, held and written in large pieces as the console holds the
// output: a run that warns twice of each of a million wings then costs a few hundred writes
// instead of two million, and nearly no more time than the same wings without warnings.
//
// What must be seen at once (an error, the message of a failure) goes through the sink that
// immediate() returns: the warnings held before it are written first, so standard error
// keeps its order. Once standard error has failed, warnings are dropped without another
// write; nothing more could be said about it anyway.
class WarningBuffer {
  public:
    static constexpr std::size_t kCapacity = 64 * 1024;

    void open(ByteSink errors);

    // Holds a line (or lines), writing out what is held first if it does not fit.
    void hold(const char* data, std::size_t length);
    // Writes out what is held.
    void flush();
    // A sink that writes through at once, after what is held.
    ByteSink immediate();

    bool empty() const { return length_ == 0; }

    // For Console::before_waiting: the warnings are written out whenever the output is.
    static void flush_held(void* buffer) { static_cast<WarningBuffer*>(buffer)->flush(); }

  private:
    static long write_through(ByteSink& self, const char* data, std::size_t length);

    ByteSink errors_{};
    bool failed_ = false;
    std::size_t length_ = 0;
    char buffer_[kCapacity];
};

// True when what is written to the two descriptors ends up before the same eyes in the order
// written: one file, pipe or terminal (the same device and inode), or two terminals, which a
// person reads side by side. Warnings are then written right after the report they follow,
// not held. False for a descriptor that is not open, or -1 (memory).
bool seen_together(int output_fd, int errors_fd);

}  // namespace planform
