#pragma once

#include <QAction>

namespace tessaly {

// A menu entry of a feature that has been built: the form makes it disabled, the feature's
// controller turns it on and answers it.
template <typename Receiver, typename Functor>
void offerEntry(QAction* entry, const Receiver* receiver, Functor&& answer)
{
    entry->setEnabled(true);
    QObject::connect(entry, &QAction::triggered, receiver, std::forward<Functor>(answer));
}

} // namespace tessaly
