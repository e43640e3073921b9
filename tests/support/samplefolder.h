// The project's sample (project, map and single-player mission folder with its sounds) copied
// into a program folder of a test, as the build puts it beside the executable.
#pragma once

#include <filesystem>

#include "support/tempfolder.h"

namespace veltrin::testing {

inline void copySample(const std::filesystem::path& samples, const TempFolder& to)
{
    for (const char* name : {"Sample.brf", "Sample.bmp", "missions/Sample/SampleName.txt",
                             "missions/Sample/Sample.env", "missions/Sample/sample_parker01.wav",
                             "missions/Sample/sample_radio01.wav",
                             "missions/Sample/sample_cole01.wav"}) {
        std::filesystem::create_directories((to.path() / name).parent_path());
        std::filesystem::copy_file(samples / name, to.path() / name);
    }
}

}  // namespace veltrin::testing
