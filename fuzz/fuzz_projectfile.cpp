// libFuzzer target for the item reader and the project file parser: bytes from anywhere never
// crash them, and every readable project saves to a file that reads back to the same document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "projectfile/itemreader.h"
#include "projectfile/projectfile.h"

namespace {

using veltrin::BriefingAction;
using veltrin::BriefingDocument;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool holdsStraightQuote(const std::string& text) { return text.find('"') != std::string::npos; }

// Reads items of the types the first byte picks, two bits an item, until one fails. Every item
// read consumes at least one byte, so the reads must end within size + 1 of them.
void readItems(std::string_view bytes)
{
    if (bytes.empty())
        return;
    const auto pattern = static_cast<std::uint8_t>(bytes.front());
    veltrin::ItemReader reader(bytes.substr(1));
    for (std::size_t count = 0;; ++count) {
        require(count <= bytes.size());
        bool read = false;
        switch ((pattern >> (2 * (count % 4))) & 3) {
        case 0:
        case 3:
            read = reader.readText().has_value();
            break;
        case 1:
            read = reader.readByte().has_value();
            break;
        case 2:
            read = reader.readInt16().has_value();
            break;
        }
        if (!read)
            return;
    }
}

void checkLoadedDocument(const BriefingDocument& d)
{
    require(d.CurAction == 0);
    for (int i = 0; i < BriefingDocument::Capacity; ++i) {
        const BriefingAction& a = d.Actions[i];
        if (i > d.LastAction)
            require(a == BriefingAction{});
        require(!holdsStraightQuote(a.Caption) && !holdsStraightQuote(a.Text) &&
                !holdsStraightQuote(a.Cut) && !holdsStraightQuote(a.Sound));
    }
    require(!holdsStraightQuote(d.TerrainText) && !holdsStraightQuote(d.DescriptionText) &&
            !holdsStraightQuote(d.VictoryText) && !holdsStraightQuote(d.DefeatText));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readItems(bytes);

    const auto parsed = veltrin::parseProjectFile(bytes);
    if (!parsed)
        return 0;
    checkLoadedDocument(parsed->document);
    const auto again = veltrin::parseProjectFile(veltrin::projectFileText(parsed->document));
    require(again && !again->firstRelease && again->document == parsed->document);
    return 0;
}
