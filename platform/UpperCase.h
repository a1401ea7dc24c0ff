#pragma once

namespace quarlin::platform {

// Changes the letters a to z of text into A to Z and nothing else.
void upperCaseInPlace(char* text) noexcept;

}  // namespace quarlin::platform
