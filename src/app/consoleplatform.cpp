// Message boxes as lines on standard error, and the folder of the running executable.
#include "app/consoleplatform.h"


#include "ui/codepage.h"
#include "ui/qtplatform.h"

namespace veltrin {

namespace {

// One line per box, whatever the text holds; the terminal wants UTF-8.
QByteArray lineFor(const std::string& cp1252)
{
    QString text = fromCp1252(cp1252);
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.toUtf8() + '\n';
}

}  // namespace

Answer ConsolePlatform::messageBox(const std::string& text, const std::optional<std::string>& title,
                                   Buttons buttons)
{
    const QByteArray line = lineFor(title ? *title + ": " + text : text);
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), messages_);
    std::fflush(messages_);
    switch (buttons) {
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::SaveDiscardCancel:
        return Answer::Cancel;
    default:
        return Answer::Ok;
    }
}

std::string ConsolePlatform::inputBox(const std::string&, const std::string&) { return {}; }

std::string ConsolePlatform::programFolder() const
{
    // The same folder the window uses, so a symbolic link to the program in another folder
    // still finds the game folder.
    return executableFolder();
}

}  // namespace veltrin
