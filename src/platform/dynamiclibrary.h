// A system library opened by its name when it is first needed (dlopen) rather than linked, so
// that no start of the program maps it: the spelling's Hunspell and the scratch voices' espeak-ng.
#pragma once

#include <dlfcn.h>

namespace veltrin {

// Sets `function` to the opened library's function of that name; false when it has none.
template <typename Function>
bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace veltrin
