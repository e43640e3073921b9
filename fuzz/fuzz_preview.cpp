// libFuzzer target for the preview's reader: a script and a string table from anywhere never
// crash it, its timing always runs forward, its timeline keeps one line a step, its steps' texts
// stay with the preview and its copies after the files are gone, and a briefing
// compiled from a readable project names a real action on every step.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "preview/briefingpreview.h"
#include "preview/timeline.h"
#include "preview/wavlength.h"
#include "projectfile/projectfile.h"

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Every file asked for holds the same bytes, so that the sound lengths come from the input too.
class OneFile final : public veltrin::PreviewFileSystem {
public:
    explicit OneFile(std::string_view bytes) : bytes_(bytes) {}
    std::optional<veltrin::FileHead> head(const std::string&, std::size_t limit) const override
    {
        return veltrin::FileHead{std::string(bytes_.substr(0, limit)), bytes_.size()};
    }

private:
    std::string_view bytes_;
};

bool crLfOnly(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    return true;
}

void checkPreview(const veltrin::BriefingPreview& preview)
{
    veltrin::Milliseconds t = 0;
    for (const veltrin::PreviewStep& step : preview.steps) {
        require(step.start == t && step.hold >= 0 && step.line >= 1);
        require((step.kind == veltrin::StepKind::Problem) == !step.problem.empty());
        // An entry's lines are joined with CR LF whatever ended them in the table; a name and
        // the file found for it are parts of one line.
        require(crLfOnly(step.text) && crLfOnly(step.caption));
        require(step.name.find('\n') == std::string_view::npos && step.file.find('\n') == std::string_view::npos);
        t += step.hold;
    }
    require(preview.total == t);
    const std::string timeline = veltrin::formatTimeline(preview);
    require(static_cast<std::size_t>(std::count(timeline.begin(), timeline.end(), '\n')) ==
            preview.steps.size() + 1);
    require(timeline.find('\r') == std::string::npos);
}

}  // namespace

// The input is the script, a NUL byte, then the string table (which is also every sound file).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = bytes.find('\0');
    const std::string_view script = bytes.substr(0, nul);
    const std::string_view table = nul == std::string_view::npos ? "" : bytes.substr(nul + 1);

    const auto seconds = veltrin::wavSeconds(table, table.size());
    require(!seconds || *seconds >= 0);

    const OneFile files(table);
    const veltrin::SoundFolders where{{"mission"}, &files};
    // Read from bytes that are gone when it is checked, through a copy of a preview that is gone
    // too: what the steps show belongs to the copy.
    veltrin::BriefingPreview read;
    {
        const std::string scriptBytes(script), tableBytes(table);
        read = veltrin::previewFiles(scriptBytes, tableBytes, where);
    }
    const veltrin::BriefingPreview copy = read;
    read = {};
    checkPreview(copy);

    if (const auto project = veltrin::parseProjectFile(bytes)) {
        const veltrin::BriefingPreview preview = veltrin::previewBriefing(project->document, where);
        checkPreview(preview);
        for (const veltrin::PreviewStep& step : preview.steps)
            require(step.action >= 0 && step.action <= project->document.LastAction);
    }
    return 0;
}
