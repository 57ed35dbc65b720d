#include "io/message.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "io/hex_escape.hpp"

namespace planform {

Message& Message::append(const char* data, std::size_t size) {
    // One byte is always kept for the line end.
    const std::size_t room = kCapacity - 1 - length_;
    const std::size_t taken = std::min(size, room);
    std::memcpy(text_ + length_, data, taken);
    length_ += taken;
    return *this;
}

Message& Message::append_number(std::uint64_t value) {
    char digits[20];
    return append(digits,
                  static_cast<std::size_t>(std::to_chars(digits, digits + 20, value).ptr - digits));
}

Message& Message::append_shown(const char* data, std::size_t size, std::size_t limit) {
    const std::size_t shown = std::min(size, limit);
    for (std::size_t i = 0; i < shown;) {
        // A run of printable bytes at once, as most text is.
        std::size_t end = i;
        while (end < shown && static_cast<unsigned char>(data[end]) >= 0x20 &&
               static_cast<unsigned char>(data[end]) < 0x7f) {
            ++end;
        }
        append(data + i, end - i);
        if (end == shown) break;
        char escaped[] = {'\\', 'x', 0, 0};
        put_hex_byte(static_cast<unsigned char>(data[end]), escaped + 2);
        append(escaped, sizeof escaped);
        i = end + 1;
    }
    if (size > limit) append("...");
    return *this;
}

Message& Message::append_argument(const char* text) {
    return append_shown(text, std::strlen(text), 256);
}

Message& Message::append_reason(int error_number) {
    return append(": ").append(std::strerror(error_number));
}

Message& Message::append_trouble(const Console& console) {
    append(console.trouble() == ConsoleTrouble::write_failed ? "cannot write standard output"
                                                             : "cannot read standard input");
    return append_reason(console.trouble_errno());
}

void Message::send(ByteSink& errors) {
    send_text(errors, text_, end_line());
}

void Message::hold(WarningBuffer& warnings) {
    warnings.hold(text_, end_line());
}

void send_text(ByteSink& sink, const char* text, std::size_t length) {
    // Nothing more can be said if standard error fails too.
    static_cast<void>(write_all(sink, text, length));
}

}  // namespace planform
