#pragma once

#include <QObject>
#include <QString>

namespace tessaly {

// A control of a window by its objectName. A controller that looks for a control the form does not
// have is a programming error, caught the first time the window is built.
template <typename T>
T& control(const QObject& window, const char* name)
{
    T* found = window.findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(found, "control", name);
    return *found;
}

} // namespace tessaly
