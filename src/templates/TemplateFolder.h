#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

class ProgramFolder;

// The folder Templates of the program folder, where every file whose name matches "*.tsy*" is a
// template of the Mode menu.
class TemplateFolder {
public:
    explicit TemplateFolder(const ProgramFolder& folder);

    static inline const QString Name = QStringLiteral("Templates");
    static inline const QString Pattern = QStringLiteral("*.tsy*");
    static inline const QString Extension = QStringLiteral(".tsy");

    const QString& path() const { return m_path; }
    QString file(const QString& name) const { return m_path + QLatin1Char('/') + name; }

    // Creates the folder; a folder created now gets a copy of the sample templates that ship with
    // the program. False when the folder cannot be created.
    bool prepare() const;
    // Template file names, sorted by name without regard to letter case; empty when the folder
    // cannot be read.
    QStringList list() const;
    // Sorted position of a name among names listed by list().
    static bool before(const QString& a, const QString& b);

    // Why a template name cannot name a file; empty when it can.
    static QString nameProblem(const QString& name);

private:
    QString m_path;
};

} // namespace tessaly
