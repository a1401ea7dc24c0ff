#pragma once

#include <cstdio>

namespace quarlin::platform {

// The stream is a terminal (a console window on Windows), so a person
// watches it, rather than a file or a pipe.
bool isTerminal(std::FILE* stream) noexcept;

}  // namespace quarlin::platform
