// The platform of the command line: every message box becomes one line on standard error, no
// question is answered, and the program folder is the folder of the executable.
#pragma once

#include <cstdio>

#include "platform/platform.h"

namespace veltrin {

class ConsolePlatform : public Platform {
public:
    explicit ConsolePlatform(std::FILE* messages = stderr) : messages_(messages) {}

    // "Title: text", or the text alone for a box without a title of its own. Nobody is there to
    // answer, so a question is printed and backed out of (Cancel), the answer that changes nothing.
    Answer messageBox(const std::string& text, const std::optional<std::string>& title,
                      Buttons buttons) override;
    // Answered like Cancel.
    std::string inputBox(const std::string& prompt, const std::string& title) override;
    void setBusy(bool) override {}
    std::string programFolder() const override;

private:
    std::FILE* messages_;
};

}  // namespace veltrin
