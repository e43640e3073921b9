// Answers the program's real modal boxes and prompts as a user does: each step, in order, sees
// the next box that opens and closes it (a button, a key, the close box).
#pragma once

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace veltrin::testing {

class BoxAnswerer {
public:
    explicit BoxAnswerer(std::deque<std::function<void(QWidget*)>> steps) : steps_(std::move(steps))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box == answered_ || !box->isVisible() || steps_.empty())
                return;
            answered_ = box;
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step(box);
        });
        poll_.start(20);
    }
    bool allAnswered() const { return steps_.empty(); }

private:
    std::deque<std::function<void(QWidget*)>> steps_;
    QPointer<QWidget> answered_;
    QTimer poll_;
};

// Clicks the box's button of that caption (its mnemonic ignored).
inline void pressButton(QWidget* box, const QString& caption)
{
    for (QPushButton* b : box->findChildren<QPushButton*>()) {
        if (b->text().remove('&') == caption) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

}  // namespace veltrin::testing
