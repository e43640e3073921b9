// An action's entry in the action list.
#include "ui/listentry.h"

#include "platform/numbers.h"
#include "ui/codepage.h"

namespace veltrin {

namespace {

// The list shows the start of an entry only, and the toolkit measures and paints an entry in time
// that grows with its length: an entry longer than this is cut, and ends in an ellipsis (0x85).
constexpr std::size_t EntryLength = 1000;

std::string part(const std::string& text) { return text.substr(0, EntryLength); }

std::string shown(std::string entry)
{
    if (entry.size() > EntryLength) {
        entry.resize(EntryLength - 1);
        entry += '\x85';
    }
    return entry;
}

std::string entryBytes(const BriefingAction& a)
{
    switch (a.Flavor) {
    case FlavorDialogue:
        return shown("Dialogue (" + part(a.Cut) + ", " + part(a.Text) + ")");
    case FlavorObjective:
        return shown("Objective (" + part(a.Caption) + ", " + decimal(a.X) + ", " + decimal(a.Y) + ")");
    case FlavorWait:
        return "Wait (" + decimal(a.Timer) + " seconds)";
    default:
        return "Unknown (" + decimal(a.Flavor) + ")";
    }
}

}  // namespace

// One entry per action, so an action of a kind the program does not know (only a damaged project
// file brings one) still keeps an entry at its own index.
QString listEntry(const BriefingAction& a)
{
    static const QChar Mark(0x21B5);  // ↵
    QString text = fromCp1252(entryBytes(a));
    text.replace(QStringLiteral("\r\n"), Mark);
    text.replace(QChar('\r'), Mark);
    text.replace(QChar('\n'), Mark);
    return text;
}

}  // namespace veltrin
