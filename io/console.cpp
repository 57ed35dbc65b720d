#include "io/console.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace planform {

namespace {

long read_descriptor(ByteSource& self, char* buffer, std::size_t capacity) {
    long got;
    do {
        got = ::read(self.fd, buffer, capacity);
    } while (got < 0 && errno == EINTR);
    return got;
}

long write_descriptor(ByteSink& self, const char* data, std::size_t length) {
    long put;
    do {
        put = ::write(self.fd, data, length);
    } while (put < 0 && errno == EINTR);
    return put;
}

long read_memory_text(ByteSource& self, char* buffer, std::size_t capacity) {
    auto& text = *static_cast<MemoryText*>(self.context);
    const std::size_t count = capacity < text.left ? capacity : text.left;
    std::memcpy(buffer, text.next, count);
    text.next += count;
    text.left -= count;
    return static_cast<long>(count);
}

// Eight bytes at a time: true when every byte of the word is white space. Each lane gets its
// top bit forced on before a subtraction, so no borrow crosses from one byte into the next
// and every lane is judged exactly.
bool all_white_space(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t tops = ones * 0x80;
    if (word & tops) return false;  // a byte of 128 or more is never white space
    const std::uint64_t spaces = word ^ (ones * ' ');
    const std::uint64_t is_space = ~((spaces | tops) - ones) & tops;
    const std::uint64_t at_least_tab = ((word | tops) - ones * '\t') & tops;
    const std::uint64_t past_return = ((word | tops) - ones * ('\r' + 1)) & tops;
    return (is_space | (at_least_tab & ~past_return)) == tops;
}

}  // namespace

int write_all(ByteSink& sink, const char* data, std::size_t length) {
    while (length > 0) {
        const long put = sink.write(sink, data, length);
        if (put < 0) return errno;
        if (put == 0) return EIO;
        data += put;
        length -= static_cast<std::size_t>(put);
    }
    return 0;
}

ByteSource descriptor_source(int fd) {
    return ByteSource{read_descriptor, fd, nullptr};
}
ByteSink descriptor_sink(int fd) {
    return ByteSink{write_descriptor, fd, nullptr};
}
ByteSource memory_source(MemoryText& text) {
    return ByteSource{read_memory_text, -1, &text};
}

void Console::open(ByteSource source, ByteSink sink) {
    source_ = source;
    sink_ = sink;
    in_next_ = in_end_ = in_buffer_;
    in_over_ = false;
    trouble_ = ConsoleTrouble::none;
    trouble_errno_ = 0;
    out_length_ = 0;
    hold_while_at_hand_ = false;
}

void Console::open_input(ByteSource source) {
    source_ = source;
    in_next_ = in_end_ = in_buffer_;
    in_over_ = false;
    if (trouble_ == ConsoleTrouble::read_failed) {
        trouble_ = ConsoleTrouble::none;
        trouble_errno_ = 0;
    }
}

bool Console::refill() {
    if (in_over_ || stopped()) return false;
    // Waiting for input is the moment everything written so far must be seen.
    if (!(hold_while_at_hand_ && input_at_hand()) && !flush()) return false;
    if (before_waiting_ != nullptr) before_waiting_(before_waiting_context_);
    const std::size_t pending = static_cast<std::size_t>(in_end_ - in_next_);
    std::memmove(in_buffer_, in_next_, pending);
    in_next_ = in_buffer_;
    in_end_ = in_buffer_ + pending;
    const long got = source_.read(source_, in_buffer_ + pending, kInputCapacity - pending);
    if (got > 0) {
        in_end_ += got;
        return true;
    }
    // Once the source has ended it is never asked again: a terminal would wait once more
    // after Ctrl-D, and a failed descriptor would only fail again.
    in_over_ = true;
    if (got < 0) {
        trouble_ = ConsoleTrouble::read_failed;
        trouble_errno_ = errno;
    }
    return false;
}

bool Console::input_at_hand() const {
    if (source_.fd < 0) return true;
    pollfd ready{source_.fd, POLLIN, 0};
    return ::poll(&ready, 1, 0) == 1;
}

int Console::peek_after_refill(std::size_t ahead) {
    // Lookahead is at most a few bytes, far below the buffer's capacity, so the bytes looked
    // past always fit behind the pending ones.
    while (ahead >= static_cast<std::size_t>(in_end_ - in_next_)) {
        if (!refill()) return kEnd;
    }
    return static_cast<unsigned char>(in_next_[ahead]);
}

void Console::skip_white_space() {
    for (;;) {
        const char* next = in_next_;
        while (in_end_ - next >= 8) {
            std::uint64_t word;
            std::memcpy(&word, next, sizeof word);
            if (!all_white_space(word)) break;
            next += 8;
        }
        while (next < in_end_ && Console::is_white_space(static_cast<unsigned char>(*next))) ++next;
        in_next_ = next;
        if (next < in_end_ || !refill()) return;
    }
}

void Console::drop_line() {
    for (;;) {
        const auto* line_end = static_cast<const char*>(
            std::memchr(in_next_, '\n', static_cast<std::size_t>(in_end_ - in_next_)));
        if (line_end != nullptr) {
            in_next_ = line_end + 1;
            return;
        }
        in_next_ = in_end_;
        if (!refill()) return;
    }
}

bool Console::more_input_at_hand() {
    for (;;) {
        while (in_next_ < in_end_) {
            if (!is_white_space(static_cast<unsigned char>(*in_next_))) return true;
            ++in_next_;
        }
        if (in_over_ || stopped()) return false;
        if (!input_at_hand() || !refill()) return false;
    }
}

void Console::write(const char* data, std::size_t length) {
    if (trouble_ == ConsoleTrouble::write_failed) return;
    while (length > kOutputCapacity - out_length_) {
        const std::size_t room = kOutputCapacity - out_length_;
        std::memcpy(out_buffer_ + out_length_, data, room);
        out_length_ += room;
        data += room;
        length -= room;
        if (!flush()) return;
    }
    std::memcpy(out_buffer_ + out_length_, data, length);
    out_length_ += length;
}

bool Console::flush() {
    if (trouble_ == ConsoleTrouble::write_failed) return false;
    const std::size_t length = out_length_;
    out_length_ = 0;
    if (const int error = write_all(sink_, out_buffer_, length); error != 0) {
        // A write failure outranks a read failure met before it: the user has not seen what
        // was written.
        trouble_ = ConsoleTrouble::write_failed;
        trouble_errno_ = error;
        return false;
    }
    return true;
}

}  // namespace planform
