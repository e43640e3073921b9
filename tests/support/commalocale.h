// The C library's numbers as a German desktop writes them, with a decimal comma, for as long as
// the object lives: the window runs so, as the toolkit takes the user's locale at its start. The
// system's German locale where it is installed; otherwise, on Debian, one made by localedef in a
// folder of the test's own. Where none can be had, why() says so and the test skips.
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/tempfolder.h"

namespace veltrin::testing {

class CommaLocale {
public:
    CommaLocale() : before_(std::setlocale(LC_NUMERIC, nullptr))
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "German_Germany.1252"})
            if (take(name))
                return;
#ifndef _WIN32
        const std::string made = folder_.file("de_DE.UTF-8");
        if (std::system(("localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1").c_str()) == 0) {
            setenv("LOCPATH", folder_.str().c_str(), 1);
            locpath_ = true;
            if (take("de_DE.UTF-8"))
                return;
        }
#endif
        why_ = "no German locale is installed, and localedef (Debian's locales) could not make one";
    }
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, before_.c_str());
#ifndef _WIN32
        if (locpath_)
            unsetenv("LOCPATH");
#endif
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Empty while the comma locale is in force.
    const std::string& why() const { return why_; }

private:
    bool take(const char* name)
    {
        if (!std::setlocale(LC_NUMERIC, name))
            return false;
        char text[8];
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        if (std::string(text) == "0,5")
            return true;
        std::setlocale(LC_NUMERIC, before_.c_str());
        return false;
    }

    std::string before_;
    TempFolder folder_;
    bool locpath_ = false;
    std::string why_;
};

}  // namespace veltrin::testing
