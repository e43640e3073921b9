// Checks the message boxes of the compilers: the texts in their order, each titled "Compile"
// with an OK button only, and the default pointer back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/messages.h"
#include "support/scriptedplatform.h"

namespace veltrin::testing {

inline void expectCompileMessages(const ScriptedPlatform& platform,
                                  const std::vector<std::string>& texts)
{
    EXPECT_EQ(platform.texts(), texts);
    for (const RecordedBox& box : platform.boxes) {
        EXPECT_EQ(box.title, message::CompileTitle) << box.text;
        EXPECT_EQ(box.buttons, Buttons::Ok) << box.text;
    }
    EXPECT_FALSE(platform.busy);
}

}  // namespace veltrin::testing
