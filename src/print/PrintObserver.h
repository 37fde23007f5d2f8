#pragma once

#include <QString>

namespace tessaly {

// The main-window buttons that start print jobs.
enum class PrintButton { print1, print2, PrintBoth };

// What cover printing shows on the main window while and after it prints.
class PrintObserver {
public:
    virtual ~PrintObserver() = default;

    // The status line `status`.
    virtual void showStatus(const QString& text) = 0;
    // A status the user has to act on: no printer, settings that cannot be saved.
    virtual void showNotice(const QString& text) { showStatus(text); }
    // The copies box `Text1`, when an empty or zero count becomes "1".
    // A caller without a window has none of the following to show.
    virtual void setCopiesText(const QString&) {}
    virtual void setButtonEnabled(PrintButton, bool) {}
    // The caption of `coversprinted`.
    virtual void setCounterCaption(const QString&) {}
};

} // namespace tessaly
