// What the core asks of the platform it runs on: message boxes, the input prompt, the busy pointer
// and the program folder. The window passes its Qt implementation; tests pass a scripted one.
#pragma once

#include <optional>
#include <string>

#include "veltrin/version.h"

namespace veltrin {

// The program's title, carried by every message box that has no title of its own.
inline constexpr const char* ProgramTitle = ProgramName;

// SaveDiscardCancel: the question about unsaved changes, Save the default, Escape Cancel.
enum class Buttons { Ok, YesNo, SaveDiscardCancel };
// Cancel: the user backed out of a question (Escape, the close box) without answering it.
enum class Answer { Ok, Yes, No, Save, Discard, Cancel };

// The texts shown are the program's own (plain ASCII). The prompt's entry and the program folder
// are in the file system's encoding (UTF-8 here), since they name files and folders.
class Platform {
public:
    virtual ~Platform() = default;

    // Modal; never an icon, on the box or on its buttons. No title means the program's title. A
    // platform that cannot ask answers a question with Cancel, which changes nothing.
    virtual Answer messageBox(const std::string& text, const std::optional<std::string>& title,
                              Buttons buttons = Buttons::Ok) = 0;
    // Modal, the entry starts empty; returns the entry, or an empty text on Cancel.
    virtual std::string inputBox(const std::string& prompt, const std::string& title) = 0;
    // The same prompt with its entry starting as `initial`, for a question that has a usual
    // answer; a platform without it asks with an empty entry.
    virtual std::string inputBoxFilled(const std::string& prompt, const std::string& title,
                                       const std::string& initial)
    {
        static_cast<void>(initial);
        return inputBox(prompt, title);
    }
    // One pointer for the whole program, kept until changed.
    virtual void setBusy(bool busy) = 0;
    // The folder that holds the running program, without a trailing separator unless it is the root.
    virtual std::string programFolder() const = 0;
};

// Shows the busy pointer for its lifetime and puts the default one back on every way out.
class BusyPointer {
public:
    explicit BusyPointer(Platform& platform) : platform_(platform) { platform_.setBusy(true); }
    ~BusyPointer() { platform_.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Platform& platform_;
};

}  // namespace veltrin
