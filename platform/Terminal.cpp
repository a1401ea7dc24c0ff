#include "platform/Terminal.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quarlin::platform {

#ifdef _WIN32

bool isTerminal(std::FILE* stream) noexcept { return _isatty(_fileno(stream)) != 0; }

#else

bool isTerminal(std::FILE* stream) noexcept { return isatty(fileno(stream)) == 1; }

#endif

}  // namespace quarlin::platform
