// libFuzzer target for the readers of a mission's name and environment files, which come from the
// mission maker's folder in any state: bytes from anywhere never crash them nor stall them, and
// what they give obeys their rules and makes a map description of the expected shape.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compile/mapdescription.h"

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The same bytes serve as either file: both are read by the one item reader.
    const auto name = veltrin::readNameText(bytes);
    if (name)
        require(name->size() <= bytes.size());

    const auto value = veltrin::readEnvironmentValue(bytes);
    if (value) {
        // The counted item: neither empty nor a comment.
        require(!value->empty() && !value->starts_with("//") && value->size() <= bytes.size());
    }

    // The distance line holds at most seven characters of the value, whatever its length.
    const std::string file =
        veltrin::buildMapDescription(name.value_or(""), "T", value.value_or(""), "D");
    const std::string distance = value.value_or("").substr(0, 7) + " meters\r\n";
    const std::string& shown = name.value_or("");
    require(file.starts_with(shown) &&
            file.substr(shown.size()) == "\r\n\r\nTerrain:  T\r\n" + distance + "\r\nD\r\n\r\n");
    return 0;
}
