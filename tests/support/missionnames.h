// Mission names outside ASCII, as UTF-8 (what a terminal or the window's box gives), for the
// tests of the names the game's system can hold.
#pragma once

#include <string>

namespace veltrin::testing {

inline const std::string Cafe = "Caf\xC3\xA9";                  // é: in Windows-1252 at 0xE9
inline const std::string Skoda = "\xC5\xA0koda";                // Š: in Windows-1252 at 0x8A
inline const std::string Lodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA";  // Ł and ź: not in Windows-1252

}  // namespace veltrin::testing
