// The page's build has no file system: the module is given no directory, and the drawing
// always goes to the sink the page reads it from. A drawing asked for by path can therefore
// only fail, with the error a file system that refuses the operation would give.

#include <cerrno>

#include "../frontend/whole_file.hpp"

int write_whole_file(const char*, const char*, std::size_t) {
    return ENOTSUP;
}
