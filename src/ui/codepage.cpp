// The Windows-1252 table: 0x80-0x9F differ from Latin-1, everything else is the same code point.
#include "ui/codepage.h"

#include <QHash>
#include <array>

namespace veltrin {

namespace {

// 0x80-0x9F. The unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their own value.
constexpr std::array<char16_t, 32> High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QHash<char16_t, char>& reverseHigh()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (std::size_t i = 0; i < High.size(); ++i)
            t.insert(High[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return table;
}

}  // namespace

QString fromCp1252(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(QChar(b >= 0x80 && b <= 0x9F ? High[b - 0x80] : char16_t{b}));
    }
    return text;
}

std::string toCp1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const auto& high = reverseHigh();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (const auto it = high.constFind(u); it != high.constEnd()) {
            bytes.push_back(*it);
        } else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.push_back(static_cast<char>(u));
        } else {
            bytes.push_back('?');
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;  // one character outside the basic plane is one '?'
        }
    }
    return bytes;
}

QString textForWidget(const std::string& bytes)
{
    QString text = fromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string textFromWidget(const QString& text)
{
    std::string bytes = toCp1252(text);
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

}  // namespace veltrin
