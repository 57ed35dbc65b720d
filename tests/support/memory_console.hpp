#pragma once

// A console over memory, for running the reader, the dialogue and whole runs in-process: the input
// is handed out at most `chunk` bytes per read, so every buffer boundary can be exercised, and the
// output is collected in a string.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "app/run.hpp"
#include "app/settings.hpp"
#include "io/console.hpp"

namespace planform {

struct MemoryInput {
    std::string text;
    std::size_t position = 0;
    std::size_t chunk = static_cast<std::size_t>(-1);
    int fail_with = 0;  // once the text is used up: 0 for end of input, else this errno
};

struct MemoryOutput {
    std::string text;
    int fail_with = 0;  // every write fails with this errno
};

inline long read_memory(ByteSource& self, char* buffer, std::size_t capacity) {
    auto& input = *static_cast<MemoryInput*>(self.context);
    std::size_t count = std::min({capacity, input.chunk, input.text.size() - input.position});
    if (count == 0 && input.fail_with != 0) {
        errno = input.fail_with;
        return -1;
    }
    std::memcpy(buffer, input.text.data() + input.position, count);
    input.position += count;
    return static_cast<long>(count);
}

inline long write_memory(ByteSink& self, const char* data, std::size_t length) {
    auto& output = *static_cast<MemoryOutput*>(self.context);
    if (output.fail_with != 0) {
        errno = output.fail_with;
        return -1;
    }
    output.text.append(data, length);
    return static_cast<long>(length);
}

struct MemoryConsole {
    MemoryInput input;
    MemoryOutput output;
    std::unique_ptr<Console> console = std::make_unique<Console>();

    explicit MemoryConsole(std::string_view text,
                           std::size_t chunk = static_cast<std::size_t>(-1)) {
        reopen(text, chunk);
    }
    // Starts over on new input, keeping the (large) console.
    void reopen(std::string_view text, std::size_t chunk = static_cast<std::size_t>(-1)) {
        input = MemoryInput{};
        input.text = text;
        input.chunk = chunk;
        output.text.clear();
        console->open(ByteSource{read_memory, -1, &input}, ByteSink{write_memory, -1, &output});
    }
    Console& operator*() { return *console; }
};

// One whole run in-process, as the program would make it on these bytes and settings: the
// input handed out chunk bytes per read, then ended (or failed with read_error), every write
// of standard output failing with write_error if it is not 0.
struct MemoryRun {
    int status;
    std::string out, err;
};

inline MemoryRun run_in_memory(std::string_view input, const Settings& settings = Settings{},
                               std::size_t chunk = static_cast<std::size_t>(-1), int read_error = 0,
                               int write_error = 0) {
    MemoryConsole console(input, chunk);
    console.input.fail_with = read_error;
    console.output.fail_with = write_error;
    MemoryOutput errors;
    // The run's room, some 290 KiB, on the heap in a test.
    const auto room = std::make_unique<RunRoom>();
    const int status = run_planform(*console, *room, ByteSink{write_memory, -1, &errors}, settings);
    return {status, console.output.text, errors.text};
}

}  // namespace planform
