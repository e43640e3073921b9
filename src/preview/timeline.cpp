// The timeline's text.
#include "preview/timeline.h"

#include "platform/numbers.h"

namespace veltrin {

namespace {

// Halves round up, so 1249 ms gives 12 tenths and 1250 ms gives 13; zero and negative times give
// 0, which keeps a minus sign out of the digits split off later.
long long tenthsOf(Milliseconds time)
{
    return time > 0 ? (time + 50) / 100 : 0;
}

std::string tenths(long long value)
{
    return decimal(value / 10) + "." + decimal(value % 10);
}

// A file's line may hold any byte; a control character would break the one-line-a-step rule.
std::string printable(std::string_view text)
{
    std::string shown(text);
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative and turn
    // into '?' too.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return shown;
}

}  // namespace

std::string timelineTime(Milliseconds time)
{
    // Rounding comes before the split into minutes, so 59960 ms becomes 600 tenths and reads
    // "1:00.0", not "0:60.0".
    const long long t = tenthsOf(time);
    const long long secondsPart = t % 600;
    return decimal(t / 600) + ":" + (secondsPart < 100 ? "0" : "") + tenths(secondsPart);
}

std::string secondsText(Milliseconds length) { return tenths(tenthsOf(length)) + " s"; }

std::string clockTime(Milliseconds time)
{
    // Cut down rather than rounded: 59999 ms still reads "0:59", where timelineTime gives
    // "1:00.0".
    const long long whole = time > 0 ? time / 1000 : 0;
    const long long secondsPart = whole % 60;
    return decimal(whole / 60) + ":" + (secondsPart < 10 ? "0" : "") + decimal(secondsPart);
}

std::string formatTimeline(const BriefingPreview& preview)
{
    std::string out;
    for (const PreviewStep& step : preview.steps) {
        out += timelineTime(step.start);
        // Actions count from 0 in the step and from 1 in the text; -1 prints as "-".
        out += step.action >= 0 ? " action " + decimal(step.action + 1) : std::string(" action -");
        out += step.fromTable ? " table line " : " line ";
        out += decimal(step.line);
        out += ' ';
        out += printable(step.source);
        if (step.kind == StepKind::WaitForLine || step.kind == StepKind::Wait)
            out += " holds " + secondsText(step.hold);
        if (!step.holdReason.empty())
            out += " (" + printable(step.holdReason) + ")";
        if (!step.problem.empty())
            out += "; problem: " + std::string(step.problem);
        if (!step.note.empty())
            out += "; note: " + printable(step.note);
        out += '\n';
    }
    out += "total " + timelineTime(preview.total) + "\n";
    return out;
}

}  // namespace veltrin
