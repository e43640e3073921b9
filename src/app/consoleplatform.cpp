// Message boxes as lines on standard error, and the folder of the running executable.
#include "app/consoleplatform.h"

#include "platform/cp1252.h"
#include "platform/output.h"
#include "platform/programfolder.h"

namespace veltrin {

namespace {

// One line per box, whatever the text holds; the terminal wants UTF-8.
std::string lineFor(const std::string& cp1252)
{
    std::string text;
    text.reserve(cp1252.size());
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const char c = cp1252[i];
        if (c == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n')
            ++i;  // a CR LF pair is one break, one blank
        text += c == '\r' || c == '\n' ? ' ' : c;
    }
    return cp1252ToUtf8(text) + '\n';
}

}  // namespace

Answer ConsolePlatform::messageBox(const std::string& text, const std::optional<std::string>& title,
                                   Buttons buttons)
{
    const std::string line = lineFor(title ? *title + ": " + text : text);
    writeText(messages_, line);
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

std::string ConsolePlatform::inputBox(const std::string&, const std::string&) { return {}; }

std::string ConsolePlatform::programFolder() const
{
    // The same folder the window uses, so a symbolic link to the program in another folder
    // still finds the game folder.
    return programFolderOfExecutable();
}

}  // namespace veltrin
