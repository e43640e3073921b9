// The Qt implementation of the core's Platform: message boxes, the input prompt, the
// application-wide pointer and the folder of the running executable.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/platform.h"

namespace veltrin {

class QtPlatform : public Platform {
public:
    // Boxes and prompts are modal to the whole application and centred over parent when given.
    explicit QtPlatform(QWidget* parent = nullptr) : parent_(parent) {}

    Answer messageBox(const std::string& text, const std::optional<std::string>& title,
                      Buttons buttons) override;
    std::string inputBox(const std::string& prompt, const std::string& title) override;
    std::string inputBoxFilled(const std::string& prompt, const std::string& title,
                               const std::string& initial) override;
    void setBusy(bool busy) override;
    std::string programFolder() const override;

private:
    QPointer<QWidget> parent_;
    bool busy_ = false;
};

}  // namespace veltrin
