#include "input/airfoil_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "geometry/airfoil.hpp"
#include "input/number_scan.hpp"
#include "numbers/decimal_to_float.hpp"

namespace planform {

namespace {

constexpr std::size_t kShown = 32;

// The lines of a file or of text in memory, each at most kMaxAirfoilLineBytes long: a longer
// one is reported as such, never held whole.
class Lines {
  public:
    explicit Lines(int fd) : fd_(fd) {}
    explicit Lines(std::string_view text) : text_(text), in_memory_(true) {}

    enum class Got { line, too_long, ended, failed };

    Got next(std::string_view& line) {
        std::size_t length = 0;
        bool any = false;
        for (;;) {
            const int byte = get();
            if (byte == kFailed) return Got::failed;
            if (byte == kEnded) {
                if (!any) return Got::ended;
                break;
            }
            any = true;
            if (byte == '\n') break;
            if (byte == '\r') {
                if (peek() == '\n') get();
                break;
            }
            if (length == kMaxAirfoilLineBytes) return Got::too_long;
            line_[length++] = static_cast<char>(byte);
        }
        line = std::string_view(line_, length);
        return Got::line;
    }
    int error() const { return error_; }

  private:
    static constexpr int kEnded = -1, kFailed = -2;
    int peek() {
        if (!fill()) return at_ == size_ ? kEnded : kFailed;
        return static_cast<unsigned char>(data()[at_]);
    }
    int get() {
        const int byte = peek();
        if (byte >= 0) ++at_;
        return byte;
    }
    const char* data() const { return in_memory_ ? text_.data() : buffer_; }
    // True if a byte is pending; false at the end or on a failure (error_ set).
    bool fill() {
        if (in_memory_) {
            size_ = text_.size();
            return at_ < size_;
        }
        if (at_ < size_) return true;
        for (;;) {
            const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                error_ = errno;
                at_ = size_ = 1;
                return false;
            }
            at_ = 0;
            size_ = static_cast<std::size_t>(got);
            return got > 0;
        }
    }

    int fd_ = -1;
    std::string_view text_;
    bool in_memory_ = false;
    char buffer_[4096];
    std::size_t at_ = 0, size_ = 0;
    int error_ = 0;
    char line_[kMaxAirfoilLineBytes];
};

bool blank(char c) {
    return c == ' ' || c == '\t';
}

// The words of a line, the first three at most.
struct Words {
    std::string_view word[3];
    int count = 0;
};

Words words_of(std::string_view line) {
    Words w;
    std::size_t i = 0;
    while (w.count < 3) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        w.word[w.count++] = line.substr(start, i - start);
    }
    return w;
}

bool number_of(std::string_view word, float& value) {
    ParsedDecimal number;
    if (!scan_whole(word, number)) return false;
    value = decimal_to_float(number);
    return std::isfinite(value);
}

bool refuse(AirfoilFileRefusal& refusal, AirfoilProblem problem, std::uint64_t line,
            std::string_view word = {}) {
    refusal.problem = problem;
    refusal.line = line;
    refusal.word_length = std::min(word.size(), kShown + 1);
    word.copy(refusal.word, refusal.word_length);
    return false;
}

struct Points {
    float x[kMaxAirfoilPoints];
    float y[kMaxAirfoilPoints];
    int count = 0;
};

// A surface put on the chord from le to te: x / c along it, z / c square to it (up positive
// where the chord runs aft), in order of x.
int on_chord(const Points& p, int from, int to, int step, double le_x, double le_y, double dx,
             double dy, float* xs, float* zs) {
    const double length2 = dx * dx + dy * dy;
    int n = 0;
    for (int i = from; i != to + step; i += step) {
        const double px = p.x[i] - le_x, py = p.y[i] - le_y;
        xs[n] = static_cast<float>((px * dx + py * dy) / length2);
        zs[n] = static_cast<float>((py * dx - px * dy) / length2);
        ++n;
    }
    // A surface whose points step back a little (a rounded leading edge typed loosely) is
    // taken in order of x, so that reading it off at each x finds one line.
    for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0 && xs[j - 1] > xs[j]; --j) {
            std::swap(xs[j - 1], xs[j]);
            std::swap(zs[j - 1], zs[j]);
        }
    }
    return n;
}

