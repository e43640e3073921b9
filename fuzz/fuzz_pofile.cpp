// libFuzzer target for the PO reader: bytes from anywhere never crash it, a damaged file names a
// line inside it, and every file it reads writes back to a file that reads to the same entries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "translation/pofile.h"

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool sameEntries(const std::vector<veltrin::PoEntry>& a, const std::vector<veltrin::PoEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const veltrin::PoEntry& x = a[i];
        const veltrin::PoEntry& y = b[i];
        if (x.context != y.context || x.id != y.id || x.str != y.str || x.obsolete != y.obsolete ||
            x.flags != y.flags || x.previousContext != y.previousContext || x.previousId != y.previousId ||
            x.translatorComments != y.translatorComments || x.extractedComments != y.extractedComments ||
            x.references != y.references || x.pluralId != y.pluralId || x.pluralStrs != y.pluralStrs ||
            x.previousPluralId != y.previousPluralId)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const veltrin::PoReadResult read = veltrin::readPoFile(bytes);
    if (!read.file) {
        require(read.line >= 1 && !read.problem.empty());
        require(static_cast<std::size_t>(read.line) <= size + 1);
        return 0;
    }
    // A file in another charset is read into UTF-8, and its header then says UTF-8, so it too
    // writes back to a file that reads the same.
    const std::string written = veltrin::writePoFile(*read.file);
    const veltrin::PoReadResult again = veltrin::readPoFile(written);
    require(again.file.has_value());
    require(sameEntries(read.file->entries, again.file->entries));
    require(sameEntries(read.file->plurals, again.file->plurals));
    require(veltrin::writePoFile(*again.file) == written);
    return 0;
}
