// QString to and from Windows-1252 bytes through the core's table; file names go through Qt's
// file-system encoding.
#include "ui/codepage.h"

#include <QFile>

#include "platform/cp1252.h"

namespace veltrin {

namespace {

// Both directions write straight into a buffer of the final size, one character at a time, as
// texts of many megabytes pass here at every change of a box.
QString decode(const std::string& bytes, bool crLfToLf)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (crLfToLf && b == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            continue;  // the LF that follows stands for the pair
        *out++ = QChar(codePointOfCp1252(b));
    }
    text.truncate(out - text.constData());
    return text;
}

std::string encode(const QString& text, bool lfToCrLf)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const QChar* in = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i].unicode();
        if (lfToCrLf && u == '\n') {
            bytes += "\r\n";
        } else if (const auto b = cp1252ByteOf(u)) {
            bytes += *b;
        } else {
            bytes += '?';
            if (in[i].isHighSurrogate() && i + 1 < n && in[i + 1].isLowSurrogate())
                ++i;  // one character outside the basic plane is one '?'
        }
    }
    return bytes;
}

}  // namespace

QString fromCp1252(const std::string& bytes) { return decode(bytes, false); }
std::string toCp1252(const QString& text) { return encode(text, false); }
QString textForWidget(const std::string& bytes) { return decode(bytes, true); }
std::string textFromWidget(const QString& text) { return encode(text, true); }

QString fromCodePage(const std::string& bytes, const CodePage& page)
{
    return QString::fromStdString(toUtf8(bytes, page));
}

QString textForWidget(const std::string& bytes, const CodePage& page)
{
    return fromCodePage(bytes, page).replace("\r\n", "\n");
}

QString fromFileSystem(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string toFileSystem(const QString& name) { return QFile::encodeName(name).toStdString(); }

std::optional<char32_t> firstUnheldCharacter(const QString& text)
{
    for (const char32_t c : text.toUcs4())
        if (!cp1252ByteOf(c))
            return c;
    return std::nullopt;
}

std::string unheldCharacterMessage(char32_t character)
{
    const QString number = QString("U+%1").arg(static_cast<uint>(character), 4, 16, QChar('0')).toUpper();
    return "The character " + number.toStdString() +
           " is not in the briefing's code page, Windows-1252, so the game cannot show it.";
}

}  // namespace veltrin
