#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace tessaly {

// The INI store: reads and writes one file of sections and keys at a time, with the behaviours of the
// platform's private-profile functions that the program's files were made with. Nothing is cached:
// every call goes to the file named by filename().
//
// Every operation returns false on failure, records why in LastErrorDescription() and leaves its
// outputs alone. A success does not clear the last error text.
class CDS_CIni {
public:
    QString filename() const { return m_filename; }
    void setFilename(const QString& New_FileName) { m_filename = New_FileName; }
    QString LastErrorDescription() const { return m_lastErrorDescription; }

    // An empty value reads as missing. Values come back without surrounding spaces and quotes, at most
    // 254 characters.
    bool ReadValue(const QString& psSection, const QString& psKey, QString& psValue);
    // Every entry in file order, split at its first "="; at most 32765 characters of entries.
    bool ReadSection(const QString& psSection, QStringList& psKeys, QStringList& psValues);
    // Replaces the value of an existing key in place, or appends the key to its section; creates the
    // file and the section when missing.
    bool WriteValue(const QString& psSection, const QString& psKey, const QString& psValue);
    // WriteValue of change(current value), read and written as one step that no other writer of the
    // file comes between; the current value reads as ReadValue gives it, empty when missing.
    bool ChangeValue(const QString& psSection, const QString& psKey,
                     const std::function<QString(const QString&)>& change);
    // Replaces all entries of the section.
    bool WriteSection(const QString& psSection, const QStringList& psKeys, const QStringList& psValues);
    bool Enum_SectionNames(QStringList& psSectionNames);

    // The same reads on bytes already in memory, so downloaded data is checked before it is stored.
    // The entries of a section as the platform hands them out: "key=value", or the bare line when it
    // holds no "="; empty when the section is missing or empty.
    static QStringList SectionEntries(const QByteArray& bytes, const QString& psSection);
    // The value ReadValue would read; empty when missing.
    static QString ValueOf(const QByteArray& bytes, const QString& psSection, const QString& psKey);

private:
    bool checkFilename();
    bool fail(int errorCode);
    bool load(QByteArray& bytes);
    // Replaces the file's bytes by change(bytes) under the writers' lock.
    bool rewrite(const std::function<QByteArray(const QByteArray&)>& change);

    QString m_filename;
    QString m_lastErrorDescription;
};

} // namespace tessaly
