#pragma once

#include <QObject>
#include <QString>

namespace tessaly {

// The main window's status line as a value: operations write it, the window shows it and the
// command line reports it.
class StatusLine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    // A text the user has to act on (no printer, settings that cannot be saved): shown like any
    // other, and announced so the window can also put it where it cannot be missed.
    void setNotice(const QString& text);
    bool isError() const;

signals:
    void changed(const QString& text);
    void noticed(const QString& text);

private:
    QString m_text;
};

} // namespace tessaly
