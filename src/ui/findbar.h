// The find and replace bar at the foot of the main window, below the panel it searches: what to
// find and what to put in its place, the options, the moves between matches and "3 of 12".
#pragma once

#include <QString>
#include <QWidget>

#include "document/textsearch.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrin {

class FindBar : public QWidget {
    Q_OBJECT

public:
    explicit FindBar(QWidget* parent = nullptr);

    // Lays the bar out with or without the replace row and selects the find box.
    void open(bool replacing);
    QString pattern() const;
    void setPattern(const QString& pattern);
    QString replacement() const;
    SearchOptions options() const;
    // "3 of 12", "No matches", or nothing.
    void setCount(const QString& text);
    QString count() const;
    bool replacing() const;

signals:
    // The pattern or an option changed: the matches are found anew from where the search stands.
    void searchChanged();
    void findNext();
    void findPrevious();
    void replaceOne();
    void replaceAll();
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* txtFind_ = nullptr;
    QLineEdit* txtReplace_ = nullptr;
    QCheckBox* chkMatchCase_ = nullptr;
    QCheckBox* chkWholeWords_ = nullptr;
    QCheckBox* chkNames_ = nullptr;
    QLabel* lblMatches_ = nullptr;
    QLabel* lblReplace_ = nullptr;
    QPushButton* cmdReplace_ = nullptr;
    QPushButton* cmdReplaceAll_ = nullptr;
};

}  // namespace veltrin