bool read_lines(Lines& lines, Section& section, AirfoilFileRefusal& refusal) {
    static thread_local Points points;
    points.count = 0;
    std::uint64_t line_number = 0;
    bool named = false;
    int upper_count = 0, lower_count = 0;  // Lednicer's counts, once read
    std::uint64_t last_line = 0;
    for (;;) {
        std::string_view line;
        const Lines::Got got = lines.next(line);
        if (got == Lines::Got::ended) break;
        if (got == Lines::Got::failed) {
            refusal.error_number = lines.error();
            return refuse(refusal, AirfoilProblem::cannot_open, 0);
        }
        ++line_number;
        if (line_number > kMaxAirfoilLines) {
            return refuse(refusal, AirfoilProblem::too_many_lines, line_number);
        }
        if (got == Lines::Got::too_long) {
            return refuse(refusal, AirfoilProblem::line_too_long, line_number);
        }
        const Words w = words_of(line);
        if (w.count == 0) continue;
        float x = 0, y = 0;
        const bool first_is_number = number_of(w.word[0], x);
        if (!named) {
            named = true;
            // The first line names the airfoil, unless it is already a point.
            if (!(first_is_number && w.count == 2 && number_of(w.word[1], y))) continue;
        }
        if (!first_is_number)
            return refuse(refusal, AirfoilProblem::not_a_number, line_number, w.word[0]);
        if (w.count < 2) return refuse(refusal, AirfoilProblem::point_incomplete, line_number);
        if (!number_of(w.word[1], y)) {
            return refuse(refusal, AirfoilProblem::not_a_number, line_number, w.word[1]);
        }
        if (w.count > 2) {
            return refuse(refusal, AirfoilProblem::point_holds_more, line_number, w.word[2]);
        }
        last_line = line_number;
        if (points.count == 0 && upper_count == 0 && x > 1 && y > 1) {
            // Lednicer's counts: whole numbers, within the bound.
            if (x != std::floor(x) || y != std::floor(y) || x + y > kMaxAirfoilPoints) {
                return refuse(refusal, AirfoilProblem::too_many_points, line_number);
            }
            upper_count = static_cast<int>(x);
            lower_count = static_cast<int>(y);
            continue;
        }
        if (points.count == kMaxAirfoilPoints) {
            return refuse(refusal, AirfoilProblem::too_many_points, line_number);
        }
        points.x[points.count] = x;
        points.y[points.count] = y;
        ++points.count;
    }
    const std::uint64_t end_line = std::max<std::uint64_t>(last_line, 1);
    // Each surface from its leading-edge point to its trailing-edge point, as indices.
    int up_from = 0, up_to = 0, low_from = 0, low_to = 0, up_step = 1;
    if (upper_count > 0) {
        if (points.count != upper_count + lower_count) {
            return refuse(refusal, AirfoilProblem::too_few_points, end_line);
        }
        up_from = 0;
        up_to = upper_count - 1;
        low_from = upper_count;
        low_to = points.count - 1;
    } else {
        if (points.count < 3) return refuse(refusal, AirfoilProblem::too_few_points, end_line);
        const int le =
            static_cast<int>(std::min_element(points.x, points.x + points.count) - points.x);
        up_from = le;
        up_to = 0;
        up_step = -1;
        low_from = le;
        low_to = points.count - 1;
    }
    const int up_n = (up_to - up_from) * up_step + 1, low_n = low_to - low_from + 1;
    if (up_n < 2 || low_n < 2) return refuse(refusal, AirfoilProblem::not_an_airfoil, end_line);
    const double le_x = points.x[up_from], le_y = points.y[up_from];
    const double te_x = (double{points.x[up_to]} + points.x[low_to]) / 2;
    const double te_y = (double{points.y[up_to]} + points.y[low_to]) / 2;
    const double dx = te_x - le_x, dy = te_y - le_y;
    if (!(dx * dx + dy * dy > 0) || !std::isfinite(dx * dx + dy * dy)) {
        return refuse(refusal, AirfoilProblem::not_an_airfoil, end_line);
    }
    static thread_local float ux[kMaxAirfoilPoints], uz[kMaxAirfoilPoints];
    static thread_local float lx[kMaxAirfoilPoints], lz[kMaxAirfoilPoints];
    const int nu = on_chord(points, up_from, up_to, up_step, le_x, le_y, dx, dy, ux, uz);
    const int nl = on_chord(points, low_from, low_to, 1, le_x, le_y, dx, dy, lx, lz);
    // Typed lower surface first: the camber line is the same, the thickness its size.
    double up_sum = 0, low_sum = 0;
    for (int i = 0; i < nu; ++i) up_sum += uz[i];
    for (int i = 0; i < nl; ++i) low_sum += lz[i];
    if (up_sum / nu >= low_sum / nl) {
        camber_from_surfaces(ux, uz, nu, lx, lz, nl, section);
    } else {
        camber_from_surfaces(lx, lz, nl, ux, uz, nu, section);
    }
    return true;
}

