#include "platform/UpperCase.h"

#ifdef _WIN32
// _strupr is the Windows C runtime's own, outside namespace std.
#include <string.h>
#endif

namespace quarlin::platform {

void upperCaseInPlace(char* text) noexcept {
#ifdef _WIN32
    // In the C locale, the only one the program uses, this touches a to z only.
    _strupr(text);
#else
    for (char* c = text; *c != '\0'; ++c) {
        if (*c >= 'a' && *c <= 'z') {
            *c = static_cast<char>(*c - 'a' + 'A');
        }
    }
#endif
}

}  // namespace quarlin::platform
