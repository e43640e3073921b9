// The Windows-1252 table: 0x80-0x9F differ from Latin-1, everything else is the same code point;
// file names go through Qt's file-system encoding.
#include "ui/codepage.h"

#include <QFile>
#include <array>
#include <optional>

namespace veltrin {

namespace {

// 0x80-0x9F. The unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their own value.
constexpr std::array<char16_t, 32> High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character of every byte.
constexpr std::array<char16_t, 256> Characters = [] {
    std::array<char16_t, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        table[b] = b >= 0x80 && b <= 0x9F ? High[b - 0x80] : static_cast<char16_t>(b);
    return table;
}();

// The byte of a character, or no value when Windows-1252 cannot hold it.
std::optional<char> byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (std::size_t i = 0; i < High.size(); ++i) {
        if (High[i] == u)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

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
        *out++ = QChar(Characters[b]);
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
        } else if (const auto b = byteOf(u)) {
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

QString fromFileSystem(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string toFileSystem(const QString& name) { return QFile::encodeName(name).toStdString(); }

}  // namespace veltrin