#if !defined(__wasi__)
// Opens name below the folder, one part at a time, following no symbolic link, so that a name
// can reach no file outside the folder however the folders below it are linked: the file's
// descriptor, or -1 with errno set.
int open_below(const char* folder, std::string_view name) {
    int dir = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return -1;
    char part[256];
    std::size_t at = 0;
    for (;;) {
        const std::size_t slash = name.find('/', at);
        const std::string_view piece =
            name.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        if (piece.size() >= sizeof part) {
            ::close(dir);
            errno = ENAMETOOLONG;
            return -1;
        }
        piece.copy(part, piece.size());
        part[piece.size()] = '\0';
        const bool last = slash == std::string_view::npos;
        if (piece.empty() || piece == ".") {
            if (last) {
                ::close(dir);
                errno = EISDIR;
                return -1;
            }
            at = slash + 1;
            continue;
        }
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY);
        const int next = ::openat(dir, part, flags);
        const int saved = errno;
        ::close(dir);
        if (next < 0) {
            errno = saved;
            return -1;
        }
        if (last) return next;
        dir = next;
        at = slash + 1;
    }
}

#endif

}  // namespace

bool is_airfoil_name_allowed(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string_view::npos) return false;
    std::size_t at = 0;
    for (;;) {
        const std::size_t slash = name.find('/', at);
        const std::string_view piece =
            name.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        if (piece == "..") return false;
        if (slash == std::string_view::npos) return true;
        at = slash + 1;
    }
}

bool read_airfoil_text(std::string_view text, Section& section, AirfoilFileRefusal& refusal) {
    refusal = AirfoilFileRefusal{};
    Lines lines(text);
    return read_lines(lines, section, refusal);
}

bool read_airfoil_file(const AirfoilFolders& folders, std::string_view name, Section& section,
                       AirfoilFileRefusal& refusal) {
    refusal = AirfoilFileRefusal{};
    if (!is_airfoil_name_allowed(name)) return refuse(refusal, AirfoilProblem::name_refused, 0);
    if (folders.wing_folder == nullptr) return refuse(refusal, AirfoilProblem::unavailable, 0);
#if defined(__wasi__)
    // The page's module has no files: it asks for none of the system's calls for them.
    (void)section;
    return refuse(refusal, AirfoilProblem::unavailable, 0);
#else
    int fd = open_below(folders.wing_folder, name);
    if (fd < 0 && errno == ENOENT && folders.extra_folder != nullptr) {
        fd = open_below(folders.extra_folder, name);
    }
    if (fd < 0) {
        refusal.error_number = errno;
        return refuse(refusal, AirfoilProblem::cannot_open, 0);
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        refusal.error_number = -1;
        return refuse(refusal, AirfoilProblem::cannot_open, 0);
    }
    // Read as a plain file again, now that it is known to be one.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    Lines lines(fd);
    const bool read = read_lines(lines, section, refusal);
    ::close(fd);
    return read;
#endif
}

}  // namespace planform
