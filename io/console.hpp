#pragma once

#include <cstddef>
#include <cstdint>

namespace planform {

// The program's whole contact with the outside: bytes in from one source, bytes out to one
// sink, through buffers of its own.
//
// Output is held in the buffer until the program is about to wait for input, the buffer is
// full, or the run ends. So every prompt is on the screen (or in the pipe) before the program
// waits for its answer, while input that is all there already is answered in large writes.

// Where bytes come from and go to: file descriptors in the program, memory in the tests.
// Both return what read(2) and write(2) return: a count, 0 at the end of input, or -1 with
// errno set.
struct ByteSource {
    long (*read)(ByteSource& self, char* buffer, std::size_t capacity);
    int fd;
    void* context;
};
struct ByteSink {
    long (*write)(ByteSink& self, const char* data, std::size_t length);
    int fd;
    void* context;
};
ByteSource descriptor_source(int fd);
ByteSink descriptor_sink(int fd);

// Writes all of data to the sink, as many writes as it takes. Returns 0, or the error number
// of the write that failed: EIO for a sink that takes nothing and reports no error, which
// would otherwise be asked forever.
int write_all(ByteSink& sink, const char* data, std::size_t length);

// Bytes already in memory, handed out as a source reads them: what is left of them.
struct MemoryText {
    const char* next;
    std::size_t left;
};
ByteSource memory_source(MemoryText& text);

// A failure of the outside world. Once there is one, no more input is read.
enum class ConsoleTrouble { none, read_failed, write_failed };

class Console {
  public:
    // One read fills at most this much; large enough to skip white space at memory speed,
    // small enough that touching all of it keeps the resident set small.
    static constexpr std::size_t kInputCapacity = 128 * 1024;
    static constexpr std::size_t kOutputCapacity = 64 * 1024;

    void open(ByteSource source, ByteSink sink);
    // Starts reading another source from its first byte, keeping the output; a failed read
    // of the last source is forgotten, a failed write is not.
    void open_input(ByteSource source);

    // Input. A byte is 0 to 255; kEnd stands for "no byte here": the input ended or failed
    // before that position, or output failed and reading stopped.
    static constexpr int kEnd = -1;
    int peek(std::size_t ahead = 0) {
        if (ahead < static_cast<std::size_t>(in_end_ - in_next_)) {
            return static_cast<unsigned char>(in_next_[ahead]);
        }
        return peek_after_refill(ahead);
    }
    void advance(std::size_t count) { in_next_ += count; }
    // The bytes already in the buffer from the next one on: for a quick look that needs no
    // refill, valid until the next peek past them.
    const char* pending() const { return in_next_; }
    std::size_t pending_size() const { return static_cast<std::size_t>(in_end_ - in_next_); }
    // White space between numbers: space, tab, line end, vertical tab, form feed, return.
    static bool is_white_space(int byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }
    void skip_white_space();
    // Drops everything up to and including the next line end.
    void drop_line();
    // True if input other than white space follows, as far as is seen without waiting for
    // more: the bytes in the buffer, then what a descriptor has ready at once (poll with no
    // time to wait). White space on the way is dropped. For the end of a reading that takes
    // no more, to say that something was left.
    bool more_input_at_hand();
    // The descriptor the input comes from; -1 for memory.
    int input_fd() const { return source_.fd; }

    // Output.
    void write(const char* data, std::size_t length);
    template <std::size_t N>
    void write(const char (&text)[N]) {
        write(text, N - 1);
    }
    // Writes out what is held; false once any write has failed.
    bool flush();
    // Output held back while the input is at hand: it is then written only when a read would
    // wait, the buffer is full or it is flushed. For input that no person answers (a file fed
    // to the dialogue), where what follows the answers may show that the output must not be
    // written at all; a program that waits for each prompt still gets it before its answer.
    void hold_output_while_input_at_hand(bool hold) { hold_while_at_hand_ = hold; }
    // Forgets the output held, which is then never written.
    void discard_output() { out_length_ = 0; }

    // Something else held for the outside (the run's warnings), written out right after the
    // output whenever the program is about to wait for input; nothing when the call is null.
    void before_waiting(void (*call)(void* context), void* context) {
        before_waiting_ = call;
        before_waiting_context_ = context;
    }
    // The descriptor the output goes to; -1 for memory.
    int output_fd() const { return sink_.fd; }

    ConsoleTrouble trouble() const { return trouble_; }
    int trouble_errno() const { return trouble_errno_; }
    bool stopped() const { return trouble_ != ConsoleTrouble::none; }

  private:
    int peek_after_refill(std::size_t ahead);
    // Keeps the pending bytes and reads more behind them; false if nothing more came.
    bool refill();
    // A read now would not wait: memory, or a descriptor with data, its end or an error ready.
    bool input_at_hand() const;

    ByteSource source_{};
    ByteSink sink_{};
    void (*before_waiting_)(void* context) = nullptr;
    void* before_waiting_context_ = nullptr;
    const char* in_next_ = nullptr;
    const char* in_end_ = nullptr;
    bool in_over_ = false;  // the source has said its last word: end of input or an error
    bool hold_while_at_hand_ = false;
    ConsoleTrouble trouble_ = ConsoleTrouble::none;
    int trouble_errno_ = 0;
    std::size_t out_length_ = 0;
    char in_buffer_[kInputCapacity];
    char out_buffer_[kOutputCapacity];
};

}  // namespace planform
