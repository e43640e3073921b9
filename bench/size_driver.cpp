// A whole-process driver for the memory figures: writes a full-size project (256 actions with 64 KB
// texts, 10 MB mission texts), then, as one run of the editor would, opens it in the main window,
// shows every action, rebuilds the list, saves and compiles all; with --tools it opens the check
// and the preview as well; with --every-tab it also brings each mission text's tab to the front
// once (a mission text's box holds its text only from when its tab was in front). Prints the time
// of each step; run it under /usr/bin/time -v for the peak memory.
//   size_driver FOLDER [--no-window | --tools] [--every-tab]
#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <filesystem>
#include <string>

#include "compile/compilecommands.h"
#include "platform/textfile.h"
#include "projectfile/projectfile.h"
#include "support/largebriefing.h"
#include "support/scriptedplatform.h"
#include "ui/frmmain.h"

namespace {

using namespace veltrin;
using Clock = std::chrono::steady_clock;

Clock::time_point last = Clock::now();

// The resident memory of the process now, in MB.
long residentMb()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = 0;
    while (status && std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            break;
    if (status)
        std::fclose(status);
    return kb / 1024;
}

// What the allocator holds for the program now, in MB: the live share of the resident memory.
long heapMb()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) >> 20);
}

void step(const char* what)
{
    const auto now = Clock::now();
    std::printf("%-28s %8.1f ms %6ld MB resident %6ld MB in use\n", what,
                std::chrono::duration<double, std::milli>(now - last).count(), residentMb(), heapMb());
    last = now;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: size_driver FOLDER [--no-window | --tools] [--every-tab]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool window = !(argc > 2 && std::string(argv[2]) == "--no-window");
    const bool tools = argc > 2 && std::string(argv[2]) == "--tools";
    bool everyTab = false;
    for (int i = 2; i < argc; ++i)
        everyTab = everyTab || std::string(argv[i]) == "--every-tab";
    std::filesystem::create_directories(folder + "/missions/M");
    std::string environment;
    for (int i = 1; i <= 21; ++i)
        environment += std::to_string(i) + "\r\n";
    writeWholeFile(folder + "/missions/M/MName.txt", "Full Size\r\n");
    writeWholeFile(folder + "/missions/M/M.env", environment);
    testing::ScriptedPlatform platform(folder);
    {
        if (!SaveBriefing(testing::fullSizeBriefing(), platform, "full.brf"))
            return 1;
    }
    step("write the project");

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    frmMain main;
    BriefingDocument plain;
    BriefingDocument& document = window ? main.document() : plain;
    if (window) {
        main.show();
        QApplication::processEvents();
    }
    step("start");
    if (LoadBriefing(document, platform, "full.brf") != LoadOutcome::Loaded)
        return 1;
    step("open");
    if (window) {
        main.ListActions();
        step("first ListActions");
        auto* list = main.findChild<QListWidget*>("lstActions");
        for (int i = 0; i < 256; ++i)
            list->setCurrentRow(i);
        step("select all 256 actions");
        main.ListActions();
        step("ListActions");
        if (everyTab) {
            auto* tabs = main.findChild<QTabWidget*>("tabExtra");
            for (int tab = tabs->count() - 1; tab >= 0; --tab)
                tabs->setCurrentIndex(tab);
            step("every mission text's tab");
        }
        if (tools) {
            // F7 and F5's commands, each window drawn.
            QMetaObject::invokeMethod(&main, "mnuCheck_Click");
            QApplication::processEvents();
            step("open the check");
            QMetaObject::invokeMethod(&main, "mnuPreview_Click");
            QApplication::processEvents();
            step("open the preview");
        }
    }
    if (!SaveBriefing(document, platform, "again.brf"))
        return 1;
    step("save");
    if (!compileMission(document, platform, CompileTarget::All, "M", folder + "/missions/M/"))
        return 1;
    step("compile all");
    return 0;
}
