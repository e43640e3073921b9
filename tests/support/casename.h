// Names for the cases of a table test: GoogleTest takes letters, digits and underscores only.
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace veltrin::testing {

// The text with every other character made an underscore.
inline std::string caseName(std::string text)
{
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return text;
}

// For INSTANTIATE_TEST_SUITE_P over cases that say what they are in a member `what`.
inline auto byWhat = [](const auto& info) { return caseName(info.param.what); };

}  // namespace veltrin::testing
