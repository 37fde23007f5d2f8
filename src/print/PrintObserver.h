#pragma once

#include <QString>

namespace tessaly {

// What a print job puts on paper: one slot's cover on a sheet of its own, or both on one sheet.
enum class PrintJob { Slot1, Slot2, Both };

// What cover printing reports while and after it prints; the window that started the job decides
// how to show it.
class PrintObserver {
public:
    virtual ~PrintObserver() = default;

    virtual void showStatus(const QString& text) = 0;
    // A status the user has to act on: no printer, settings that cannot be saved.
    virtual void showNotice(const QString& text) { showStatus(text); }
    // A caller without a window has none of the following to show.
    // A job has begun; it blocks until it has finished, successfully or not.
    virtual void jobStarted(PrintJob) {}
    // sent: the page reached the printer; otherwise the status says why not.
    virtual void jobFinished(PrintJob, bool /*sent*/) {}
    // No count of copies was given, so the job printed this many.
    virtual void copiesAssumed(int) {}
    // The covers printed to date, as their counter shows them.
    virtual void setCounterCaption(const QString&) {}
};

} // namespace tessaly
