// A Platform for tests: answers prompts and questions from queues, records every box in order,
// and follows the pointer. Given a platform to show them, it shows the boxes and prompts for real
// and takes that platform's answers instead.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace veltrin::testing {

struct RecordedBox {
    std::string text;
    std::optional<std::string> title;
    Buttons buttons;
    bool busyWhenShown;
};

class ScriptedPlatform : public Platform {
public:
    explicit ScriptedPlatform(std::string folder = ".") : folder(std::move(folder)) {}

    Answer messageBox(const std::string& text, const std::optional<std::string>& title,
                      Buttons buttons) override
    {
        // The question about unsaved changes has a record and answers of its own, so that the
        // tests of the other boxes see those boxes alone; unanswered, it is Discard, which goes
        // on as the window did before it asked.
        if (buttons == Buttons::SaveDiscardCancel) {
            unsavedQuestions.push_back(text);
            if (unsavedAnswers.empty())
                return Answer::Discard;
            const Answer a = unsavedAnswers.front();
            unsavedAnswers.pop_front();
            return a;
        }
        boxes.push_back({text, title, buttons, busy});
        if (showing)
            return showing->messageBox(text, title, buttons);
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        if (answers.empty())
            return Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }

    std::string inputBox(const std::string& prompt, const std::string& title) override
    {
        prompts.push_back(promptLine(title, prompt));
        if (showing)
            return showing->inputBox(prompt, title);
        if (entries.empty())
            return {};
        std::string e = entries.front();
        entries.pop_front();
        return e;
    }

    // Records the entry the prompt starts with, then answers as inputBox does.
    std::string inputBoxFilled(const std::string& prompt, const std::string& title,
                               const std::string& initial) override
    {
        initialEntries.push_back(initial);
        if (showing) {
            prompts.push_back(promptLine(title, prompt));
            return showing->inputBoxFilled(prompt, title, initial);
        }
        return inputBox(prompt, title);
    }

    void setBusy(bool b) override
    {
        busy = b;
        if (b)
            ++busyCount;
        if (showing)
            showing->setBusy(b);
    }
    std::string programFolder() const override { return folder; }

    // How a prompt is recorded in `prompts`.
    static std::string promptLine(const std::string& title, const std::string& prompt)
    {
        return title + ": " + prompt;
    }

    // The texts of the boxes shown so far, in order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const auto& b : boxes)
            t.push_back(b.text);
        return t;
    }

    std::string folder;
    Platform* showing = nullptr;
    std::deque<std::string> entries;  // answers to input prompts; "" is Cancel
    std::deque<Answer> answers;       // answers to Yes/No questions, Cancel to back out; No when none
    std::deque<Answer> unsavedAnswers;          // answers to the question about unsaved changes
    std::vector<std::string> unsavedQuestions;  // each time it was asked
    std::vector<RecordedBox> boxes;
    std::vector<std::string> prompts;
    std::vector<std::string> initialEntries;  // of the prompts that start filled, in order
    bool busy = false;
    int busyCount = 0;
};

}  // namespace veltrin::testing
